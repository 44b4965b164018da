/*
 * Reads and writes one JSON object file. read looks at the entry with lstat, opens it without
 * blocking or following links, checks its type and size again on the descriptor, reads up to the
 * limit and parses. A damaged or unexpected entry is moved aside under a free name so that the
 * next write starts fresh. write makes the folder, tightening it for owner-only access, and hands
 * the text to AtomicFile.
 */
#include "platform/foundation/JsonFile.h"

#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FileMove.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QJsonDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

namespace {

enum class Found { Nothing, Contents, NotARegularFile, TooLarge, Unreadable };

// One read's outcome: bytes are set only with Contents, and error only with Unreadable.
struct Reading {
    Found found = Found::Nothing;
    QByteArray bytes;
    QString error;
};

Reading failedReading()
{
    // Must run right after the failing call, before anything else can change errno.
    return {Found::Unreadable, {}, QString::fromLocal8Bit(std::strerror(errno))};
}

Reading readOpenFile(int fd, qint64 limit)
{
    struct stat info {};
    // Type and size are checked again on the open file, because the entry may have changed between
    // lstat and open.
    if (::fstat(fd, &info) != 0)
        return failedReading();
    if (!S_ISREG(info.st_mode))
        return {Found::NotARegularFile, {}, {}};
    if (info.st_size > limit)
        return {Found::TooLarge, {}, {}};
    const std::optional<QByteArray> bytes = RegularFile::readUpTo(fd, limit);
    if (!bytes)
        return failedReading();
    // The byte count is checked again after reading, since the file can change after fstat.
    if (bytes->size() > limit)
        return {Found::TooLarge, {}, {}};
    return {Found::Contents, *bytes, {}};
}

// The type is checked before anything could block: a FIFO or a device is never read.
Reading readRegularFile(const QString& path, qint64 limit)
{
    const QByteArray name = PathString::fileSystemPath(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? Reading{} : failedReading();
    if (!S_ISREG(info.st_mode))
        return {Found::NotARegularFile, {}, {}};
    // O_NONBLOCK keeps open from waiting if a FIFO appeared after lstat, and O_NOFOLLOW makes a
    // link swapped in fail with ELOOP, which counts as not a regular file.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? Reading{Found::NotARegularFile, {}, {}} : failedReading();
    const Reading reading = readOpenFile(fd, limit);
    ::close(fd);
    return reading;
}

// Moves the item aside without ever replacing one that is already there.
FileMove::Result moveAside(const QString& path)
{
    // config.json moves to config.json.unreadable, then config.json.2.unreadable up to
    // config.json.999.unreadable; when all are taken, nothing moves and the file stays.
    const auto numbered = [&path](qint64 number) { return QStringLiteral("%1.%2.unreadable").arg(path).arg(number); };
    return FileMove::moveToFreeName(path, path + QStringLiteral(".unreadable"), 2, 999, numbered);
}

} // namespace

JsonFile::JsonFile(const QString& path, Access access) : path_(path), access_(access) {}

std::optional<QJsonObject> JsonFile::read() const
{
    const Reading reading = readRegularFile(path_, sizeLimit);
    switch (reading.found) {
    case Found::Nothing:
        // No file yet reads as an empty object.
        return QJsonObject();
    case Found::Unreadable:
        NSLOG(QStringLiteral("cannot read %1: %2").arg(path_, reading.error));
        // An unreadable file stays in place, and no object is returned, so no write goes over it.
        return std::nullopt;
    case Found::NotARegularFile:
        return setAside(QStringLiteral("is not a regular file"));
    case Found::TooLarge:
        return setAside(QStringLiteral("is too large"));
    case Found::Contents:
        break;
    }
    const std::optional<QJsonDocument> document = JsonReader::parse(reading.bytes);
    // A top-level array or scalar counts as damaged, as does a parse failure.
    if (!document || !document->isObject())
        return setAside(QStringLiteral("does not parse"));
    return document->object();
}

std::optional<QJsonObject> JsonFile::setAside(const QString& why) const
{
    const FileMove::Result aside = moveAside(path_);
    // When the file cannot be moved aside it stays, and nothing is returned so that a caller does
    // not overwrite it.
    if (!aside.moved) {
        NSLOG(QStringLiteral("%1 %2 and cannot be set aside: %3").arg(path_, why, aside.error));
        return std::nullopt;
    }
    NSLOG(QStringLiteral("%1 %2; it is kept beside it as .unreadable").arg(path_, why));
    return QJsonObject();
}

bool JsonFile::prepareFolder() const
{
    const QString folder = PathString::deletingLastPathComponent(PathString::madeAbsolute(path_));
    if (!DirectoryHandle::makePath(folder))
        return false;
    // Only the file's own folder is set to 0700, not the folders makePath created above it.
    if (access_ == Access::OwnerOnly)
        ::chmod(PathString::fileSystemPath(folder).constData(), 0700);
    return true;
}

bool JsonFile::write(const QJsonObject& object) const
{
    if (!prepareFolder()) {
        NSLOG(QStringLiteral("cannot make the folder of %1").arg(path_));
        return false;
    }
    // The indented text goes to AtomicFile with the same access, which decides the file's own
    // mode.
    return AtomicFile::write(path_, QJsonDocument(object).toJson(QJsonDocument::Indented), access_);
}

} // namespace ns
