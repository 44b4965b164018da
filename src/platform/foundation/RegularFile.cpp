#include "platform/foundation/RegularFile.h"

#include "platform/foundation/LargeBlocks.h"

#include "platform/foundation/PathString.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

RegularFile::Reading readOpen(int fd, qint64 limit)
{
    const auto tooLarge = [limit] {
        return RegularFile::Reading{std::nullopt, QStringLiteral("it holds more than %1 bytes").arg(limit)};
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {std::nullopt, QStringLiteral("it cannot be read: %1").arg(systemError())};
    if (!S_ISREG(info.st_mode))
        return {std::nullopt, QStringLiteral("it is %1, not a regular file").arg(RegularFile::kindOf(info.st_mode))};
    if (limit != RegularFile::noLimit && info.st_size > limit)
        return tooLarge();
    std::optional<QByteArray> bytes = RegularFile::readUpTo(fd, limit, info.st_size);
    if (!bytes)
        return {std::nullopt, QStringLiteral("it cannot be read: %1").arg(systemError())};
    if (limit != RegularFile::noLimit && bytes->size() > limit)
        return tooLarge();
    return {std::move(bytes), QString()};
}

} // namespace

// Read straight into the array's room, made once for what the file held when it was
// looked at and one byte more: growing it piece by piece held the old and the new room
// at once and copied a large file several times. A file that grows meanwhile gets more
// room as it goes; the first room is bounded so a file that claims to be huge is not
// taken at its word.
std::optional<QByteArray> RegularFile::readUpTo(int fd, qint64 limit, qint64 expected)
{
    constexpr qint64 firstRoomBound = qint64(1) << 30;
    constexpr qint64 smallestGrowth = 65536;
    const qint64 most = limit == noLimit ? std::numeric_limits<qint64>::max() : limit + 1;
    QByteArray bytes(qsizetype(std::min(std::clamp<qint64>(expected, 0, firstRoomBound) + 1, most)),
                     Qt::Uninitialized);
    LargeBlocks::preferLargePages(bytes.data(), bytes.size());
    qint64 filled = 0;
    while (filled < most) {
        if (filled == bytes.size())
            bytes.resize(qsizetype(std::min(filled + std::max(filled, smallestGrowth), most)));
        const ssize_t count = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        filled += count;
    }
    bytes.resize(qsizetype(filled));
    return bytes;
}

QString RegularFile::kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("no regular file");
}

RegularFile::Reading RegularFile::read(const QString& path, qint64 limit, Links links)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::NotFollowed ? O_NOFOLLOW : 0);
    const int fd = path.isEmpty() ? -1 : ::open(PathString::fileSystemPath(path).constData(), flags);
    if (fd < 0) {
        if (errno == ELOOP && links == Links::NotFollowed)
            return {std::nullopt, QStringLiteral("it is a symbolic link")};
        return {std::nullopt, QStringLiteral("it cannot be opened: %1").arg(systemError())};
    }
    Reading reading = readOpen(fd, limit);
    ::close(fd);
    return reading;
}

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
    return read(path, limit, Links::NotFollowed).bytes;
}

// The descriptor is closed here as the file closes, not by the QFile inside Qt's library,
// where the thread sanitizer cannot see it: it would take the number, once another
// thread opens it again, for a descriptor still open on this one.
bool RegularFile::open(QFile& file, const QString& path)
{
    const int fd = openDescriptor(path);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        ::close(fd);
        return false;
    }
    QObject::connect(
        &file, &QIODevice::aboutToClose, &file, [fd] { ::close(fd); }, Qt::SingleShotConnection);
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
