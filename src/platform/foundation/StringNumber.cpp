/*
 * Reads the leading number of a text. Each reader skips leading white space with skipSpace and
 * then reads only as far as the number goes, and intValue narrows the result of integerValue by
 * clamping it.
 */
#include "platform/foundation/StringNumber.h"

#include <QRegularExpression>

#include <limits>

namespace ns {

qsizetype StringNumber::skipSpace(const QString& text, qsizetype from)
{
    while (from < text.size() && text[from].isSpace())
        ++from;
    return from;
}

qint64 StringNumber::integerValue(const QString& text)
{
    qsizetype i = skipSpace(text, 0);
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    // Accumulate towards the sign so that the lowest value is reachable.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int digit = text[i].unicode() - '0';
        if (negative) {
            // The value is never positive on this path. With digit 8 and value
            // -922337203685477580, (lowest + 8) / 10 is -922337203685477580, so the step is taken
            // and lands exactly on lowest; any further digit returns lowest.
            if (value < (lowest + digit) / 10)
                return lowest;
            value = value * 10 - digit;
        } else {
            // The highest value ends in 7. With value 922337203685477580 and digit 8, (highest -
            // 8) / 10 is 922337203685477579, which is smaller than the value, so highest is
            // returned.
            if (value > (highest - digit) / 10)
                return highest;
            value = value * 10 + digit;
        }
    }
    return value;
}

int StringNumber::intValue(const QString& text)
{
    const qint64 value = integerValue(text);
    // Clamped, not truncated: "3000000000" reads 2147483647.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

double StringNumber::doubleValue(const QString& text)
{
    static const QRegularExpression leadingNumber(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?"));
    // The pattern is anchored at the first character that is not white space. So "  -1.5e3px"
    // reads -1500, while "abc" and "e5" read 0.
    const QRegularExpressionMatch match = leadingNumber.match(text.mid(skipSpace(text, 0)));
    return match.hasMatch() ? match.captured().toDouble() : 0.0;
}

} // namespace ns
