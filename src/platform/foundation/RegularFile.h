#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace ns {

// Reading that only ever touches regular files. The file is opened without following
// a link in the last place and without blocking (a FIFO or a device named "x.png"
// opens at once), and its type is checked on the open descriptor: a link, FIFO,
// socket, device or folder is unreadable, as is a file larger than the limit given.
class RegularFile {
public:
    static constexpr qint64 noLimit = -1;

    // The whole file; nothing when it is no regular file, cannot be read or holds more
    // than `limit` bytes.
    [[nodiscard]] static std::optional<QByteArray> readAll(const QString& path, qint64 limit = noLimit);
    // Opens `file` for reading on the regular file at the path; false otherwise.
    [[nodiscard]] static bool open(QFile& file, const QString& path);
    // The item at the path itself (never a link's target) is a regular file.
    static bool isRegular(const QString& path);
    // Its size when it is a regular file.
    static std::optional<qint64> sizeOf(const QString& path);
    // A descriptor for reading the regular file at the path (the caller closes it), or -1.
    static int openDescriptor(const QString& path);
};

} // namespace ns
