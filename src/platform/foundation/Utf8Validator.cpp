/*
 * Checks UTF-8 strictly by alternating two steps: skip a run of ASCII bytes, then read one
 * multibyte sequence. The lead byte of that sequence sets how many continuation bytes follow and
 * the narrower range the first of them must fall in. Validation stops at the first bad byte. A
 * sequence that runs past the end of the input reports CutAtEnd rather than Invalid.
 */
#include "platform/foundation/Utf8Validator.h"

#include <cstring>

namespace ns {

namespace {

// The top bit of each of eight bytes; any set bit means the word holds a non-ASCII byte.
constexpr quint64 highBits = 0x8080808080808080ULL;

// Skips plain ASCII eight bytes at a time.
qsizetype asciiRunEnd(const uchar* data, qsizetype position, qsizetype size)
{
    while (position + 8 <= size) {
        quint64 word;
        // memcpy reads the eight bytes without any alignment requirement on data.
        std::memcpy(&word, data + position, sizeof word);
        if (word & highBits)
            break;
        position += 8;
    }
    // Finishes byte by byte, covering a tail shorter than eight bytes and finding the exact first
    // non-ASCII byte inside a word that stopped the loop.
    while (position < size && data[position] < 0x80)
        ++position;
    return position;
}

// How many continuation bytes follow the lead byte, and the allowed range of the
// first of them (which rules out overlong forms, surrogates and values past U+10FFFF).
struct LeadRule {
    int continuations = -1;
    uchar firstLow = 0x80;
    uchar firstHigh = 0xBF;
};

// E0 needs A0..BF because a lower second byte would be overlong, ED stops at 9F to exclude
// surrogates, and F4 stops at 8F to stay at or below U+10FFFF. C0, C1, F5..FF and stray
// continuation bytes get the default rule of -1 continuations.
LeadRule ruleForLead(uchar lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead == 0xE0)
        return {2, 0xA0, 0xBF};
    if (lead == 0xED)
        return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {2, 0x80, 0xBF};
    if (lead == 0xF0)
        return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {3, 0x80, 0xBF};
    if (lead == 0xF4)
        return {3, 0x80, 0x8F};
    return {};
}

} // namespace

Utf8Validator::Result Utf8Validator::validate(QByteArrayView bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype position = 0;
    while ((position = asciiRunEnd(data, position, size)) < size) {
        const LeadRule rule = ruleForLead(data[position]);
        if (rule.continuations < 0)
            return Result::Invalid;
        for (int index = 1; index <= rule.continuations; ++index) {
            // Running out counts as cut short only when every byte before it was in range: "E2 82"
            // at the end gives CutAtEnd, while "E2 41" gives Invalid first.
            if (position + index >= size)
                return Result::CutAtEnd;
            const uchar byte = data[position + index];
            const uchar low = index == 1 ? rule.firstLow : uchar(0x80);
            const uchar high = index == 1 ? rule.firstHigh : uchar(0xBF);
            if (byte < low || byte > high)
                return Result::Invalid;
        }
        position += 1 + rule.continuations;
    }
    return Result::Valid;
}

} // namespace ns
