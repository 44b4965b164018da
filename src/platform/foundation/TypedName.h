#pragma once

#include <QString>

namespace ns {

// Whether a name the user typed stays where it is meant to go and shows what it is: no
// part is empty, "." or "..", none holds a NUL, a character that hides itself (a
// control character, a control of the text's direction, an invisible space) or half of
// a surrogate pair (which would stand for a raw byte on disk) or is longer than a file
// system takes, and "/" stands only where it divides sub-folders.
class TypedName {
public:
    TypedName() = delete;

    enum class Slash { DividesFolders, Refused };
    // Why a name is refused, in the order the checks run.
    enum class Refusal { None, Empty, Slash, ControlCharacter, DirectionControl, InvisibleCharacter, TooLong, NotAllowed, Taken };
    // The longest part, in UTF-8 bytes, that the file systems take.
    static constexpr qsizetype longestPart = 255;

    static Refusal check(const QString& typed, Slash slash);
    static bool isSafe(const QString& typed, Slash slash) { return check(typed, slash) == Refusal::None; }
};

} // namespace ns
