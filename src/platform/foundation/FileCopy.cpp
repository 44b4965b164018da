#include "platform/foundation/FileCopy.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

namespace {

constexpr qint64 copyPiece = 1 << 20;

QString quoted(const QString& path)
{
    return QStringLiteral("\u201C%1\u201D").arg(PathString::displayName(PathString::lastPathComponent(path)));
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileCopy::Result failure(const QString& description)
{
    return {FileCopy::Outcome::Failed, description};
}

QString kindOf(mode_t mode)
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

// Copies the source's bytes into the open file; the error number of a failure, else 0.
int fill(int fd, QFile& source)
{
    QFile target;
    if (!target.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return EBADF;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(copyPiece);
        if (piece.isEmpty() && source.error() != QFileDevice::NoError)
            return EIO;
        errno = 0;
        if (target.write(piece) != piece.size() || !target.flush())
            return errno ? errno : EIO;
    }
    // A full disk may show only when the data reaches it.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    ::fchmod(fd, 0644);
    return 0;
}

} // namespace

QString FileCopy::refusalOf(const QString& sourcePath)
{
    struct stat info {};
    if (sourcePath.isEmpty() || ::lstat(PathString::fileSystemPath(sourcePath).constData(), &info) != 0)
        return QStringLiteral("%1 cannot be read: %2.").arg(quoted(sourcePath), systemError(errno ? errno : ENOENT));
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("%1 is %2, not a regular file; only regular files are copied.")
            .arg(quoted(sourcePath), kindOf(info.st_mode));
    return QString();
}

FileCopy::Result FileCopy::copyRegularFile(const QString& sourcePath, const QString& targetPath)
{
    if (const QString refusal = refusalOf(sourcePath); !refusal.isEmpty())
        return failure(refusal);
    QFile source;
    if (!RegularFile::open(source, sourcePath))
        return failure(QStringLiteral("%1 cannot be opened as a regular file.").arg(quoted(sourcePath)));
    const QString folder = PathString::deletingLastPathComponent(targetPath);
    QByteArray temporary = PathString::fileSystemPath(PathString::appendingPathComponent(folder, QStringLiteral(".quilmet-copy-XXXXXX")));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(QStringLiteral("The folder %1 cannot take the copy: %2.").arg(quoted(folder), systemError(errno)));
    const int fillError = fill(fd, source);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    Result result;
    if (fillError || closeError) {
        result = failure(QStringLiteral("%1 could not be written: %2.")
                             .arg(quoted(targetPath), systemError(fillError ? fillError : closeError)));
    } else if (::link(temporary.constData(), PathString::fileSystemPath(targetPath).constData()) == 0) {
        result = {Outcome::Copied, QString()};
    } else if (errno == EEXIST) {
        result = {Outcome::TargetTaken, QStringLiteral("%1 already exists.").arg(quoted(targetPath))};
    } else {
        result = failure(QStringLiteral("%1 could not be made: %2.").arg(quoted(targetPath), systemError(errno)));
    }
    ::unlink(temporary.constData());
    return result;
}

} // namespace ns
