#pragma once

#include "platform/foundation/StringEncoding.h"

#include <QByteArray>
#include <QString>

// How sure one can be of a detector's answer when the detector itself gives no figure:
// how well the sample, decoded in the answer, reads as text (no controls or unassigned
// characters, no symbol inside a word, no word that mixes scripts or falls from small
// letters to capitals, not mostly accented Latin letters), and for a code page few
// people use, whether a common one reads the sample as other text just as well.
class ReadingConfidence {
public:
    // From 0 to 1; 0 when the sample does not decode in the encoding.
    static double of(const QByteArray& sample, ns::StringEncoding::Number answer);

    // The share of the text's non-ASCII characters that read as text would (1 without any).
    static double readability(const QString& text);
};
