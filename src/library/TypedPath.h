#pragma once

#include <QString>

#include <optional>

// Where a name the user typed leads inside a folder of the library. The name stays
// inside: "/" only divides sub-folders, and no part is empty, "." or "..", or holds a
// NUL or half of a surrogate pair (which would stand for a raw byte on disk). A
// sub-folder on the way that exists must be a real folder, never a symbolic link.
class TypedPath {
public:
    TypedPath() = delete;

    static bool isSafeName(const QString& typed);
    // The path the name gives below the folder; nothing when the name is refused or a
    // part on the way is a link or no folder.
    static std::optional<QString> resolve(const QString& folder, const QString& typed);
    // Makes the folder the name gives, with the missing ones on the way (never through
    // a link); false when it cannot, or when something is already there.
    [[nodiscard]] static bool makeFolder(const QString& folder, const QString& typed);
};
