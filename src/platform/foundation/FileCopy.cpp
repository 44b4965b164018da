#include "platform/foundation/FileCopy.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <optional>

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

FileCopy::PieceCopied& pieceCopied()
{
    static FileCopy::PieceCopied hook;
    return hook;
}

struct Version {
    off_t size = 0;
    timespec modified {};
    bool operator==(const Version& other) const
    {
        return size == other.size && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<Version> versionOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return Version{info.st_size, info.st_mtim};
}

// Copies the source's bytes into the open file; the error number of a failure
// (ECANCELED for a stop), else 0. The source is read up to the size it had when the
// copy began, and must still be that version (size and time) with nothing more to read
// when the copy ends.
int fill(int fd, QFile& source, const std::stop_token& stop)
{
    QFile target;
    if (!target.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return EBADF;
    const std::optional<Version> before = versionOf(source.handle());
    if (!before)
        return EIO;
    qint64 copied = 0;
    while (copied < before->size) {
        if (stop.stop_requested())
            return ECANCELED;
        const QByteArray piece = source.read(std::min<qint64>(copyPiece, before->size - copied));
        if (piece.isEmpty())
            return source.error() != QFileDevice::NoError ? EIO : ESTALE;
        errno = 0;
        if (target.write(piece) != piece.size() || !target.flush())
            return errno ? errno : EIO;
        copied += piece.size();
        if (pieceCopied())
            pieceCopied()(copied, stop);
    }
    if (!source.read(1).isEmpty() || versionOf(source.handle()) != before)
        return ESTALE;
    // A full disk may show only when the data reaches it.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    ::fchmod(fd, 0644);
    return 0;
}

} // namespace

void FileCopy::setPieceCopiedForTesting(PieceCopied hook)
{
    pieceCopied() = std::move(hook);
}

QString FileCopy::refusalOf(const QString& sourcePath)
{
    struct stat info {};
    if (sourcePath.isEmpty() || ::lstat(PathString::fileSystemPath(sourcePath).constData(), &info) != 0)
        return QStringLiteral("%1 cannot be read: %2.").arg(quoted(sourcePath), systemError(errno ? errno : ENOENT));
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("%1 is %2, not a regular file; only regular files are copied.")
            .arg(quoted(sourcePath), RegularFile::kindOf(info.st_mode));
    return QString();
}

FileCopy::Result FileCopy::copyRegularFile(const QString& sourcePath, const QString& targetPath,
                                           const std::stop_token& stop)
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
    const int fillError = fill(fd, source, stop);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    Result result;
    if (fillError == ECANCELED) {
        result = {Outcome::Stopped, QStringLiteral("The copy of %1 was stopped.").arg(quoted(sourcePath))};
    } else if (fillError == ESTALE) {
        result = failure(QStringLiteral("%1 changed while it was copied.").arg(quoted(sourcePath)));
    } else if (fillError || closeError) {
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
