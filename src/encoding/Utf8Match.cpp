#include "encoding/Utf8Match.h"

#include <array>

namespace {

// Units compared at a time while both are ASCII; fixed, so that the compiler compares
// them in vector registers.
constexpr qsizetype asciiBlock = 32;

struct Utf8Character {
    std::array<uchar, 4> bytes{};
    qsizetype length = 0;

    bool isAt(const uchar* at) const
    {
        for (qsizetype index = 0; index < length; ++index) {
            if (at[index] != bytes[size_t(index)])
                return false;
        }
        return true;
    }
};

Utf8Character utf8Of(char32_t scalar)
{
    Utf8Character character;
    auto put = [&character](unsigned value) { character.bytes[size_t(character.length++)] = uchar(value); };
    if (scalar < 0x800) {
        put(0xC0 | (scalar >> 6));
    } else if (scalar < 0x10000) {
        put(0xE0 | (scalar >> 12));
        put(0x80 | ((scalar >> 6) & 0x3F));
    } else {
        put(0xF0 | (scalar >> 18));
        put(0x80 | ((scalar >> 12) & 0x3F));
        put(0x80 | ((scalar >> 6) & 0x3F));
    }
    put(0x80 | (scalar & 0x3F));
    return character;
}

// Whether the block of units at `units` is ASCII and the block of bytes at `bytes`.
bool asciiBlockMatches(const char16_t* units, const uchar* bytes)
{
    unsigned difference = 0;
    for (qsizetype index = 0; index < asciiBlock; ++index)
        difference |= unsigned(units[index] ^ bytes[index]) | unsigned(units[index] & 0xFF80);
    return difference == 0;
}

// A character beyond ASCII: its scalar value and how many units it takes; none for a
// lone surrogate.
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

Utf8Match::Reach Utf8Match::fromStart(QStringView text, QByteArrayView bytes)
{
    const char16_t* units = text.utf16();
    const uchar* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype unitCount = text.size();
    const qsizetype byteCount = bytes.size();
    qsizetype unit = 0;
    qsizetype byte = 0;
    while (unit < unitCount) {
        while (unit + asciiBlock <= unitCount && byte + asciiBlock <= byteCount
               && asciiBlockMatches(units + unit, data + byte)) {
            unit += asciiBlock;
            byte += asciiBlock;
        }
        while (unit < unitCount && byte < byteCount && units[unit] < 0x80 && units[unit] == data[byte]) {
            ++unit;
            ++byte;
        }
        if (unit == unitCount || units[unit] < 0x80)
            break;
        const Scalar scalar = scalarAt(text, unit);
        if (scalar.units == 0)
            break;
        const Utf8Character character = utf8Of(scalar.value);
        if (byteCount - byte < character.length || !character.isAt(data + byte))
            break;
        unit += scalar.units;
        byte += character.length;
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
    while (unit > 0) {
        while (unit >= asciiBlock && byte >= asciiBlock
               && asciiBlockMatches(units + unit - asciiBlock, data + byte - asciiBlock)) {
            unit -= asciiBlock;
            byte -= asciiBlock;
        }
        while (unit > 0 && byte > 0 && units[unit - 1] < 0x80 && units[unit - 1] == data[byte - 1]) {
            --unit;
            --byte;
        }
        if (unit == 0 || units[unit - 1] < 0x80)
            break;
        const Scalar scalar = scalarBefore(text, unit);
        if (scalar.units == 0)
            break;
        const Utf8Character character = utf8Of(scalar.value);
        if (byte < character.length || !character.isAt(data + byte - character.length))
            break;
        unit -= scalar.units;
        byte -= character.length;
    }
    return {text.size() - unit, bytes.size() - byte};
}
