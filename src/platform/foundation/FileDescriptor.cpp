#include "platform/foundation/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace ns {

bool FileDescriptor::writeAllAndSync(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace ns
