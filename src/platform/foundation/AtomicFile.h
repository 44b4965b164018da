#pragma once

#include "platform/foundation/BytePieces.h"

#include <QByteArray>
#include <QString>

namespace ns {

// Writes a whole file at once: the bytes go to a temporary file that replaces the
// target only when every byte reached it, so a failure (a full disk shows up only when
// the buffer is flushed) leaves the old file as it was. The path is never written
// through a symbolic link: a link, a folder or any other non-regular item there makes
// the write fail.
class AtomicFile {
public:
    enum class Access { Default, OwnerOnly };  // OwnerOnly: the file is 0600
    // What came of a write: written, or why not.
    enum class Result {
        Written,
        LinkAtPath,      // a symbolic link stands at the path
        NotRegularFile,  // a folder, a FIFO, a device... stands there
        DiskFull,        // no room is left on the disk (or in the quota)
        Failed,          // anything else: a missing folder, no permission...
    };

    [[nodiscard]] static Result writeFile(const QString& path, const BytePieces& bytes, Access access = Access::Default);
    [[nodiscard]] static Result writeFile(const QString& path, const QByteArray& bytes, Access access = Access::Default)
    {
        return writeFile(path, BytePieces(bytes), access);
    }
    [[nodiscard]] static bool write(const QString& path, const QByteArray& bytes, Access access = Access::Default)
    {
        return writeFile(path, bytes, access) == Result::Written;
    }
};

} // namespace ns
