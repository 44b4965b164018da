#pragma once

#include <QByteArrayView>
#include <QStringView>

// How far a text and bytes agree as that text's UTF-8, found without converting: valid
// UTF-8 has one form for each character, so bytes that are the text's own form read as
// the text in any decoder. A lone surrogate, or bytes of any other form, ends the match.
class Utf8Match {
public:
    struct Reach {
        qsizetype units = 0;
        qsizetype bytes = 0;
    };
    // The longest start of the text whose UTF-8 starts the bytes.
    static Reach fromStart(QStringView text, QByteArrayView bytes);
    // The longest end of the text whose UTF-8 ends the bytes.
    static Reach fromEnd(QStringView text, QByteArrayView bytes);
};
