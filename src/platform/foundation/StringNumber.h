#pragma once

#include <QString>

namespace ns {

// The platform's reading of a number from text: leading white space is skipped,
// then an optional sign and as many digits as follow; anything after them is
// ignored, and text without a number reads 0. Out-of-range values stick at the
// limits. Digits are ASCII, whatever the locale.
class StringNumber {
public:
    static qint64 integerValue(const QString& text);
    static int intValue(const QString& text);
    static double doubleValue(const QString& text);

private:
    static qsizetype skipSpace(const QString& text, qsizetype from);
};

} // namespace ns
