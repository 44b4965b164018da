#include "platform/foundation/Utf8Decoder.h"

#include <bit>
#include <cstring>

namespace ns {

namespace {

constexpr quint64 highBits = 0x8080808080808080ULL;

// Lead and continuation bytes of four characters of two bytes, as a little-endian word
// holds them.
constexpr quint64 twoByteMask = 0xC0E0C0E0C0E0C0E0ULL;
constexpr quint64 twoBytePattern = 0x80C080C080C080C0ULL;

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// How many bytes of the word have their high bit set in the mask (of high bits only).
qsizetype bytesMarked(quint64 highBitsMask)
{
    return qsizetype(((highBitsMask >> 7) * 0x0101010101010101ULL) >> 56);
}

// A lead of C0 or C1 makes an overlong form.
bool hasOverlongTwoByteLead(quint64 word)
{
    for (int lead = 0; lead < 8; lead += 2) {
        if (((word >> (8 * lead)) & 0x1E) == 0)
            return true;
    }
    return false;
}

} // namespace

qsizetype Utf8Decoder::unitCount(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype units = 0;
    qsizetype index = 0;
    // Eight bytes at a time: each byte but a continuation byte starts a unit, a lead of
    // four bytes starts two.
    for (; index + 8 <= bytes.size(); index += 8) {
        quint64 word;
        std::memcpy(&word, data + index, sizeof word);
        const quint64 continuations = word & ~(word << 1) & highBits;
        const quint64 fourByteLeads = word & (word << 1) & (word << 2) & (word << 3) & highBits;
        units += 8 - bytesMarked(continuations) + bytesMarked(fourByteLeads);
    }
    for (; index < bytes.size(); ++index) {
        const uchar byte = data[index];
        units += (isContinuation(byte) ? 0 : 1) + (byte >= 0xF0 ? 1 : 0);
    }
    return units;
}

bool Utf8Decoder::decodeInto(QByteArrayView bytes, char16_t* units, qsizetype room)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype in = 0;
    qsizetype out = 0;
    while (in < size) {
        const uchar first = data[in];
        // Four characters of two bytes (Cyrillic, Greek, Hebrew, Arabic) at a time.
        if (first >= 0xC2 && first <= 0xDF && in + 8 <= size && out + 4 <= room) {
            quint64 word;
            std::memcpy(&word, data + in, sizeof word);
            if (std::endian::native == std::endian::little && (word & twoByteMask) == twoBytePattern
                && !hasOverlongTwoByteLead(word)) {
                for (int index = 0; index < 4; ++index)
                    units[out + index] =
                        char16_t((data[in + 2 * index] & 0x1F) << 6 | (data[in + 2 * index + 1] & 0x3F));
                in += 8;
                out += 4;
                continue;
            }
        }
        // Plain ASCII eight bytes at a time.
        if (first < 0x80 && in + 8 <= size && out + 8 <= room) {
            quint64 word;
            std::memcpy(&word, data + in, sizeof word);
            if ((word & highBits) == 0) {
                for (int index = 0; index < 8; ++index)
                    units[out + index] = char16_t(data[in + index]);
                in += 8;
                out += 8;
                continue;
            }
        }
        const uchar lead = data[in];
        if (out >= room)
            return false;
        if (lead < 0x80) {
            units[out++] = lead;
            ++in;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (in + 1 >= size || !isContinuation(data[in + 1]))
                return false;
            units[out++] = char16_t((lead & 0x1F) << 6 | (data[in + 1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (in + 2 >= size)
                return false;
            const uchar second = data[in + 1];
            const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
            const uchar high = lead == 0xED ? 0x9F : 0xBF;
            if (second < low || second > high || !isContinuation(data[in + 2]))
                return false;
            units[out++] = char16_t((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (data[in + 2] & 0x3F));
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (in + 3 >= size || out + 1 >= room)
                return false;
            const uchar second = data[in + 1];
            const uchar low = lead == 0xF0 ? 0x90 : 0x80;
            const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
            if (second < low || second > high || !isContinuation(data[in + 2]) || !isContinuation(data[in + 3]))
                return false;
            const char32_t code = char32_t(lead & 0x07) << 18 | char32_t(second & 0x3F) << 12
                                | char32_t(data[in + 2] & 0x3F) << 6 | char32_t(data[in + 3] & 0x3F);
            units[out++] = char16_t(0xD800 + ((code - 0x10000) >> 10));
            units[out++] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            in += 4;
        } else {
            return false;
        }
    }
    return out == room;
}

} // namespace ns
