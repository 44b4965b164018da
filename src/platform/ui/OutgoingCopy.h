#pragma once

#include <QString>

namespace ui {

// What another application is given: a copy of a file in a folder of its own below
// <home>/Library/Caches/Outgoing/, under the file's own name. It is never the library's
// file, so the other application cannot change it, and never in the app's tmp/, which
// is emptied when the app resigns active while the other application may still read.
class OutgoingCopy {
public:
    static QString folderPath();

    // The copy's path, or an empty string when the path names no regular file (a link
    // is not followed) or it cannot be copied.
    static QString make(const QString& path);

    // Removes every copy (links themselves, never what they lead to). Run at start-up,
    // once this instance holds the home.
    static void prune();
};

} // namespace ui
