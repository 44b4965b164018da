#pragma once

#include <QString>

// Moves an entry of the library into the library's own trash without ever replacing
// what is already there (ns::FileMove). The entry itself moves: a symbolic link stays a
// link and what it points at is not touched. Paths keep their names' bytes.
class EntryMove {
public:
    EntryMove() = delete;

    // The library's own trash, Documents/.Trash (never the desktop's).
    static QString trashPath();
    // Into the trash under the entry's name, or the first free "name(N).ext" (N from 1):
    // where it went; a null string when the trash is no real folder or the entry cannot go there.
    [[nodiscard]] static QString toTrash(const QString& path);

private:
    static bool makeTrashFolder();
};
