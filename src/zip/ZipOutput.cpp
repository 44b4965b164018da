/*
 * Gives minizip an output file whose tail is held in memory: each write lands in `buffer_` at the
 * current position, or goes straight to the file with pwrite when the position lies before the
 * buffer's start. minizip moves that position through the tell and seek callbacks, so a seek back
 * into the buffer to rewrite a header becomes a memory copy. The buffer is written out when a
 * write reaches its capacity, and a last time by close(). close() also reports any write failure
 * that the callbacks recorded in `failed_`.
 */
#include "zip/ZipOutput.h"

#include <minizip/ioapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// 4 MiB. A write never goes past this offset in the buffer; on reaching it, the buffer is flushed
// first, so the buffer never grows beyond this size.
constexpr qint64 bufferCapacity = 4 << 20;

ZipOutput* self(void* opaque)
{
    return static_cast<ZipOutput*>(opaque);
}

} // namespace

ZipOutput::ZipOutput(int descriptor) : descriptor_(descriptor)
{
    buffer_.reserve(bufferCapacity);
}

ZipOutput::~ZipOutput()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// Loops because pwrite may write fewer bytes than asked. An interrupted call is retried, and a
// result of zero counts as failure, so the loop cannot spin forever.
bool ZipOutput::writeAt(qint64 offset, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor_, data, size_t(size), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        offset += written;
        size -= written;
    }
    return true;
}

// Writes the whole buffer at its file offset and moves the buffer's start past it, so the next
// buffered byte follows directly after. On failure, the buffer and its start are left unchanged.
bool ZipOutput::flush()
{
    if (!writeAt(bufferStart_, buffer_.constData(), buffer_.size()))
        return false;
    bufferStart_ += buffer_.size();
    buffer_.resize(0);
    return true;
}

bool ZipOutput::write(const char* data, qint64 size)
{
    while (size > 0) {
        qint64 part = 0;
        // A position before the buffer is patched in the file, but only up to the buffer's start;
        // the rest goes on into the buffer. Example: buffer starting at 100, position 90, 30
        // bytes: 10 bytes go to the file at 90, and 20 go to buffer offsets 0 to 19.
        if (position_ < bufferStart_) {
            part = std::min(size, bufferStart_ - position_);
            if (!writeAt(position_, data, part))
                return false;
        } else {
            const qint64 offset = position_ - bufferStart_;  // never past the buffer's end
            // When the buffer is full (offset equals capacity), part is zero. The buffer is then
            // flushed, its start moves to the position, and the loop retries at offset 0.
            part = std::min(size, bufferCapacity - offset);
            if (part == 0) {
                if (!flush())
                    return false;
                continue;
            }
            // Writing past the buffer's current end grows it. Overwriting earlier bytes, such as a
            // rewritten header, leaves its size as it was.
            if (offset + part > buffer_.size())
                buffer_.resize(offset + part);
            std::memcpy(buffer_.data() + offset, data, size_t(part));
        }
        data += part;
        size -= part;
        position_ += part;
    }
    return true;
}

bool ZipOutput::close()
{
    // After a recorded failure nothing more is flushed, but the descriptor is still closed, and
    // both results decide the answer.
    const bool flushed = !failed_ && flush();
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    return flushed && closed;
}

struct ZipOutput::Callbacks {
    // The stream handle minizip gets back is the output itself; the path and mode are ignored.
    // Reading always yields nothing, since this output is only written.
    static voidpf open(voidpf opaque, const void*, int) { return opaque; }
    static uLong read(voidpf, voidpf, void*, uLong) { return 0; }
    static uLong write(voidpf opaque, voidpf, const void* buffer, uLong size)
    {
        ZipOutput* output = self(opaque);
        if (output->failed_ || !output->write(static_cast<const char*>(buffer), qint64(size))) {
            output->failed_ = true;
            return 0;
        }
        return size;
    }
    static ZPOS64_T tell(voidpf opaque, voidpf) { return ZPOS64_T(self(opaque)->position_); }
    static long seek(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
    {
        ZipOutput* output = self(opaque);
        qint64 base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            base = output->position_;
        else if (origin == ZLIB_FILEFUNC_SEEK_END)
            base = output->end();
        const qint64 target = base + qint64(offset);
        // Refuses targets before 0 or past everything written so far (the file plus the buffer),
        // so the position always stays inside written data.
        if (target < 0 || target > output->end())
            return -1;
        output->position_ = target;
        return 0;
    }
    // minizip closes at its own close; the descriptor stays for close(), which reports.
    static int close(voidpf, voidpf) { return 0; }
    // Reports only failures recorded by the write callback.
    static int error(voidpf opaque, voidpf) { return self(opaque)->failed_ ? 1 : 0; }
};

// `this` becomes minizip's opaque pointer, so this object must still exist whenever minizip calls
// these functions.
void ZipOutput::fillFileFunctions(zlib_filefunc64_def_s& functions)
{
    functions.zopen64_file = Callbacks::open;
    functions.zread_file = Callbacks::read;
    functions.zwrite_file = Callbacks::write;
    functions.ztell64_file = Callbacks::tell;
    functions.zseek64_file = Callbacks::seek;
    functions.zclose_file = Callbacks::close;
    functions.zerror_file = Callbacks::error;
    functions.opaque = this;
}
