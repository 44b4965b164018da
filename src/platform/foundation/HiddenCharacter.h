#pragma once

#include <QChar>
#include <QString>

namespace ns {

// Characters that change how a name looks without showing themselves: control
// characters (C0, DEL and C1), the controls of the text's direction (embeddings,
// overrides and isolates, which make "a\u202Etxt.exe" show as "aexe.txt") and the
// invisible spaces (zero width space, word joiner, zero width no-break space). The
// joiners U+200C and U+200D are not among them: scripts and emoji need them.
class HiddenCharacter {
public:
    HiddenCharacter() = delete;

    enum class Kind { None, Control, Direction, Invisible };

    static Kind kindOf(QChar c);
    static bool isHidden(QChar c) { return kindOf(c) != Kind::None; }
    // The text with each hidden character written out as "<U+XXXX>".
    static QString madeVisible(const QString& text);
};

} // namespace ns
