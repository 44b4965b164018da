#pragma once

#include <QString>

namespace ns {

// Whether a name the user typed stays where it is meant to go: no part is empty, "."
// or "..", none holds a NUL or half of a surrogate pair (which would stand for a raw
// byte on disk), and "/" stands only where it divides sub-folders.
class TypedName {
public:
    TypedName() = delete;

    enum class Slash { DividesFolders, Refused };

    static bool isSafe(const QString& typed, Slash slash);
};

} // namespace ns
