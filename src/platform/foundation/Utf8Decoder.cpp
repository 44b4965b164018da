#include "platform/foundation/Utf8Decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

// Every x86-64 processor has SSE2; the byte shuffle of SSSE3 is used where the
// processor says at run time that it has it.
#if defined(__x86_64__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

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

// Where a decode stands in its bytes and in its room.
struct Cursor {
    const uchar* data;
    qsizetype size;
    char16_t* units;
    qsizetype room;
    qsizetype in = 0;
    qsizetype out = 0;
};

// Decodes one character at the cursor; false when it is ill-formed, cut short, or has
// no room.
bool decodeCharacter(Cursor& at)
{
    const uchar* data = at.data;
    const qsizetype in = at.in;
    const uchar lead = data[in];
    if (at.out >= at.room)
        return false;
    if (lead < 0x80) {
        at.units[at.out++] = lead;
        at.in += 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        if (in + 1 >= at.size || !isContinuation(data[in + 1]))
            return false;
        at.units[at.out++] = char16_t((lead & 0x1F) << 6 | (data[in + 1] & 0x3F));
        at.in += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        if (in + 2 >= at.size)
            return false;
        const uchar second = data[in + 1];
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        if (second < low || second > high || !isContinuation(data[in + 2]))
            return false;
        at.units[at.out++] = char16_t((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (data[in + 2] & 0x3F));
        at.in += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        if (in + 3 >= at.size || at.out + 1 >= at.room)
            return false;
        const uchar second = data[in + 1];
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high || !isContinuation(data[in + 2]) || !isContinuation(data[in + 3]))
            return false;
        const char32_t code = char32_t(lead & 0x07) << 18 | char32_t(second & 0x3F) << 12
                            | char32_t(data[in + 2] & 0x3F) << 6 | char32_t(data[in + 3] & 0x3F);
        at.units[at.out++] = char16_t(0xD800 + ((code - 0x10000) >> 10));
        at.units[at.out++] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        at.in += 4;
    } else {
        return false;
    }
    return true;
}

// Four characters of two bytes (Cyrillic, Greek, Hebrew, Arabic) at the cursor at once,
// where they are.
bool decodedFourOfTwoBytes(Cursor& at)
{
    if (std::endian::native != std::endian::little || at.in + 8 > at.size || at.out + 4 > at.room)
        return false;
    const uchar* data = at.data + at.in;
    quint64 word;
    std::memcpy(&word, data, sizeof word);
    if ((word & twoByteMask) != twoBytePattern || hasOverlongTwoByteLead(word))
        return false;
    for (int index = 0; index < 4; ++index)
        at.units[at.out + index] = char16_t((data[2 * index] & 0x1F) << 6 | (data[2 * index + 1] & 0x3F));
    at.in += 8;
    at.out += 4;
    return true;
}

// Eight ASCII bytes at the cursor at once, where they are.
bool decodedEightAscii(Cursor& at)
{
    if (at.in + 8 > at.size || at.out + 8 > at.room)
        return false;
    quint64 word;
    std::memcpy(&word, at.data + at.in, sizeof word);
    if ((word & highBits) != 0)
        return false;
    for (int index = 0; index < 8; ++index)
        at.units[at.out + index] = char16_t(at.data[at.in + index]);
    at.in += 8;
    at.out += 8;
    return true;
}

// Decodes characters until the cursor has passed `until` or the bytes end.
bool decodeScalarUntil(Cursor& at, qsizetype until)
{
    while (at.in < until) {
        const uchar first = at.data[at.in];
        if (first >= 0xC2 && first <= 0xDF && decodedFourOfTwoBytes(at))
            continue;
        if (first < 0x80 && decodedEightAscii(at))
            continue;
        if (!decodeCharacter(at))
            return false;
    }
    return true;
}

#if defined(__x86_64__)

constexpr qsizetype blockBytes = 16;
// A block writes two registers of eight units, whatever it decodes.
constexpr qsizetype blockRoom = 16;

// The units of the bytes from `index` on, sixteen at a time, as unitCount() counts
// them; leaves `index` where fewer than sixteen remain.
qsizetype unitsBySixteen(const uchar* data, qsizetype size, qsizetype& index)
{
    // Each lane counts its continuations and four-byte leads for at most 255 blocks, as
    // many as a byte holds, before the lanes are summed.
    constexpr qsizetype blocksALaneHolds = 255;
    const __m128i zero = _mm_setzero_si128();
    const __m128i continuationsBelow = _mm_set1_epi8(char(0xC0));
    const __m128i fourByteLeadsFrom = _mm_set1_epi8(char(0xF0));
    qsizetype units = 0;
    while (index + blockBytes <= size) {
        const qsizetype blocks = std::min(blocksALaneHolds, (size - index) / blockBytes);
        __m128i continuations = zero;
        __m128i fourByteLeads = zero;
        for (qsizetype block = 0; block < blocks; ++block, index += blockBytes) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + index));
            continuations = _mm_sub_epi8(continuations, _mm_cmplt_epi8(bytes, continuationsBelow));
            fourByteLeads =
                _mm_sub_epi8(fourByteLeads, _mm_cmpeq_epi8(_mm_max_epu8(bytes, fourByteLeadsFrom), bytes));
        }
        const __m128i fewer = _mm_sad_epu8(continuations, zero);
        const __m128i more = _mm_sad_epu8(fourByteLeads, zero);
        units += blocks * blockBytes - _mm_cvtsi128_si64(fewer) - _mm_cvtsi128_si64(_mm_unpackhi_epi64(fewer, fewer))
               + _mm_cvtsi128_si64(more) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(more, more));
    }
    return units;
}

// Sixteen ASCII bytes widened at once.
void widenSixteenAscii(Cursor& at, __m128i bytes)
{
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at.units + at.out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at.units + at.out + 8), _mm_unpackhi_epi8(bytes, zero));
    at.out += blockBytes;
}

// How the characters of one or two bytes that end in eight bytes decode, keyed by a
// mask of nine bits, the byte before them first, each set where its byte ends a
// character: for each character, the indices of its last byte and of its lead (or none,
// for ASCII) as a byte shuffle places them in a unit, and how many units that gives.
struct EightByteShape {
    std::array<uchar, 16> shuffle{};
    uchar units = 0;
};

constexpr uchar shuffleZero = 0x80;
constexpr unsigned shapeKeys = 1U << 9;

EightByteShape shapeOf(unsigned ends)
{
    EightByteShape shape;
    shape.shuffle.fill(shuffleZero);
    for (unsigned index = 1; index <= 8; ++index) {
        if ((ends >> index & 1U) == 0)
            continue;
        const bool afterLead = (ends >> (index - 1) & 1U) == 0;
        shape.shuffle[2 * shape.units] = uchar(index);
        shape.shuffle[2 * shape.units + 1] = afterLead ? uchar(index - 1) : shuffleZero;
        ++shape.units;
    }
    return shape;
}

const std::array<EightByteShape, shapeKeys>& eightByteShapes()
{
    static const std::array<EightByteShape, shapeKeys> shapes = [] {
        std::array<EightByteShape, shapeKeys> all;
        for (unsigned ends = 0; ends < all.size(); ++ends)
            all[ends] = shapeOf(ends);
        return all;
    }();
    return shapes;
}

// Writes the units of the characters that end in eight bytes, whose byte before them
// is at `from` in `bytes`: the last byte low and the lead high, the lead's five bits
// above the last byte's six (or seven, for ASCII, whose lead is zero).
__attribute__((target("ssse3"))) void writeShape(Cursor& at, __m128i bytes, const EightByteShape& shape, int from)
{
    __m128i order = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shape.shuffle.data()));
    // Moving the indices leaves the zero marks zero: their high bit stays set.
    order = _mm_add_epi8(order, _mm_set1_epi8(char(from)));
    const __m128i pairs = _mm_shuffle_epi8(bytes, order);
    const __m128i low = _mm_and_si128(pairs, _mm_set1_epi16(0x007F));
    const __m128i high = _mm_and_si128(_mm_srli_epi16(pairs, 2), _mm_set1_epi16(0x07C0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at.units + at.out), _mm_or_si128(low, high));
    at.out += shape.units;
}

// The leads among sixteen bytes of ASCII and two-byte characters (leads C2 to DF), where
// that is all they hold, each lead followed by a continuation, the first byte one too
// where the block before ended in a lead; nothing otherwise.
std::optional<unsigned> leadsOfOneOrTwoByteBlock(__m128i bytes, unsigned leadBefore)
{
    const unsigned high = unsigned(_mm_movemask_epi8(bytes));
    const unsigned continuations = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(char(0xC0)))));
    const __m128i threeOrMoreLeads = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(char(0xE0))), bytes);
    const __m128i overlongLeads =
        _mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(char(0xFE))), _mm_set1_epi8(char(0xC0)));
    const unsigned leads = high & ~continuations;
    if (_mm_movemask_epi8(_mm_or_si128(threeOrMoreLeads, overlongLeads)) != 0
        || continuations != (((leads << 1) | leadBefore) & 0xFFFFU))
        return std::nullopt;
    return leads;
}

// Sixteen bytes at a time where they are ASCII or two-byte characters; any other
// stretch of sixteen the plain way. The blocks follow each other at a fixed step, so
// that no block waits to know where the one before ended: a character whose lead ends a
// block is written by the next, which shuffles from one byte before itself.
__attribute__((target("ssse3"))) bool decodeBySixteen(Cursor& at)
{
    // The first shuffle reads the byte before the block.
    if (at.in == 0 && at.size > 0 && !decodeScalarUntil(at, 1))
        return false;
    const auto& shapes = eightByteShapes();
    unsigned leadBefore = 0;
    while (at.in + blockBytes <= at.size && at.out + blockRoom <= at.room) {
        const uchar* block = at.data + at.in;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        if (leadBefore == 0 && _mm_movemask_epi8(bytes) == 0) {
            widenSixteenAscii(at, bytes);
            at.in += blockBytes;
            continue;
        }
        if (const std::optional<unsigned> leads = leadsOfOneOrTwoByteBlock(bytes, leadBefore)) {
            const unsigned ends = (~*leads & 0xFFFFU) << 1 | (leadBefore ^ 1U);
            const __m128i fromByteBefore = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block - 1));
            writeShape(at, fromByteBefore, shapes[ends & (shapeKeys - 1)], 0);
            writeShape(at, bytes, shapes[(ends >> 8) & (shapeKeys - 1)], 7);
            leadBefore = *leads >> 15;
            at.in += blockBytes;
            continue;
        }
        at.in -= leadBefore;
        leadBefore = 0;
        if (!decodeScalarUntil(at, at.in + blockBytes))
            return false;
    }
    at.in -= leadBefore;
    return decodeScalarUntil(at, at.size);
}

bool hasByteShuffle()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

#endif

} // namespace

qsizetype Utf8Decoder::unitCount(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype index = 0;
    qsizetype units = 0;
#if defined(__x86_64__)
    units = unitsBySixteen(data, bytes.size(), index);
#endif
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

std::optional<qsizetype> Utf8Decoder::decodeIntoRoom(QByteArrayView bytes, char16_t* units, qsizetype room)
{
    Cursor at{reinterpret_cast<const uchar*>(bytes.data()), bytes.size(), units, room};
#if defined(__x86_64__)
    if (hasByteShuffle())
        return decodeBySixteen(at) ? std::optional(at.out) : std::nullopt;
#endif
    return decodeScalarUntil(at, at.size) ? std::optional(at.out) : std::nullopt;
}

bool Utf8Decoder::decodeInto(QByteArrayView bytes, char16_t* units, qsizetype room)
{
    return decodeIntoRoom(bytes, units, room) == room;
}

bool Utf8Decoder::decodeIntoOneByOne(QByteArrayView bytes, char16_t* units, qsizetype room)
{
    Cursor at{reinterpret_cast<const uchar*>(bytes.data()), bytes.size(), units, room};
    return decodeScalarUntil(at, at.size) && at.out == room;
}

} // namespace ns
