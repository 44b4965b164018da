#include "platform/foundation/FileCopy.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <vector>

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

bool mayCopyInKernelElsewhere(int error)
{
    // Across file systems, or where the file system cannot: the bytes go through here.
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == ETXTBSY;
}

// Writes all of the bytes; false with errno set on failure.
bool writeAll(int fd, const char* bytes, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes += written;
        length -= size_t(written);
    }
    return true;
}

// Copies up to `length` bytes from where the source stands to where the target stands:
// in the kernel while the file systems allow it, else through a buffer. The bytes
// copied (0 at the source's end), or -1 with errno set.
ssize_t copyPieceOf(int source, int target, size_t length, bool& inKernel, std::vector<char>& buffer)
{
    if (inKernel) {
        ssize_t copied;
        do {
            copied = ::copy_file_range(source, nullptr, target, nullptr, length, 0);
        } while (copied < 0 && errno == EINTR);
        if (copied >= 0 || !mayCopyInKernelElsewhere(errno))
            return copied;
        inKernel = false;
    }
    buffer.resize(length);
    ssize_t read;
    do {
        read = ::read(source, buffer.data(), length);
    } while (read < 0 && errno == EINTR);
    if (read > 0 && !writeAll(target, buffer.data(), size_t(read)))
        return -1;
    return read;
}

bool hasMoreToRead(int fd)
{
    char byte;
    ssize_t read;
    do {
        read = ::read(fd, &byte, 1);
    } while (read < 0 && errno == EINTR);
    return read > 0;
}

// Copies the source's bytes into the open file; the error number of a failure
// (ECANCELED for a stop), else 0. The source is read up to the size it had when the
// copy began, and must still be that version (size and time) with nothing more to read
// when the copy ends.
int fill(int fd, QFile& source, const std::stop_token& stop)
{
    const int from = source.handle();
    const std::optional<Version> before = versionOf(from);
    if (!before)
        return EIO;
    bool inKernel = true;
    std::vector<char> buffer;
    qint64 copied = 0;
    while (copied < before->size) {
        if (stop.stop_requested())
            return ECANCELED;
        const ssize_t piece = copyPieceOf(from, fd, size_t(std::min<qint64>(copyPiece, before->size - copied)),
                                          inKernel, buffer);
        if (piece < 0)
            return errno ? errno : EIO;
        if (piece == 0)
            return ESTALE;
        copied += piece;
        if (pieceCopied())
            pieceCopied()(copied, stop);
    }
    if (hasMoreToRead(from) || versionOf(from) != before)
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
