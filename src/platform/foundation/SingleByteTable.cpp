/*
 * Builds a table of 256 UTF-16 units for an encoding by decoding each byte alone, and refuses
 * encodings whose high bytes mostly do not decode alone. of() also finds, in each half of the
 * table, the longest run of consecutive bytes whose units lie at one offset from the byte's value.
 * With SSE2 and both runs present, decodeInto widens sixteen bytes at a time, adds each run's
 * offset in its lanes, and looks up only the other bytes. Otherwise every byte is looked up. Both
 * paths return false when a byte maps to `undefined`.
 */
#include "platform/foundation/SingleByteTable.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ns {

namespace {

// Most bytes above 7F of a page of one byte a character decode alone; few of a page of
// several (lead bytes need the bytes after them).
constexpr int fewestSingleHighBytes = 96;

bool isC1Control(char16_t unit)
{
    // These are the C1 controls; unless controlsAbove7F is set, a byte that decodes to one of them
    // counts as undefined.
    return unit >= 0x80 && unit <= 0x9F;
}

} // namespace

std::optional<SingleByteTable> SingleByteTable::of(const DecodeOne& decodeOne, bool controlsAbove7F)
{
    SingleByteTable table;
    int highBytes = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char one = char(byte);
        const std::optional<QString> text = decodeOne(QByteArrayView(&one, 1));
        // A byte that decodes to more than one unit cannot be held in a table of one unit a byte.
        if (text && text->size() > 1)
            return std::nullopt;
        // A byte that fails to decode or decodes to nothing is undefined.
        const bool defined = text && text->size() == 1 && (controlsAbove7F || !isC1Control(text->at(0).unicode()));
        table.units_[size_t(byte)] = defined ? text->at(0).unicode() : undefined;
        if (defined && byte >= 0x80)
            ++highBytes;
    }
    // With fewer than 96 defined bytes from 0x80 up, no table is made.
    if (highBytes < fewestSingleHighBytes)
        return std::nullopt;
    // The low run lies within 0x00 to 0x7F and the high run within 0x80 to 0xFF, so the two never
    // overlap and no byte gets both offsets.
    table.lowRun_ = table.longestRun(0, 0x80);
    table.highRun_ = table.longestRun(0x80, 0x100);
    return table;
}

std::optional<SingleByteTable::Run> SingleByteTable::longestRun(int from, int to) const
{
    std::optional<Run> longest;
    // The loop jumps to the end of each run found, so every byte is looked at once; on equal
    // lengths the earlier run is kept, as the comparison is strict.
    for (int first = from; first < to; ++first) {
        if (units_[size_t(first)] == undefined)
            continue;
        // lastFollowing can run past the half, so the run is cut at its end.
        const int last = std::min(lastFollowing(first), to - 1);
        if (!longest || last - first > longest->last - longest->first)
            longest = Run{uchar(first), uchar(last), char16_t(units_[size_t(first)] - first)};
        first = last;
    }
    return longest;
}

int SingleByteTable::lastFollowing(int first) const
{
    // Offsets are compared after the same wrap, so a unit below its byte's value still forms runs.
    const char16_t offset = char16_t(units_[size_t(first)] - first);
    int last = first;
    while (last + 1 < 256 && units_[size_t(last + 1)] != undefined
           && char16_t(units_[size_t(last + 1)] - (last + 1)) == offset)
        ++last;
    return last;
}

bool SingleByteTable::decodeInto(QByteArrayView bytes, char16_t* units) const
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    // A half with no defined byte has no run, and then every byte is looked up.
    if (!lowRun_ || !highRun_)
        return decodeByTable(data, bytes.size(), units);
    return decodeSixteenAtATime(data, bytes.size(), units, *lowRun_, *highRun_);
}

bool SingleByteTable::decodeByTable(const uchar* data, qsizetype size, char16_t* units) const
{
    char16_t seen = 0;
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = units_[data[index]];
        units[index] = unit;
        // The loop writes every unit, undefined ones included, and only records that one was seen.
        seen |= unit == undefined ? 1 : 0;
    }
    return seen == 0;
}

#if defined(__SSE2__)

namespace {

// The run's bytes among sixteen, and what they add to their byte's value.
struct RunLanes {
    __m128i in;
    __m128i lowOffsets;
    __m128i highOffsets;
};

RunLanes lanesIn(__m128i bytes, __m128i first, __m128i span, __m128i offset)
{
    // Unsigned "at most": the smaller of the two is the first.
    const __m128i fromFirst = _mm_sub_epi8(bytes, first);
    // Subtracting the first byte wraps modulo 256, so a byte is in the run exactly when the
    // difference is at most the span: with first 0x20 and span 0x5E, byte 0x1F gives 0xFF, whose
    // minimum with the span is 0x5E, so it is out.
    const __m128i in = _mm_cmpeq_epi8(_mm_min_epu8(fromFirst, span), fromFirst);
    // Each lane of `in` is 0x00 or 0xFF; unpacking it with itself gives 16-bit masks for the first
    // and last eight bytes, which keep the offset only in run lanes.
    return {in, _mm_and_si128(_mm_unpacklo_epi8(in, in), offset), _mm_and_si128(_mm_unpackhi_epi8(in, in), offset)};
}

} // namespace

// Sixteen bytes at a time: the bytes of the two runs are widened and offset together;
// only the others are looked up.
bool SingleByteTable::decodeSixteenAtATime(const uchar* data, qsizetype size, char16_t* units, Run low,
                                           Run high) const
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowFirst = _mm_set1_epi8(char(low.first));
    const __m128i lowSpan = _mm_set1_epi8(char(low.last - low.first));
    const __m128i lowOffset = _mm_set1_epi16(short(low.offset));
    const __m128i highFirst = _mm_set1_epi8(char(high.first));
    const __m128i highSpan = _mm_set1_epi8(char(high.last - high.first));
    const __m128i highOffset = _mm_set1_epi16(short(high.offset));
    qsizetype index = 0;
    for (; index + 16 <= size; index += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + index));
        const RunLanes inLow = lanesIn(bytes, lowFirst, lowSpan, lowOffset);
        const RunLanes inHigh = lanesIn(bytes, highFirst, highSpan, highOffset);
        // The bytes are widened with zeros and the offsets added in 16 bits, wrapping as the
        // stored offsets did; run bytes are all defined, so these units are final.
        const __m128i first = _mm_add_epi16(_mm_unpacklo_epi8(bytes, zero),
                                            _mm_add_epi16(inLow.lowOffsets, inHigh.lowOffsets));
        const __m128i second = _mm_add_epi16(_mm_unpackhi_epi8(bytes, zero),
                                             _mm_add_epi16(inLow.highOffsets, inHigh.highOffsets));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + index), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(units + index + 8), second);
        // The mask has one bit per lane in a run; its inverse within 16 bits marks lanes to look
        // up, taken lowest first, each clearing its bit with others &= others - 1.
        for (unsigned others = ~unsigned(_mm_movemask_epi8(_mm_or_si128(inLow.in, inHigh.in))) & 0xFFFF; others != 0;
             others &= others - 1) {
            const qsizetype at = index + std::countr_zero(others);
            units[at] = units_[data[at]];
            // The first undefined byte outside the runs ends the decode at once, and the units
            // after it are not written.
            if (units[at] == undefined)
                return false;
        }
    }
    // The last bytes, fewer than sixteen, are looked up one by one.
    return decodeByTable(data + index, size - index, units + index);
}

#else

bool SingleByteTable::decodeSixteenAtATime(const uchar* data, qsizetype size, char16_t* units, Run, Run) const
{
    // Without SSE2 every byte goes through the table.
    return decodeByTable(data, size, units);
}

#endif

} // namespace ns
