#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace ns {

// The app's fixed table of text encodings, in place of the platform's string
// encodings: each has a number of our own, an IANA charset name with aliases, an
// English display name looked up in the string table, and a converter. Conversion
// runs on ICU converters, on glibc's iconv for the few ICU lacks; an encoding whose
// converter opens nowhere is not available and answers like an unknown one.
//
// Conversion is strict both ways and all or nothing: bytes invalid in the encoding,
// a character cut short at the end, a lone surrogate or a character the encoding
// cannot represent fail the whole conversion. No bytes decode to "" everywhere.
// Stateful encodings end their output in the initial state.
//
// The unmarked UTF-16 and UTF-32 read a byte-order mark in either order and remove
// it, assume little-endian without one, and write FF FE (FF FE 00 00) and then
// little-endian. UTF-8 and the forms of fixed byte order keep a leading U+FEFF as
// text, so that such a file is written back as it was.
class StringEncoding {
public:
    // An encoding's number; any other value is an unknown encoding.
    enum Number : quint64 {
        Invalid = 0,
        ASCII = 1,
        UTF16 = 2,
        UTF16BE = 3,
        UTF8 = 4,
        UTF16LE = 5,
        UTF32 = 6,
        UTF32BE = 7,
        UTF32LE = 8,
        ISO8859_1 = 9,
        ISO8859_2,
        ISO8859_3,
        ISO8859_4,
        ISO8859_5,
        ISO8859_6,
        ISO8859_7,
        ISO8859_8,
        ISO8859_9,
        ISO8859_10,
        ISO8859_11,
        ISO8859_13,
        ISO8859_14,
        ISO8859_15,
        ISO8859_16,
        Windows1250,
        Windows1251,
        Windows1252,
        Windows1253,
        Windows1254,
        Windows1255,
        Windows1256,
        Windows1257,
        Windows1258,
        MacRoman,
        MacCentralEurope,
        MacCyrillic,
        IBM852,
        IBM855,
        IBM866,
        KOI8R,
        KOI8U,
        TIS620,
        Windows874,
        ShiftJIS,
        EUCJP,
        ISO2022JP,
        GB18030,
        GBK,
        GB2312,
        HZGB2312,
        Big5,
        Big5HKSCS,
        EUCTW,
        EUCKR,
        CP949,
        ISO2022KR,
        ISO2022CN,
        VISCII,
        CP437,
        CP737,
        CP775,
        CP850,
        CP857,
        CP860,
        CP861,
        CP862,
        CP863,
        CP864,
        CP865,
        CP869,
        GeorgianPS,
        GeorgianAcademy,
        Johab,
    };

    // The available encodings in table order.
    static QList<Number> availableEncodings();
    static bool isAvailable(Number encoding);

    // The IANA charset name; empty for an unknown or unavailable encoding.
    static QString ianaCharsetName(Number encoding);
    // The available encoding of that IANA name or alias, ignoring case; Invalid if none.
    static Number encodingForIanaCharsetName(const QString& name);
    // The display name through the string table; empty for an unknown encoding.
    static QString localizedName(Number encoding);
    // The byte-order mark that encode() puts in front of the text, if any.
    static QByteArray byteOrderMark(Number encoding);

    [[nodiscard]] static std::optional<QString> decode(QByteArrayView bytes, Number encoding);
    // How many UTF-16 units the decode of the bytes gives, where that is known before
    // decoding (the pages of one byte a character, UTF-8); nothing for the others.
    static std::optional<qsizetype> unitCount(QByteArrayView bytes, Number encoding);
    // The same decode into room for unitCount() units, without a string of its own for
    // it; false where the bytes do not decode, or no count is known.
    [[nodiscard]] static bool decodeInto(QByteArrayView bytes, Number encoding, char16_t* units, qsizetype room);
    // The same decode into room of a unit a byte, which those encodings never exceed,
    // without counting the units first: how many it wrote, or nothing.
    [[nodiscard]] static std::optional<qsizetype> decodeIntoRoomOfAUnitAByte(QByteArrayView bytes, Number encoding,
                                                                              char16_t* units);
    [[nodiscard]] static std::optional<QByteArray> encode(const QString& text, Number encoding);
};

} // namespace ns
