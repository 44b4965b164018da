/*
 * Reads one item's attributes with statx, following no link in the last place and triggering no
 * automount, either by path from the working folder or by name within an open folder; itemExists
 * needs only lstat.
 */
#include "platform/foundation/FileAttributes.h"

#include "platform/foundation/PathString.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace ns {

namespace {

QDateTime toDateTime(const struct statx_timestamp& stamp)
{
    // Nanoseconds are cut to whole milliseconds: 2 s and 999999999 ns give 2999 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000);
}

FileAttributes::Type typeOf(quint16 mode)
{
    if (S_ISREG(mode))
        return FileAttributes::Type::Regular;
    if (S_ISDIR(mode))
        return FileAttributes::Type::Directory;
    if (S_ISLNK(mode))
        return FileAttributes::Type::SymbolicLink;
    return FileAttributes::Type::Other;
}

std::optional<FileAttributes> read(int directoryFd, const char* name)
{
    struct statx info {};
    if (::statx(directoryFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return std::nullopt;
    FileAttributes attributes;
    attributes.type = typeOf(info.stx_mode);
    attributes.size = info.stx_size;
    attributes.modificationDate = toDateTime(info.stx_mtime);
    // A file system without birth times leaves STATX_BTIME clear in the mask.
    attributes.creationDate = (info.stx_mask & STATX_BTIME) ? toDateTime(info.stx_btime) : attributes.modificationDate;
    return attributes;
}

} // namespace

std::optional<FileAttributes> FileAttributes::ofItemAtPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    // An empty path returns nothing instead of being handed to statx.
    return read(AT_FDCWD, PathString::fileSystemPath(path).constData());
}

std::optional<FileAttributes> FileAttributes::ofEntry(int directoryFd, const QByteArray& name)
{
    return read(directoryFd, name.constData());
}

bool FileAttributes::itemExists(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::lstat(PathString::fileSystemPath(path).constData(), &info) == 0;
}

} // namespace ns
