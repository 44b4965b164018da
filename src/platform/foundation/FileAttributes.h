#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace ns {

// The attributes of one item, read without following a symbolic link: a link is
// an item of its own, whatever it points at.
struct FileAttributes {
    enum class Type { Regular, Directory, SymbolicLink, Other };

    Type type = Type::Other;
    quint64 size = 0;
    // The birth time where the file system keeps one, else the modification time.
    QDateTime creationDate;
    QDateTime modificationDate;

    bool isDirectory() const { return type == Type::Directory; }
    bool isSymbolicLink() const { return type == Type::SymbolicLink; }

    static std::optional<FileAttributes> ofItemAtPath(const QString& path);
    // The entry `name` of the open folder `directoryFd`.
    static std::optional<FileAttributes> ofEntry(int directoryFd, const QByteArray& name);
    // Anything is there, a dangling link included.
    static bool itemExists(const QString& path);
};

} // namespace ns
