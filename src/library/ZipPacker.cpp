/*
 * pack turns each entry into Steps. A folder becomes one ready step and a file up to 8 MiB one
 * compression job. A longer file becomes one step per 1 MiB chunk, the first carrying the header,
 * plus a final end step. Steps wait in a deque in entry order, and writeWaiting takes them from
 * the front, blocking on each one's future, whenever their count or byte weight passes its limit.
 * writeStep keeps the open entry's size and CRC in members across steps, so steps must be written
 * strictly in order.
 */
#include "library/ZipPacker.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QThread>
#include <QtConcurrent>

#include <sys/stat.h>

using ns::PathString;

namespace {

// Files up to this size are read and compressed whole; longer ones go in chunks.
constexpr qint64 wholeFileLimit = 8 << 20;
constexpr qint64 chunkSize = 1 << 20;
constexpr qint64 waitingBytesLimit = 128 << 20;
constexpr qsizetype stepsPerThread = 4;
// A little below 4 GiB, so that an entry that deflate makes longer still fits its header.
constexpr quint64 zip64FromSize = 0xFF000000u;
constexpr quint64 largestPlainSize = 0xFFFFFFFEu;

std::optional<struct stat> statusOf(const QString& path)
{
    struct stat status {};
    // lstat, so a symbolic link is seen as a link and never as the folder it points to.
    if (::lstat(PathString::fileSystemPath(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

ZipArchive::Entry headerFor(const QByteArray& name, const struct stat& status)
{
    ZipArchive::Entry header;
    header.name = name;
    header.modified = status.st_mtim.tv_sec;
    header.unixMode = quint32(status.st_mode);
    // The size at the stat decides zip64: 0xFF000000 bytes (4278190080) or more.
    header.zip64 = quint64(status.st_size) >= zip64FromSize;
    return header;
}

// The checksum of the whole file, read once ahead (a password needs it before the data).
std::optional<quint32> crcOfFile(QFile& file)
{
    quint32 crc = 0;
    while (!file.atEnd()) {
        const QByteArray part = file.read(chunkSize);
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        crc = ZipDeflate::continueCrc(crc, part);
    }
    // The file is rewound so that the chunk loop reads it again from the start.
    if (!file.seek(0))
        return std::nullopt;
    return crc;
}

} // namespace

ZipPacker::ZipPacker(ZipArchive& archive, const QByteArray& password) : archive_(archive), password_(password)
{
    pool_.setMaxThreadCount(QThread::idealThreadCount());
}

ZipPacker::~ZipPacker()
{
    // Compressions still running, as when a failure left steps unwritten, finish before the pool
    // goes.
    pool_.waitForDone();
}

std::optional<ZipPacker::Failure> ZipPacker::pack(const QString& folder, const QStringList& entryNames)
{
    for (const QString& entryName : entryNames) {
        const QString path = PathString::appendingPathComponent(folder, entryName);
        const QByteArray name = PathString::fileSystemPath(entryName);
        const std::optional<Failure> failure = entryName.endsWith(QLatin1Char('/')) ? addFolder(path, name)
                                                                                      : addFile(path, name);
        if (failure)
            return failure;
        // Writing after each entry keeps the queue within its limits; the final call drains
        // everything.
        if (!writeWaiting(false))
            return Failure{};
    }
    if (!writeWaiting(true))
        return Failure{};
    return std::nullopt;
}

std::optional<ZipPacker::Failure> ZipPacker::addFolder(const QString& path, const QByteArray& name)
{
    const std::optional<struct stat> status = statusOf(path);
    if (!status || !S_ISDIR(status->st_mode))
        return Failure{path};
    Step step;
    step.header = headerFor(name, *status);
    // An empty, ready piece: the folder's entry gets a header, no data, and a size and CRC of 0.
    step.piece = QtFuture::makeReadyFuture(ZipDeflate::Piece{QByteArray(), 0, 0, true});
    step.endsEntry = true;
    enqueue(std::move(step));
    return std::nullopt;
}

std::optional<ZipPacker::Failure> ZipPacker::addFile(const QString& path, const QByteArray& name)
{
    QFile file;
    struct stat status {};
    if (!ns::RegularFile::open(file, path) || ::fstat(file.handle(), &status) != 0)
        return Failure{path};
    const ZipArchive::Entry header = headerFor(name, status);
    if (status.st_size > wholeFileLimit)
        return addChunks(file, path, header);
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failure{path};
    Step step;
    step.header = header;
    step.piece = QtConcurrent::run(&pool_, [content] { return ZipDeflate::wholeEntry(content); });
    step.endsEntry = true;
    // Weighted at twice the content's size against the 128 MiB limit.
    step.waitingBytes = 2 * content.size();
    enqueue(std::move(step));
    return std::nullopt;
}

std::optional<ZipPacker::Failure> ZipPacker::addChunks(QFile& file, const QString& path, ZipArchive::Entry header)
{
    if (!password_.isEmpty()) {
        const std::optional<quint32> crc = crcOfFile(file);
        if (!crc)
            return Failure{path};
        header.crcForCrypting = *crc;
    }
    QByteArray dictionary;
    bool first = true;
    while (!file.atEnd()) {
        const QByteArray content = file.read(chunkSize);
        if (file.error() != QFileDevice::NoError)
            return Failure{path};
        Step step;
        if (first)
            step.header = header;
        // Each chunk is compressed with the previous chunk's last windowSize bytes as its
        // dictionary, so the chunks continue one stream. Each job gets its own copy of the
        // dictionary.
        step.piece = QtConcurrent::run(&pool_, [content, dictionary] { return ZipDeflate::chunk(content, dictionary); });
        step.chunked = true;
        step.waitingBytes = 2 * content.size();
            enqueue(std::move(step));
        dictionary = content.right(ZipDeflate::windowSize);
        first = false;
        if (!writeWaiting(false))
            return Failure{};
    }
    Step end;
    if (first)
        end.header = header;  // it emptied since it was measured
    end.chunked = true;
    end.endsEntry = true;
    // The end step has no piece; writeStep then only adds the stream's end and closes the entry.
    enqueue(std::move(end));
    return std::nullopt;
}

void ZipPacker::enqueue(Step step)
{
    waitingBytes_ += step.waitingBytes;
    waiting_.push_back(std::move(step));
}

bool ZipPacker::writeWaiting(bool all)
{
    const qsizetype stepsLimit = stepsPerThread * pool_.maxThreadCount();
    while (!waiting_.empty()
           && (all || qsizetype(waiting_.size()) > stepsLimit || waitingBytes_ > waitingBytesLimit)) {
        Step step = std::move(waiting_.front());
        waiting_.pop_front();
        waitingBytes_ -= step.waitingBytes;
        if (!writeStep(step))
            return false;
    }
    return true;
}

bool ZipPacker::writeStep(Step& step)
{
    // result() blocks until the compression is done; a step without a piece reads as an empty
    // default one.
    const ZipDeflate::Piece piece = step.piece.isValid() ? step.piece.result() : ZipDeflate::Piece{};
    if (step.header) {
        step.header->stored = piece.stored;
        // A whole entry's CRC comes from its piece. A chunked entry gets its CRC ahead of time in
        // addChunks, and only when a password is given.
        if (!step.chunked)
            step.header->crcForCrypting = piece.crc;
        if (!archive_.openEntry(*step.header))
            return false;
        entrySize_ = 0;
        entryCrc_ = 0;
        entryZip64_ = step.header->zip64;
    }
    if (step.piece.isValid()) {
        if ((step.chunked && piece.bytes.isEmpty()) || !archive_.writeRaw(piece.bytes))
            return false;
        // combineCrc needs each piece's length to join its CRC onto the entry's running one.
        entryCrc_ = ZipDeflate::combineCrc(entryCrc_, piece.crc, piece.size);
        entrySize_ += quint64(piece.size);
    }
    if (!step.endsEntry)
        return true;
    if (step.chunked && !archive_.writeRaw(ZipDeflate::streamEnd()))
        return false;
    // An entry whose header was not zip64 fails once its data passes 0xFFFFFFFE bytes, as when a
    // file grew after it was measured.
    return (entryZip64_ || entrySize_ <= largestPlainSize) && archive_.closeEntry(entrySize_, entryCrc_);
}
