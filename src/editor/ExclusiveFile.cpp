#include "editor/ExclusiveFile.h"

#include "platform/foundation/FileDescriptor.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool ExclusiveFile::create(const QString& path, const QByteArray& bytes)
{
    const QByteArray folder = ns::PathString::fileSystemPath(ns::PathString::deletingLastPathComponent(path));
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        NSLOG(QStringLiteral("cannot make a file in the folder of %1").arg(path));
        return false;
    }
    bool made = ns::FileDescriptor::writeAllAndSync(fd, bytes);
    if (made) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        // linkat refuses a name that is taken: nothing is ever replaced.
        made = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, ns::PathString::fileSystemPath(path).constData(), AT_SYMLINK_FOLLOW)
            == 0;
    }
    ::close(fd);
    return made;
}
