#include "editor/ExclusiveFile.h"

#include "platform/foundation/FileDescriptor.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> namelessFilesRefused{false};

int openNameless(const QByteArray& folder)
{
    if (namelessFilesRefused) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
}

// The kernel's words for a file system that has no nameless files.
bool hasNoNamelessFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

enum class Taken { No, Linked, Moved };

// Takes the name without replacing anything: a hard link, else (where links are
// unknown, as on vfat) a move that refuses a taken name.
Taken takeName(const QByteArray& temporary, const QByteArray& target)
{
    if (::link(temporary.constData(), target.constData()) == 0)
        return Taken::Linked;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return Taken::No;
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Taken::Moved;
    return Taken::No;
}

} // namespace

void ExclusiveFile::setNamelessFilesRefusedForTesting(bool refused)
{
    namelessFilesRefused = refused;
}

bool ExclusiveFile::create(const QString& path, const ns::BytePieces& bytes)
{
    const QByteArray folder = ns::PathString::fileSystemPath(ns::PathString::deletingLastPathComponent(path));
    const QByteArray target = ns::PathString::fileSystemPath(path);
    const int fd = openNameless(folder);
    if (fd < 0) {
        if (hasNoNamelessFiles(errno))
            return createThroughTemporary(folder, target, bytes);
        NSLOG(QStringLiteral("cannot make a file in the folder of %1").arg(path));
        return false;
    }
    bool made = ns::FileDescriptor::writeAllAndSync(fd, bytes);
    if (made) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        // linkat refuses a name that is taken: nothing is ever replaced.
        made = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
    }
    ::close(fd);
    return made;
}

bool ExclusiveFile::createThroughTemporary(const QByteArray& folder, const QByteArray& target, const ns::BytePieces& bytes)
{
    // mkostemp opens with O_CREAT | O_EXCL, so it never opens through a link.
    QByteArray temporary = folder + "/.quilmet-new-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        NSLOG(QStringLiteral("cannot make a temporary file in %1").arg(ns::PathString::fromFileSystemPath(folder)));
        return false;
    }
    ::fchmod(fd, 0644);
    const bool written = ns::FileDescriptor::writeAllAndSync(fd, bytes);
    const bool closed = ::close(fd) == 0;
    const Taken taken = written && closed ? takeName(temporary, target) : Taken::No;
    // After a move the temporary's name is gone already; on every other road it goes now.
    if (taken != Taken::Moved)
        ::unlink(temporary.constData());
    return taken != Taken::No;
}
