#pragma once

#include <QString>

// Steps of one user-perceived character through a text, in UTF-16 units: a step never
// ends between the CR and the LF of a CRLF, inside a surrogate pair or before a
// combining mark. Only a small window around the position is looked at, so a step costs
// the same in a text of any length.
class CharacterBoundary {
public:
    // The boundary before the position (0 stays 0).
    static qsizetype before(const QString& text, qsizetype position);
    // The boundary after the position (the text's end stays there).
    static qsizetype after(const QString& text, qsizetype position);
    // The position itself when it is a boundary, else the boundary before it.
    static qsizetype atOrBefore(const QString& text, qsizetype position);

private:
    static qsizetype windowStart(const QString& text, qsizetype position);
};
