#pragma once

#include <QByteArrayView>

#include <optional>

namespace ns {

// Strict UTF-8 to UTF-16, by the rules of Utf8Validator, into room the caller gives:
// the decoder of large texts, several times faster than a converter.
class Utf8Decoder {
public:
    // How many UTF-16 units the bytes give, when they are valid UTF-8 (a miscount on
    // invalid bytes is caught by the decode).
    static qsizetype unitCount(QByteArrayView bytes);
    // Writes the units into `units` (room for unitCount()); false on any ill-formed or
    // cut-short sequence.
    static bool decodeInto(QByteArrayView bytes, char16_t* units, qsizetype room);
    // The same decode into room for at least the units the bytes give (a unit a byte is
    // always enough), without counting them first: how many it wrote, or nothing.
    static std::optional<qsizetype> decodeIntoRoom(QByteArrayView bytes, char16_t* units, qsizetype room);
    // The same decode without vector instructions, character by character (eight bytes
    // at a time at most): the fallback where the processor lacks them, and the measure
    // the vector decode is held to.
    static bool decodeIntoOneByOne(QByteArrayView bytes, char16_t* units, qsizetype room);
};

} // namespace ns
