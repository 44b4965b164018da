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

bool fail(const QString& path, const QString& why)
{
    NSLOG(QStringLiteral("cannot write %1: %2").arg(path, why));
    return false;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What stands at the path: nothing (nullopt with errno ENOENT), or its status.
std::optional<struct stat> statusOf(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// Nothing there yet, or a regular file that is not a link: the rename then replaces
// the item itself, never what a link points at.
bool isClaimable(const QByteArray& path)
{
    const std::optional<struct stat> status = statusOf(path);
    return status ? S_ISREG(status->st_mode) : errno == ENOENT;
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

bool AtomicFile::write(const QString& path, const QByteArray& bytes, Access access)
{
    const QByteArray target = PathString::fileSystemPath(path);
    const std::optional<struct stat> existing = statusOf(target);
    if (existing ? !S_ISREG(existing->st_mode) : errno != ENOENT)
        return fail(path, existing ? QStringLiteral("it is not a regular file") : systemError());
    // Restricted from its creation, before anything is written into it; a replaced
    // file keeps its access, a new one gets the usual (0666 less the umask).
    const mode_t mode = access == Access::OwnerOnly ? 0600 : existing ? (existing->st_mode & 07777) : 0666;
    QByteArray temporary;
    const int fd = createTemporary(folderOf(target), mode, &temporary);
    if (fd < 0)
        return fail(path, systemError());
    bool written = (!existing || access == Access::OwnerOnly || ::fchmod(fd, mode) == 0)
        && FileDescriptor::writeAllAndSync(fd, bytes) && holdsExactly(fd, bytes.size());
    const QString writeError = written ? QString() : (errno ? systemError() : QStringLiteral("not every byte was written"));
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(temporary.constData());
        return fail(path, writeError.isEmpty() ? systemError() : writeError);
    }
    if (!isClaimable(target)) {
        ::unlink(temporary.constData());
        return fail(path, QStringLiteral("it became something other than a regular file"));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const QString why = systemError();
        ::unlink(temporary.constData());
        return fail(path, why);
    }
    return true;
}

} // namespace ns
