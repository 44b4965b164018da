/*
 * Formats a printf-style pattern with a list of QVariant arguments. format scans the pattern,
 * parses each % specifier into a Conversion, and hands it with the next argument to render. render
 * picks an integer, real, character or text rendering from both the letter and the argument's
 * type, then pads to the width. Arguments are taken strictly in order, and a specifier that cannot
 * be filled is copied to the output as written.
 */
#include "platform/foundation/StringFormat.h"

#include <QMetaType>

namespace ns {

namespace {

// width and precision stay -1 when the pattern gives none.
struct Conversion {
    QString flags;
    int width = -1;
    int precision = -1;
    QChar letter;  // d, x, f, s...
};

bool isIntegerType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isRealType(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool isUnsignedType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::ULong: case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Width is a minimum and never truncates. "-" pads with spaces on the right; "0" on a number puts
// zeros after any sign, e.g. "-42" at width 6 gives "-00042"; otherwise spaces go on the left.
QString pad(QString text, const Conversion& conversion, bool numeric)
{
    if (conversion.width < 0 || text.size() >= conversion.width)
        return text;
    const qsizetype fill = conversion.width - text.size();
    if (conversion.flags.contains(QLatin1Char('-')))
        return text + QString(fill, QLatin1Char(' '));
    if (numeric && conversion.flags.contains(QLatin1Char('0'))) {
        const bool sign = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'));
        return sign ? text.left(1) + QString(fill, QLatin1Char('0')) + text.mid(1)
                    : QString(fill, QLatin1Char('0')) + text;
    }
    return QString(fill, QLatin1Char(' ')) + text;
}

QString renderAsText(const QVariant& value)
{
    // An invalid variant, and a bool under a text conversion such as %@, render as words; a bool
    // under %d counts as an integer and gives 1 or 0.
    if (!value.isValid())
        return QStringLiteral("(null)");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("YES") : QStringLiteral("NO");
    return value.toString();
}

QString renderInteger(const QVariant& value, const Conversion& conversion)
{
    QString text;
    const QChar c = conversion.letter;
    if (c == QLatin1Char('x') || c == QLatin1Char('X') || c == QLatin1Char('o')) {
        // Signed values are reinterpreted as their 64-bit pattern, so -1 under %x gives
        // "ffffffffffffffff".
        const quint64 bits = isUnsignedType(value) ? value.toULongLong() : quint64(value.toLongLong());
        text = QString::number(bits, c == QLatin1Char('o') ? 8 : 16);
        if (c == QLatin1Char('X'))
            text = text.toUpper();
    } else if (c == QLatin1Char('u') || isUnsignedType(value)) {
        text = isUnsignedType(value) ? QString::number(value.toULongLong())
                                     : QString::number(quint64(value.toLongLong()));
    } else {
        const qint64 number = value.toLongLong();
        text = QString::number(number);
        if (number >= 0 && conversion.flags.contains(QLatin1Char('+')))
            text.prepend(QLatin1Char('+'));
    }
    // Precision is a minimum length padded with leading zeros: 42 with precision 5 gives "00042".
    if (conversion.precision >= 0 && text.size() < conversion.precision)
        text = QString(conversion.precision - text.size(), QLatin1Char('0')) + text;
    return pad(text, conversion, true);
}

QString renderReal(const QVariant& value, const Conversion& conversion)
{
    const char form = char(conversion.letter.toLatin1());
    // Six decimals by default; "F" is passed to QString::number as "f".
    const int precision = conversion.precision >= 0 ? conversion.precision : 6;
    QString text = QString::number(value.toDouble(), form == 'F' ? 'f' : form, precision);
    if (value.toDouble() >= 0 && conversion.flags.contains(QLatin1Char('+')))
        text.prepend(QLatin1Char('+'));
    return pad(text, conversion, true);
}

QString render(const QVariant& value, const Conversion& conversion)
{
    const QChar c = conversion.letter;
    const bool integerConversion = QStringLiteral("diuxXoc").contains(c);
    const bool realConversion = QStringLiteral("fFeEgG").contains(c);
    // An integer under %c becomes the single UTF-16 unit of its value, e.g. 65 gives "A".
    if (c == QLatin1Char('c') && isIntegerType(value))
        return pad(QString(QChar(char16_t(value.toUInt()))), conversion, false);
    if (integerConversion && c != QLatin1Char('c') && isIntegerType(value))
        return renderInteger(value, conversion);
    if (realConversion && (isRealType(value) || isIntegerType(value)))
        return renderReal(value, conversion);
    // A real under an integer letter is printed with no decimals, keeping flags and width.
    if (integerConversion && isRealType(value))
        return renderReal(value, Conversion{conversion.flags, conversion.width, 0, QLatin1Char('f')});
    QString text = renderAsText(value);
    // Under %s the precision cuts the text to that many characters.
    if (c == QLatin1Char('s') && conversion.precision >= 0)
        text = text.left(conversion.precision);
    return pad(text, conversion, false);
}

bool isLengthModifier(QChar c)
{
    return QStringLiteral("hlqLjzt").contains(c);
}

bool isConversion(QChar c)
{
    return QStringLiteral("@diuxXofFeEgGcsp").contains(c);
}

} // namespace

QString StringFormat::format(const QString& pattern, const QVariantList& arguments)
{
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (ch != QLatin1Char('%')) {
            out += ch;
            continue;
        }
        const qsizetype start = i;
        qsizetype j = i + 1;
        if (j < pattern.size() && pattern[j] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i = j;
            continue;
        }
        Conversion conversion;
        // Flags may repeat and come in any order.
        while (j < pattern.size() && QStringLiteral("-+ #0").contains(pattern[j]))
            conversion.flags += pattern[j++];
        qsizetype digits = j;
        // Width and precision take at most four digits each; a fifth digit ends the specifier,
        // which is then kept as written. A "." with no digits gives precision 0, since toInt of an
        // empty string is 0.
        while (j < pattern.size() && pattern[j].isDigit() && j - digits < 4)
            ++j;
        if (j > digits)
            conversion.width = pattern.mid(digits, j - digits).toInt();
        if (j < pattern.size() && pattern[j] == QLatin1Char('.')) {
            digits = ++j;
            while (j < pattern.size() && pattern[j].isDigit() && j - digits < 4)
                ++j;
            conversion.precision = pattern.mid(digits, j - digits).toInt();
        }
        // Length modifiers are accepted and skipped; the argument's own type decides the
        // rendering.
        while (j < pattern.size() && isLengthModifier(pattern[j]))
            ++j;
        if (j >= pattern.size() || !isConversion(pattern[j]) || next >= arguments.size()) {
            // Not a specifier we fill: keep it as written.
            const qsizetype end = (j < pattern.size() && isConversion(pattern[j])) ? j : j - 1;
            out += pattern.mid(start, end - start + 1);
            i = end;
            continue;
        }
        conversion.letter = pattern[j];
        out += render(arguments.at(next++), conversion);
        i = j;
    }
    return out;
}

} // namespace ns
