#include "platform/foundation/Utf8Decoder.h"

#include <cstring>

namespace ns {

namespace {

constexpr quint64 highBits = 0x8080808080808080ULL;

bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

qsizetype Utf8Decoder::unitCount(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype units = 0;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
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
        // Plain ASCII eight bytes at a time.
        if (in + 8 <= size && out + 8 <= room) {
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
