/*
 * Holds one folder descriptor opened with O_NOFOLLOW and O_DIRECTORY, and opens, reads and removes
 * entries relative to it, so each name is looked up in that folder alone. A move hands the
 * descriptor over and leaves -1 behind, and the destructor closes it. removeEntry walks down
 * through openChild, which by default refuses a child whose mount identity differs from the
 * parent's, so a recursive removal stops at mount roots.
 */
#include "platform/foundation/DirectoryHandle.h"

#include "platform/foundation/PathString.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

namespace {

// The mount id where the kernel gives one (bind mounts share the device number),
// else the device.
std::optional<quint64> mountIdentityOf(int fd)
{
    // AT_EMPTY_PATH with an empty name asks about the open descriptor itself.
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) != 0)
        return std::nullopt;
    // Where the kernel gives no mount id the bit stays clear, and the device forms the identity,
    // major in the high 32 bits, minor in the low.
    if (info.stx_mask & STATX_MNT_ID)
        return info.stx_mnt_id;
    return (quint64(info.stx_dev_major) << 32) | info.stx_dev_minor;
}

} // namespace

DirectoryHandle DirectoryHandle::openAt(int directoryFd, const char* path)
{
    return DirectoryHandle(::openat(directoryFd, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

DirectoryHandle DirectoryHandle::open(const QString& path)
{
    // An empty path gives an invalid handle instead of opening relative to the working folder.
    if (path.isEmpty())
        return DirectoryHandle(-1);
    return openAt(AT_FDCWD, PathString::fileSystemPath(path).constData());
}

bool DirectoryHandle::makePath(const QString& path)
{
    const QByteArray bytes = PathString::fileSystemPath(path);
    if (bytes.isEmpty())
        return false;
    // The search starts at index 1, so the leading slash of an absolute path gives no empty step:
    // "/x/y" gives "/x" then "/x/y", and "a//b" gives "a", skips "a/", then "a//b".
    for (qsizetype slash = bytes.indexOf('/', 1); ; slash = bytes.indexOf('/', slash + 1)) {
        const QByteArray step = slash < 0 ? bytes : bytes.left(slash);
        if (!step.isEmpty() && !step.endsWith('/') && ::mkdir(step.constData(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            break;
    }
    // Folders already there pass mkdir through EEXIST, so this open is what refuses a file or link
    // in the last place.
    return open(path).isValid();
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept : fd_(other.fd_)
{
    other.fd_ = -1;
}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DirectoryHandle::~DirectoryHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QList<QByteArray> DirectoryHandle::names() const
{
    QList<QByteArray> names;
    if (fd_ < 0)
        return names;
    // The stream gets its own descriptor (and position), so listing twice works.
    DirectoryHandle self = openAt(fd_, ".");
    DIR* stream = self.isValid() ? ::fdopendir(self.fd_) : nullptr;
    if (!stream)
        return names;
    // fdopendir now owns the descriptor and closedir closes it, so self gives it up to keep its
    // destructor from closing it a second time.
    self.fd_ = -1;
    while (const dirent* entry = ::readdir(stream)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QByteArray(entry->d_name));
    }
    ::closedir(stream);
    return names;
}

std::optional<FileAttributes> DirectoryHandle::attributesOf(const QByteArray& name) const
{
    if (fd_ < 0)
        return std::nullopt;
    return FileAttributes::ofEntry(fd_, name);
}

DirectoryHandle DirectoryHandle::openChild(const QByteArray& name, Crossing crossing) const
{
    if (fd_ < 0 || name.isEmpty() || name.contains('/'))
        return DirectoryHandle(-1);
    DirectoryHandle child = openAt(fd_, name.constData());
    if (crossing == Crossing::StayOnFileSystem && child.isValid()) {
        const std::optional<quint64> own = mountIdentity();
        // When either identity cannot be read the child is refused as well, as if it were on
        // another file system.
        if (!own || child.mountIdentity() != own)
            return DirectoryHandle(-1);
    }
    return child;
}

std::optional<quint64> DirectoryHandle::mountIdentity() const
{
    if (fd_ < 0)
        return std::nullopt;
    return mountIdentityOf(fd_);
}

bool DirectoryHandle::removeEntry(const QByteArray& name) const
{
    if (fd_ < 0 || name.isEmpty() || name.contains('/') || name == "." || name == "..")
        return false;
    const std::optional<FileAttributes> attributes = attributesOf(name);
    // An entry already gone counts as removed; any other failure to read it counts as not removed.
    if (!attributes)
        return errno == ENOENT;
    if (!attributes->isDirectory())
        return ::unlinkat(fd_, name.constData(), 0) == 0;
    const DirectoryHandle child = openChild(name);
    bool emptied = child.isValid();
    // Removal goes on past a failed entry, but emptied stays false once any fails, so the folder
    // itself then stays; an invalid child lists nothing and leaves it false.
    for (const QByteArray& inner : child.names())
        emptied = child.removeEntry(inner) && emptied;
    return emptied && ::unlinkat(fd_, name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace ns
