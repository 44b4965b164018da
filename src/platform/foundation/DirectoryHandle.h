#pragma once

#include "platform/foundation/FileAttributes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ns {

// An open folder, for walks that must not follow symbolic links: opening refuses a
// link in the last place, and entries are read relative to the open folder, so a
// link met on the way is never entered. An invalid handle lists nothing.
class DirectoryHandle {
public:
    static DirectoryHandle open(const QString& path);

    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    ~DirectoryHandle();

    bool isValid() const { return fd_ >= 0; }
    // The entry names in the order the file system gives them, without "." and "..".
    QList<QByteArray> names() const;
    std::optional<FileAttributes> attributesOf(const QByteArray& name) const;
    // The sub-folder `name`; invalid when it is a link or no folder.
    DirectoryHandle openChild(const QByteArray& name) const;
    // Removes the entry: a folder with everything in it, anything else (a link
    // included) itself. True when it is gone.
    [[nodiscard]] bool removeEntry(const QByteArray& name) const;

private:
    explicit DirectoryHandle(int fd) : fd_(fd) {}
    static DirectoryHandle openAt(int directoryFd, const char* path);

    int fd_ = -1;
};

} // namespace ns
