#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

class QFile;

namespace ns {

// Reading that only ever touches regular files. The file is opened without following
// a link in the last place and without blocking (a FIFO or a device named "x.png"
// opens at once), and its type is checked on the open descriptor: a link, FIFO,
// socket, device or folder is unreadable, as is a file larger than the limit given.
class RegularFile {
public:
    static constexpr qint64 noLimit = -1;

    enum class Links { NotFollowed, Followed };
    struct Reading {
        std::optional<QByteArray> bytes;
        QString refusal;  // which check failed, when nothing was read
    };
    // The whole file, or why not. A link in the last place is followed only when asked
    // (for a file of the user's outside the home); the checks apply to what it names.
    static Reading read(const QString& path, qint64 limit, Links links);
    // What the descriptor gives, at most one byte more than the limit (so that a file
    // grown past it shows); nothing when a read fails. `expected`, the size the file was
    // seen with, lets a whole read take its room once.
    static std::optional<QByteArray> readUpTo(int fd, qint64 limit, qint64 expected = 0);
    // What an item of the mode is, for a message: "a folder", "a FIFO"...
    static QString kindOf(mode_t mode);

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
