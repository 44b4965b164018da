#include "platform/foundation/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace ns {

namespace {

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool FileDescriptor::writeAllAndSync(int fd, const BytePieces& bytes)
{
    for (const QByteArrayView piece : bytes.pieces()) {
        if (!writeAll(fd, piece))
            return false;
    }
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

} // namespace ns
