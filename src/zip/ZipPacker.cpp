/*
 * Packs the listed entries into the archive with a thread pool while keeping the entries in order.
 * pack() walks the names on the calling thread. Folders and files up to the whole-file limit
 * collect in `batch_`, which enqueueBatch() hands to the pool as one Step that runs packWhole().
 * Longer files are read here in 1 MiB chunks, and each chunk is compressed on the pool as its own
 * Step. Steps wait in `waiting_` in entry order, and writeWaiting() writes the oldest ones,
 * waiting on their pool results, once too many steps or bytes are waiting. A long entry's header
 * travels with its first chunk, an end Step closes it, and entrySize_ and entryCrc_ carry its
 * totals between those steps.
 */
#include "zip/ZipPacker.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QThread>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using ns::PathString;

namespace {

// Files up to this size are read and compressed whole; longer ones go in chunks.
constexpr qint64 wholeFileLimit = 8 << 20;
// Also sets the dictionary's source: each chunk's last 32 KiB seeds the chunk after it.
constexpr qint64 chunkSize = 1 << 20;
// Once the bytes charged to waiting steps pass this limit, the oldest steps are written even if
// the step count is below its own limit.
constexpr qint64 waitingBytesLimit = 128 << 20;
// Multiplied by the pool's thread count, this gives how many steps may wait before the oldest is
// written.
constexpr qsizetype stepsPerThread = 4;
// Small files go to the pool in batches, so that each wake-up of a thread does some work.
constexpr qsizetype batchEntries = 64;
// A batch is sent once it holds batchEntries entries or at least this many bytes, whichever comes
// first.
constexpr qint64 batchBytesLimit = 1 << 20;
// A little below 4 GiB, so that an entry that deflate makes longer still fits its header.
constexpr quint64 zip64FromSize = 0xFF000000u;
// An entry without zip64 whose content exceeds this fails to write. The gap above zip64FromSize
// lets a file that grew after it was measured still fit.
constexpr quint64 largestPlainSize = 0xFFFFFFFEu;

// Uses lstat, so a symbolic link is described as the link itself, not its target. Returns nullopt
// when the path cannot be examined.
std::optional<struct stat> statusOf(const QString& path)
{
    struct stat status {};
    if (::lstat(PathString::fileSystemPath(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// The measured size is used only to choose zip64. The written size and checksum are given later to
// closeEntry.
ZipArchive::Entry headerFor(const QByteArray& name, const struct stat& status)
{
    ZipArchive::Entry header;
    header.name = name;
    header.modified = status.st_mtim.tv_sec;
    header.unixMode = quint32(status.st_mode);
    header.zip64 = quint64(status.st_size) >= zip64FromSize;
    return header;
}

// Up to `limit` bytes, or what is left when less; a short read of a regular file is its end.
std::optional<QByteArray> readUpTo(int descriptor, qint64 limit)
{
    QByteArray bytes(limit, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < limit) {
        const ssize_t count = ::read(descriptor, bytes.data() + filled, size_t(limit - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        filled += count;
        // Stops after the first short read. Example: limit 10 and a read that returns 4 give back
        // those 4 bytes without asking again.
        if (count == 0 || filled < limit)
            break;
    }
    bytes.truncate(filled);
    return bytes;
}

// A file that grew since it was measured is read to its end.
std::optional<QByteArray> readToEnd(int descriptor, qint64 measuredSize)
{
    // Asks for one byte more than measured. Getting measuredSize bytes or fewer means the end was
    // reached. Getting the full measuredSize + 1 means the file grew, and the rest is read in 1
    // MiB parts until a read returns nothing.
    std::optional<QByteArray> content = readUpTo(descriptor, measuredSize + 1);
    if (!content || content->size() <= measuredSize)
        return content;
    for (;;) {
        const std::optional<QByteArray> more = readUpTo(descriptor, chunkSize);
        if (!more)
            return std::nullopt;
        if (more->isEmpty())
            return content;
        content->append(*more);
    }
}

// The checksum of the whole file, read once ahead (a password needs it before the data).
std::optional<quint32> crcOfFile(int descriptor)
{
    quint32 crc = 0;
    for (;;) {
        const std::optional<QByteArray> part = readUpTo(descriptor, chunkSize);
        if (!part)
            return std::nullopt;
        if (part->isEmpty())
            break;
        crc = ZipDeflate::continueCrc(crc, *part);
    }
    // Rewinds so that chunk reading afterwards starts at the first byte. If the rewind fails, the
    // entry fails.
    if (::lseek(descriptor, 0, SEEK_SET) != 0)
        return std::nullopt;
    return crc;
}

// Closes its descriptor when it leaves scope, so every early return releases the file. A negative
// value is kept but never closed.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

ZipPacker::ZipPacker(ZipArchive& archive, const QByteArray& password) : archive_(archive), password_(password)
{
    // The thread count also sets how many steps may wait: stepsPerThread per thread.
    pool_.setMaxThreadCount(QThread::idealThreadCount());
}

ZipPacker::~ZipPacker()
{
    // Every task started on the pool finishes before the members are destroyed, including tasks
    // whose steps were left in waiting_ after a failure.
    pool_.waitForDone();
}

std::optional<ZipPacker::Failure> ZipPacker::writeArchive(int descriptor, const QString& archivePath,
                                                          const QByteArray& password, const QString& folder,
                                                          const QStringList& entryNames)
{
    ZipArchive archive(descriptor, password);
    // Starts as a failure with a null path, which is what is returned when the archive never
    // opened. A pack result replaces it.
    std::optional<Failure> failure = Failure{};
    if (archive.isOpen())
        failure = ZipPacker(archive, password).pack(folder, entryNames);
    // A failed close counts as an archive failure only if packing succeeded, so an earlier failure
    // that names a path is kept.
    if (!archive.close() && !failure)
        failure = Failure{};
    if (failure)
        ::unlink(PathString::fileSystemPath(archivePath).constData());
    return failure;
}

std::optional<ZipPacker::Failure> ZipPacker::pack(const QString& folder, const QStringList& entryNames)
{
    for (const QString& entryName : entryNames) {
        WholeEntry entry{PathString::appendingPathComponent(folder, entryName), PathString::fileSystemPath(entryName),
                         std::nullopt, {}};
        const std::optional<struct stat> status = statusOf(entry.path);
        if (!status)
            return Failure{entry.path};
        // A trailing '/' marks a folder, and the path must really be one. Its header is known now,
        // so packWhole only gives it an empty stored piece.
        if (entryName.endsWith(QLatin1Char('/'))) {
            if (!S_ISDIR(status->st_mode))
                return Failure{entry.path};
            entry.header = headerFor(entry.name, *status);
        } else if (S_ISREG(status->st_mode) && status->st_size > wholeFileLimit) {
            enqueueBatch();
            // The file is reopened and measured again with fstat, so the header describes the file
            // that is actually read.
            const Descriptor file(ns::RegularFile::openDescriptor(entry.path));
            struct stat opened {};
            if (file.get() < 0 || ::fstat(file.get(), &opened) != 0)
                return Failure{entry.path};
            if (std::optional<Failure> failure = addChunks(file.get(), entry.path, headerFor(entry.name, opened)))
                return failure;
            continue;
        }
        // Folders add their st_size as well; this total only feeds the batch byte limit.
        batchBytes_ += status->st_size;
        batch_.append(std::move(entry));
        if (batch_.size() >= batchEntries || batchBytes_ >= batchBytesLimit)
            enqueueBatch();
        // Lets finished pool work be written while names are still being walked, which keeps the
        // waiting queue within its limits.
        if (std::optional<Failure> failure = writeWaiting(false))
            return failure;
    }
    enqueueBatch();
    // Sends the last batch, then writes every waiting step, blocking on each result in turn.
    return writeWaiting(true);
}

// Runs on a pool thread. A file that cannot be opened, measured or read cuts the batch off right
// after itself, with no header, so writeStep reports its path and the entries after it are never
// written.
QList<ZipPacker::WholeEntry> ZipPacker::packWhole(QList<WholeEntry> batch)
{
    for (qsizetype i = 0; i < batch.size(); ++i) {
        WholeEntry& entry = batch[i];
        if (entry.header) {
            // A folder carries no data: an empty stored piece with zero size and zero checksum.
            entry.piece = ZipDeflate::Piece{QByteArray(), 0, 0, true};
            continue;
        }
        const Descriptor file(ns::RegularFile::openDescriptor(entry.path));
        struct stat status {};
        const std::optional<QByteArray> content = file.get() >= 0 && ::fstat(file.get(), &status) == 0
            ? readToEnd(file.get(), status.st_size)
            : std::nullopt;
        if (!content) {
            batch.resize(i + 1);
            break;
        }
        // The header uses the size from fstat to choose zip64, while the piece holds whatever was
        // actually read.
        entry.header = headerFor(entry.name, status);
        entry.piece = ZipDeflate::wholeEntry(*content);
    }
    return batch;
}

void ZipPacker::enqueueBatch()
{
    if (batch_.isEmpty())
        return;
    Step step;
    step.batch = ns::PoolResult<QList<WholeEntry>>::start(
        pool_, [batch = std::move(batch_)]() mutable { return packWhole(std::move(batch)); });
    // The step is charged twice the batch's measured bytes against the waiting limit.
    step.waitingBytes = 2 * batchBytes_;
    // The batch was moved into the task, so it is reset to a known empty state before new entries
    // collect.
    batch_ = {};
    batchBytes_ = 0;
    enqueue(std::move(step));
}

std::optional<ZipPacker::Failure> ZipPacker::addChunks(int descriptor, const QString& path, ZipArchive::Entry header)
{
    // With a password, the whole file is read once for its checksum and then rewound, and the
    // header carries that checksum as crcForCrypting.
    if (!password_.isEmpty()) {
        const std::optional<quint32> crc = crcOfFile(descriptor);
        if (!crc)
            return Failure{path};
        header.crcForCrypting = *crc;
    }
    QByteArray dictionary;
    bool first = true;
    for (;;) {
        const std::optional<QByteArray> read = readUpTo(descriptor, chunkSize);
        if (!read)
            return Failure{path};
        if (read->isEmpty())
            break;
        const QByteArray& content = *read;
        Step step;
        if (first)
            step.header = header;
        step.chunk = ns::PoolResult<ZipDeflate::Piece>::start(
            pool_, [content, dictionary] { return ZipDeflate::chunk(content, dictionary); });
        step.waitingBytes = 2 * content.size();
        enqueue(std::move(step));
        // The next dictionary is this chunk's last 32 KiB, or the whole chunk when it is shorter.
        dictionary = content.right(ZipDeflate::windowSize);
        first = false;
        if (std::optional<Failure> failure = writeWaiting(false))
            return failure;
    }
    // The final step has no chunk and only ends the entry. If no chunk was read, this step also
    // carries the header, so the entry is still opened and then closed empty.
    Step end;
    if (first)
        end.header = header;  // it emptied since it was measured
    end.endsEntry = true;
    enqueue(std::move(end));
    return std::nullopt;
}

void ZipPacker::enqueue(Step step)
{
    waitingBytes_ += step.waitingBytes;
    waiting_.push_back(std::move(step));
}

std::optional<ZipPacker::Failure> ZipPacker::writeWaiting(bool all)
{
    // Example: with 8 threads the limit is 32 steps, so a 33rd waiting step makes the oldest one
    // be written. Steps leave only from the front, which keeps the archive in entry order.
    const qsizetype stepsLimit = stepsPerThread * pool_.maxThreadCount();
    while (!waiting_.empty()
           && (all || qsizetype(waiting_.size()) > stepsLimit || waitingBytes_ > waitingBytesLimit)) {
        Step step = std::move(waiting_.front());
        waiting_.pop_front();
        waitingBytes_ -= step.waitingBytes;
        if (std::optional<Failure> failure = writeStep(step))
            return failure;
    }
    return std::nullopt;
}

std::optional<ZipPacker::Failure> ZipPacker::writeStep(Step& step)
{
    // A step without a batch is a chunk or the end of a long entry. A write failure there returns
    // a failure with a null path.
    if (!step.batch.isValid())
        return writeChunk(step) ? std::nullopt : std::optional<Failure>(Failure{});
    for (WholeEntry& entry : step.batch.result()) {
        // An entry without a header is where packWhole stopped, and it is reported with its path.
        if (!entry.header)
            return Failure{entry.path};
        if (!writeWhole(entry))
            return Failure{};
    }
    return std::nullopt;
}

bool ZipPacker::writeWhole(WholeEntry& entry)
{
    entry.header->stored = entry.piece.stored;
    entry.header->crcForCrypting = entry.piece.crc;
    // The size limit is checked before the entry is opened, so a non-zip64 entry over
    // largestPlainSize fails. The piece's bytes are written raw, already deflated or stored.
    return (entry.header->zip64 || quint64(entry.piece.size) <= largestPlainSize) && archive_.openEntry(*entry.header)
        && archive_.writeRaw(entry.piece.bytes) && archive_.closeEntry(quint64(entry.piece.size), entry.piece.crc);
}

bool ZipPacker::writeChunk(Step& step)
{
    // The first step of a long entry opens it and resets the running totals that later chunks add
    // to.
    if (step.header) {
        if (!archive_.openEntry(*step.header))
            return false;
        entrySize_ = 0;
        entryCrc_ = 0;
        entryZip64_ = step.header->zip64;
    }
    if (step.chunk.isValid()) {
        const ZipDeflate::Piece piece = step.chunk.result();
        // Empty bytes mean zlib failed on this chunk, which fails the archive write.
        if (piece.bytes.isEmpty() || !archive_.writeRaw(piece.bytes))
            return false;
        // Chunk checksums are folded in with combineCrc in step order, which is why the steps must
        // be written in sequence.
        entryCrc_ = ZipDeflate::combineCrc(entryCrc_, piece.crc, piece.size);
        entrySize_ += quint64(piece.size);
    }
    // The end step writes the final empty block, checks the total against the plain size limit,
    // then closes the entry with the accumulated size and checksum.
    return !step.endsEntry
        || (archive_.writeRaw(ZipDeflate::streamEnd()) && (entryZip64_ || entrySize_ <= largestPlainSize)
            && archive_.closeEntry(entrySize_, entryCrc_));
}
