#pragma once

#include "platform/foundation/FileAttributes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ns {

// An open folder, for walks that must not follow symbolic links: opening refuses a
// link in the last place, and entries are read relative to the open folder, so a
// link met on the way is never entered. Nor does a walk leave the file system it
// starts on: a sub-folder that is the root of another mount (a bind mount of the same
// disk too) is not opened as a child, as `rm --one-file-system` does. An invalid
// handle lists nothing.
class DirectoryHandle {
public:
    static DirectoryHandle open(const QString& path);
    // Makes the folder and the missing ones on the way, by the path's exact bytes; a
    // file on the way, or a link in the last place, fails it. True when the folder is there.
    [[nodiscard]] static bool makePath(const QString& path);

    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    ~DirectoryHandle();

    bool isValid() const { return fd_ >= 0; }
    // The entry names in the order the file system gives them, without "." and "..".
    QList<QByteArray> names() const;
    std::optional<FileAttributes> attributesOf(const QByteArray& name) const;
    enum class Crossing { StayOnFileSystem, Allowed };
    // The sub-folder `name`; invalid when it is a link, no folder, or (unless crossing
    // is allowed, for a look at one level only) on another file system.
    DirectoryHandle openChild(const QByteArray& name, Crossing crossing = Crossing::StayOnFileSystem) const;
    // Removes the entry: a folder with everything in it, anything else (a link
    // included) itself. True when it is gone; a folder of another file system stays,
    // with what it holds, and counts as not removed.
    [[nodiscard]] bool removeEntry(const QByteArray& name) const;
    // The mount the folder belongs to, told apart also from a bind mount of the same
    // disk; nothing for an invalid handle.
    std::optional<quint64> mountIdentity() const;

private:
    explicit DirectoryHandle(int fd) : fd_(fd) {}
    static DirectoryHandle openAt(int directoryFd, const char* path);

    int fd_ = -1;
};

} // namespace ns
