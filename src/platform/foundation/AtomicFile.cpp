#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/FileDescriptor.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

namespace {

constexpr int temporaryNameAttempts = 100;

AtomicFile::Result fail(const QString& path, const QString& why, AtomicFile::Result result)
{
    NSLOG(QStringLiteral("cannot write %1: %2").arg(path, why));
    return result;
}

// The failure that the error number stands for, said in the log.
AtomicFile::Result failWithError(const QString& path, int error)
{
    const bool full = error == ENOSPC || error == EDQUOT;
    return fail(path, QString::fromLocal8Bit(std::strerror(error)),
                full ? AtomicFile::Result::DiskFull : AtomicFile::Result::Failed);
}

// Something other than a regular file stands at the path.
AtomicFile::Result failForItem(const QString& path, const struct stat& item)
{
    if (S_ISLNK(item.st_mode))
        return fail(path, QStringLiteral("it is a symbolic link"), AtomicFile::Result::LinkAtPath);
    return fail(path, QStringLiteral("it is not a regular file"), AtomicFile::Result::NotRegularFile);
}

// What stands at the path: nothing (nullopt with errno ENOENT), or its status.
std::optional<struct stat> statusOf(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return info;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// A new file beside the target, under a name nobody holds; -1 when none can be made.
int createTemporary(const QByteArray& folder, mode_t mode, QByteArray* name)
{
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        *name = folder + "/.quilmet-save-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(name->constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool holdsExactly(int fd, qint64 size)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_size == size;
}

} // namespace

AtomicFile::Result AtomicFile::writeFile(const QString& path, const BytePieces& bytes, Access access)
{
    const QByteArray target = PathString::fileSystemPath(path);
    const std::optional<struct stat> existing = statusOf(target);
    if (existing && !S_ISREG(existing->st_mode))
        return failForItem(path, *existing);
    if (!existing && errno != ENOENT)
        return failWithError(path, errno);
    // Restricted from its creation, before anything is written into it; a replaced
    // file keeps its access, a new one gets the usual (0666 less the umask).
    const mode_t mode = access == Access::OwnerOnly ? 0600 : existing ? (existing->st_mode & 07777) : 0666;
    QByteArray temporary;
    const int fd = createTemporary(folderOf(target), mode, &temporary);
    if (fd < 0)
        return failWithError(path, errno);
    errno = 0;
    bool written = (!existing || access == Access::OwnerOnly || ::fchmod(fd, mode) == 0)
        && FileDescriptor::writeAllAndSync(fd, bytes) && holdsExactly(fd, bytes.size());
    int writeError = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        if (writeError == 0)
            return fail(path, QStringLiteral("not every byte was written"), Result::Failed);
        return failWithError(path, writeError);
    }
    // Nothing there yet, or still a regular file that is not a link: the rename then
    // replaces the item itself, never what a link points at.
    const std::optional<struct stat> now = statusOf(target);
    if (now ? !S_ISREG(now->st_mode) : errno != ENOENT) {
        ::unlink(temporary.constData());
        if (now)
            return failForItem(path, *now);
        return fail(path, QStringLiteral("it became something other than a regular file"), Result::Failed);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        return failWithError(path, renameError);
    }
    return Result::Written;
}

} // namespace ns
