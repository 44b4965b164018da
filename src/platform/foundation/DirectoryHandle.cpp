#include "platform/foundation/DirectoryHandle.h"

#include "platform/foundation/PathString.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace ns {

DirectoryHandle DirectoryHandle::openAt(int directoryFd, const char* path)
{
    return DirectoryHandle(::openat(directoryFd, path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

DirectoryHandle DirectoryHandle::open(const QString& path)
{
    if (path.isEmpty())
        return DirectoryHandle(-1);
    return openAt(AT_FDCWD, PathString::fileSystemPath(path).constData());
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

DirectoryHandle DirectoryHandle::openChild(const QByteArray& name) const
{
    if (fd_ < 0 || name.isEmpty() || name.contains('/'))
        return DirectoryHandle(-1);
    return openAt(fd_, name.constData());
}

bool DirectoryHandle::removeEntry(const QByteArray& name) const
{
    if (fd_ < 0 || name.isEmpty() || name.contains('/') || name == "." || name == "..")
        return false;
    const std::optional<FileAttributes> attributes = attributesOf(name);
    if (!attributes)
        return errno == ENOENT;
    if (!attributes->isDirectory())
        return ::unlinkat(fd_, name.constData(), 0) == 0;
    const DirectoryHandle child = openChild(name);
    bool emptied = child.isValid();
    for (const QByteArray& inner : child.names())
        emptied = child.removeEntry(inner) && emptied;
    return emptied && ::unlinkat(fd_, name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace ns
