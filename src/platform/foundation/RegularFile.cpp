#include "platform/foundation/RegularFile.h"

#include "platform/foundation/PathString.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

int RegularFile::openDescriptor(const QString& path)
{
    if (path.isEmpty())
        return -1;
    const int fd = ::open(PathString::fileSystemPath(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<QByteArray> RegularFile::readAll(const QString& path, qint64 limit)
{
    QFile file;
    if (!open(file, path))
        return std::nullopt;
    if (limit != noLimit && file.size() > limit)
        return std::nullopt;
    // Read to one more byte than the file holds, into room made once.
    QByteArray bytes = limit == noLimit ? file.readAll() : file.read(std::min(limit, file.size()) + 1);
    if (file.error() != QFileDevice::NoError || (limit != noLimit && bytes.size() > limit))
        return std::nullopt;
    return bytes;
}

bool RegularFile::open(QFile& file, const QString& path)
{
    const int fd = openDescriptor(path);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool RegularFile::isRegular(const QString& path)
{
    struct stat info {};
    return !path.isEmpty() && ::lstat(PathString::fileSystemPath(path).constData(), &info) == 0
        && S_ISREG(info.st_mode);
}

std::optional<qint64> RegularFile::sizeOf(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(PathString::fileSystemPath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return qint64(info.st_size);
}

} // namespace ns
