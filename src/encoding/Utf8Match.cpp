#include "encoding/Utf8Match.h"

namespace {

// Units compared at a time while both are ASCII; fixed, so that the compiler compares
// them in vector registers.
constexpr qsizetype asciiBlock = 32;

qsizetype utf8Length(char32_t scalar)
{
    return scalar < 0x80 ? 1 : scalar < 0x800 ? 2 : scalar < 0x10000 ? 3 : 4;
}

// Whether the `length` bytes at `at` are the scalar's UTF-8, `length` being its length.
bool isUtf8At(char32_t scalar, qsizetype length, const uchar* at)
{
    const auto trail = [scalar](int shift) { return uchar(0x80 | ((scalar >> shift) & 0x3F)); };
    switch (length) {
    case 1:
        return at[0] == scalar;
    case 2:
        return at[0] == uchar(0xC0 | (scalar >> 6)) && at[1] == trail(0);
    case 3:
        return at[0] == uchar(0xE0 | (scalar >> 12)) && at[1] == trail(6) && at[2] == trail(0);
    default:
        return at[0] == uchar(0xF0 | (scalar >> 18)) && at[1] == trail(12) && at[2] == trail(6) && at[3] == trail(0);
    }
}

// Whether the block of units at `units` is ASCII and the block of bytes at `bytes`.
bool asciiBlockMatches(const char16_t* units, const uchar* bytes)
{
    unsigned difference = 0;
    for (qsizetype index = 0; index < asciiBlock; ++index)
        difference |= unsigned(units[index] ^ bytes[index]) | unsigned(units[index] & 0xFF80);
    return difference == 0;
}

// A character: its scalar value and how many units it takes; none for a lone surrogate.
struct Scalar {
    char32_t value = 0;
    qsizetype units = 0;
};

Scalar scalarAt(QStringView text, qsizetype at)
{
    const char16_t unit = text[at].unicode();
    if (!QChar::isSurrogate(unit))
        return {unit, 1};
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode()))
        return {QChar::surrogateToUcs4(unit, text[at + 1].unicode()), 2};
    return {};
}

Scalar scalarBefore(QStringView text, qsizetype end)
{
    const char16_t unit = text[end - 1].unicode();
    if (!QChar::isSurrogate(unit))
        return {unit, 1};
    if (QChar::isLowSurrogate(unit) && end >= 2 && QChar::isHighSurrogate(text[end - 2].unicode()))
        return {QChar::surrogateToUcs4(text[end - 2].unicode(), unit), 2};
    return {};
}

} // namespace

// Each unit in turn, and a block of ASCII at once where one may start: after a block
// that does not match, the next one is tried a block's length on, so that text of
// another script costs one try a block rather than a try a unit.
Utf8Match::Reach Utf8Match::fromStart(QStringView text, QByteArrayView bytes)
{
    const char16_t* units = text.utf16();
    const uchar* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype unitCount = text.size();
    const qsizetype byteCount = bytes.size();
    qsizetype unit = 0;
    qsizetype byte = 0;
    qsizetype nextBlock = 0;
    while (unit < unitCount) {
        if (unit >= nextBlock && unit + asciiBlock <= unitCount && byte + asciiBlock <= byteCount) {
            if (asciiBlockMatches(units + unit, data + byte)) {
                unit += asciiBlock;
                byte += asciiBlock;
                continue;
            }
            nextBlock = unit + asciiBlock;
        }
        // The two forms most text is made of, inline.
        const char16_t first = units[unit];
        if (first < 0x80 && byte < byteCount && data[byte] == first) {
            ++unit;
            ++byte;
            continue;
        }
        if (first >= 0x80 && first < 0x800 && byteCount - byte >= 2 && isUtf8At(first, 2, data + byte)) {
            ++unit;
            byte += 2;
            continue;
        }
        const Scalar scalar = scalarAt(text, unit);
        if (scalar.units == 0)
            break;
        const qsizetype length = utf8Length(scalar.value);
        if (byteCount - byte < length || !isUtf8At(scalar.value, length, data + byte))
            break;
        unit += scalar.units;
        byte += length;
    }
    return {unit, byte};
}

Utf8Match::Reach Utf8Match::fromEnd(QStringView text, QByteArrayView bytes)
{
    const char16_t* units = text.utf16();
    const uchar* data = reinterpret_cast<const uchar*>(bytes.data());
    // Where the matched end of each begins.
    qsizetype unit = text.size();
    qsizetype byte = bytes.size();
    qsizetype nextBlock = unit;
    while (unit > 0) {
        if (unit <= nextBlock && unit >= asciiBlock && byte >= asciiBlock) {
            if (asciiBlockMatches(units + unit - asciiBlock, data + byte - asciiBlock)) {
                unit -= asciiBlock;
                byte -= asciiBlock;
                continue;
            }
            nextBlock = unit - asciiBlock;
        }
        const char16_t last = units[unit - 1];
        if (last < 0x80 && byte > 0 && data[byte - 1] == last) {
            --unit;
            --byte;
            continue;
        }
        if (last >= 0x80 && last < 0x800 && byte >= 2 && isUtf8At(last, 2, data + byte - 2)) {
            --unit;
            byte -= 2;
            continue;
        }
        const Scalar scalar = scalarBefore(text, unit);
        if (scalar.units == 0)
            break;
        const qsizetype length = utf8Length(scalar.value);
        if (byte < length || !isUtf8At(scalar.value, length, data + byte - length))
            break;
        unit -= scalar.units;
        byte -= length;
    }
    return {text.size() - unit, bytes.size() - byte};
}
