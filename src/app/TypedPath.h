#pragma once

#include "platform/foundation/TypedName.h"

#include <QString>

#include <optional>

// The one rule for every name a user types (new file, new folder, rename, zip, Save As):
// where it leads inside a folder of the library, or why it is refused. The name stays
// inside: "/" only divides sub-folders where they are meant, and no part is empty, "."
// or "..", or holds a NUL, a character that hides itself (ns::HiddenCharacter) or half
// of a surrogate pair (which would stand for a raw byte on disk). A sub-folder on the way that exists must be a real
// folder, never a symbolic link; a name the list hides ("Inbox" at the root, ".Trash")
// counts as taken, on the way too.
class TypedPath {
public:
    TypedPath() = delete;

    using Slash = ns::TypedName::Slash;
    using Refusal = ns::TypedName::Refusal;

    struct Resolution {
        std::optional<QString> path;
        Refusal refusal = Refusal::None;
        explicit operator bool() const { return path.has_value(); }
        const QString& operator*() const { return *path; }
    };

    static bool isSafeName(const QString& typed, Slash slash = Slash::DividesFolders);
    static Resolution resolve(const QString& folder, const QString& typed, Slash slash = Slash::DividesFolders);
    // Makes the folder the name gives, with the missing ones on the way (never through
    // a link); false when it cannot, or when something is already there.
    [[nodiscard]] static bool makeFolder(const QString& folder, const QString& typed);
    // The localised words a prompt that asks again shows; empty for no refusal.
    static QString reasonFor(Refusal refusal);
};
