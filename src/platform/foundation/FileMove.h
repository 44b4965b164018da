#pragma once

#include "platform/foundation/FreeName.h"

#include <QString>

namespace ns {

// Moves one entry (a file, a folder with what it holds, or a symbolic link itself, never
// its target, even when the path ends in "/") to a new path on the same file system. A
// move never replaces what is already at the new path, a dangling link included, never
// copies across file systems, and never puts a folder into itself or below itself.
// Paths keep their names' exact bytes (PathString).
class FileMove {
public:
    struct Result {
        bool moved = false;
        bool taken = false;  // not moved because something already has the new path
        QString error;       // why not, for the diagnostic log; empty when moved
    };

    [[nodiscard]] static Result moveItem(const QString& from, const QString& to);
    // Moves the entry to the first of the names FreeName::firstWon offers that nothing
    // has (into `movedTo`, when given); the result of the last attempt (taken when every name was).
    [[nodiscard]] static Result moveToFreeName(const QString& from, const QString& wanted, qint64 first, qint64 last,
                                               const FreeName::Numbered& numbered, QString* movedTo = nullptr);
    // Moves a file (or a link itself) over the file or link at the new path, for a side
    // file that belongs with its main file; a folder on either side is left alone.
    [[nodiscard]] static Result replaceFile(const QString& from, const QString& to);

    // Whether the path is the folder itself or lies below it, compared by bytes.
    static bool isSameOrBelow(const QString& path, const QString& folder);
};

} // namespace ns
