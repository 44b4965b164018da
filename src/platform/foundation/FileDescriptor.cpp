#include "platform/foundation/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace ns {

namespace {

// The most handed to one write. The kernel sizes the page cache's blocks to the write:
// for megabytes at once it takes blocks of fresh memory that can cost many times the copy
// to bring in (on a virtual machine that gave its free memory back to the host, a fault
// on every page), where blocks of this size come from memory already in use.
constexpr qsizetype writeStretch = 256 * 1024;

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qsizetype stretch = qMin(bytes.size() - done, writeStretch);
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(stretch));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool FileDescriptor::writeAllAndSync(int fd, const BytePieces& bytes)
{
    for (const QByteArrayView piece : bytes.pieces()) {
        if (!writeAll(fd, piece))
            return false;
    }
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace ns
