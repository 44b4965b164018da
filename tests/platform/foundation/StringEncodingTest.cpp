/*
 * Tests the encoding registry and its conversions. Names, aliases and numbers map both ways, and
 * every available encoding has a display name in the bundle's string table. Decoding is strict,
 * fails with an empty optional, and keeps or drops byte order marks by form. Encoding is checked
 * byte for byte against glibc's iconv through iconvBytes and decoded back. Stateful encodings must
 * end shifted back, and UTF-8 decoding must accept exactly what Utf8Validator accepts.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/foundation/Utf8Validator.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>

#include <iconv.h>

namespace {

using ns::StringEncoding;

TEST(StringEncoding, OffersEveryEncodingTheAppNeeds)
{
    // Each name must resolve to an available encoding and map back to the same spelling, so this
    // list also fixes the canonical form returned by ianaCharsetName.
    const char* const required[] = {
        "UTF-8", "UTF-16", "UTF-16BE", "UTF-16LE", "UTF-32", "UTF-32BE", "UTF-32LE", "US-ASCII",
        "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7",
        "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "ISO-8859-11", "ISO-8859-13", "ISO-8859-14", "ISO-8859-15",
        "ISO-8859-16", "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
        "windows-1255", "windows-1256", "windows-1257", "windows-1258", "macintosh", "x-mac-ce", "x-mac-cyrillic",
        "IBM852", "IBM855", "IBM866", "KOI8-R", "KOI8-U", "TIS-620", "windows-874", "Shift_JIS", "EUC-JP",
        "ISO-2022-JP", "GB18030", "GBK", "GB2312", "HZ-GB-2312", "Big5", "Big5-HKSCS", "EUC-TW", "EUC-KR", "CP949",
        "ISO-2022-KR", "ISO-2022-CN", "VISCII", "IBM437", "CP737", "IBM775", "IBM850", "IBM857", "IBM860",
        "IBM861", "IBM862", "IBM863", "IBM864", "IBM865", "IBM869", "GEORGIAN-PS", "GEORGIAN-ACADEMY", "JOHAB"};
    for (const char* name : required) {
        const StringEncoding::Number encoding = StringEncoding::encodingForIanaCharsetName(QString::fromLatin1(name));
        EXPECT_TRUE(StringEncoding::isAvailable(encoding)) << name;
        EXPECT_EQ(StringEncoding::ianaCharsetName(encoding), QString::fromLatin1(name));
    }
    // The number of UTF-8 is pinned, so renumbering the encodings breaks this check.
    EXPECT_EQ(StringEncoding::encodingForIanaCharsetName(QStringLiteral("UTF-8")), 4u);
}

TEST(StringEncoding, NumbersAndNamesAreUnique)
{
    const QList<StringEncoding::Number> encodings = StringEncoding::availableEncodings();
    QSet<quint64> numbers;
    QSet<QString> names;
    for (const StringEncoding::Number encoding : encodings) {
        numbers.insert(encoding);
        names.insert(StringEncoding::ianaCharsetName(encoding).toLower());
    }
    // The sets drop duplicates, so equal sizes prove every number and every name is distinct;
    // names are lowercased, so two that differ only in case count as one.
    EXPECT_EQ(numbers.size(), encodings.size());
    EXPECT_EQ(names.size(), encodings.size());
    EXPECT_FALSE(numbers.contains(StringEncoding::Invalid));
}

TEST(StringEncoding, FindsNamesAndAliasesIgnoringCase)
{
    // Lookup ignores case and takes aliases such as sjis and latin1; an unknown or empty name
    // gives Invalid instead of some default.
    const std::pair<const char*, StringEncoding::Number> names[] = {
        {"utf-8", StringEncoding::UTF8},           {"UTF8", StringEncoding::UTF8},
        {"SHIFT_JIS", StringEncoding::ShiftJIS},   {"sjis", StringEncoding::ShiftJIS},
        {"ASCII", StringEncoding::ASCII},          {"latin1", StringEncoding::ISO8859_1},
        {"WINDOWS-1251", StringEncoding::Windows1251}, {"cp1252", StringEncoding::Windows1252},
        {"UHC", StringEncoding::CP949},            {"EUC-KR", StringEncoding::EUCKR},
        {"MAC-CENTRALEUROPE", StringEncoding::MacCentralEurope}, {"MAC-CYRILLIC", StringEncoding::MacCyrillic},
        {"BIG5", StringEncoding::Big5},            {"x-no-such-charset", StringEncoding::Invalid},
        {"", StringEncoding::Invalid},
    };
    for (const auto& [name, encoding] : names)
        EXPECT_EQ(StringEncoding::encodingForIanaCharsetName(QString::fromLatin1(name)), encoding) << name;
}

TEST(StringEncoding, DisplayNamesComeFromTheStringTable)
{
    // Every display name must be a key of Localizable.strings, so a new encoding needs an entry
    // there as well.
    const QHash<QString, QString> table = ns::Bundle::parseStringsTable(
        QString::fromUtf8(ns::Bundle::resourceData(QStringLiteral("Localizable.strings"))));
    for (const StringEncoding::Number encoding : StringEncoding::availableEncodings()) {
        const QString name = StringEncoding::localizedName(encoding);
        EXPECT_FALSE(name.isEmpty()) << StringEncoding::ianaCharsetName(encoding).toStdString();
        EXPECT_TRUE(table.contains(name)) << name.toStdString();
    }
    EXPECT_EQ(StringEncoding::localizedName(StringEncoding::UTF8), QStringLiteral("Unicode (UTF-8)"));
}

TEST(StringEncoding, AnUnknownNumberHasNothing)
{
    // An unknown number gives empty names and failed conversions, never a fallback encoding.
    EXPECT_FALSE(StringEncoding::isAvailable(StringEncoding::Invalid));
    EXPECT_TRUE(StringEncoding::ianaCharsetName(StringEncoding::Number(99999)).isEmpty());
    EXPECT_TRUE(StringEncoding::localizedName(StringEncoding::Number(99999)).isEmpty());
    EXPECT_FALSE(StringEncoding::decode(QByteArray("a"), StringEncoding::Number(99999)).has_value());
    EXPECT_FALSE(StringEncoding::encode(QStringLiteral("a"), StringEncoding::Invalid).has_value());
}

TEST(StringEncoding, NoBytesAreEmptyTextInEveryEncoding)
{
    for (const StringEncoding::Number encoding : StringEncoding::availableEncodings()) {
        const std::optional<QString> text = StringEncoding::decode(QByteArray(), encoding);
        // Empty input decodes to a present, empty and non-null string in every encoding, which
        // keeps success apart from failure.
        ASSERT_TRUE(text.has_value()) << StringEncoding::ianaCharsetName(encoding).toStdString();
        EXPECT_TRUE(text->isEmpty());
        EXPECT_FALSE(text->isNull());
    }
}

// One decode case: label names it in test output, and text is the exact expected result.
struct DecodeCase {
    const char* label;
    QByteArray bytes;
    StringEncoding::Number encoding;
    std::optional<QString> text;  // none: the decode fails
};

// Lets gtest print a case by its label.
std::ostream& operator<<(std::ostream& out, const DecodeCase& decode)
{
    return out << decode.label;
}

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, IsStrictAndHandlesMarks)
{
    // The optionals are compared whole, so a case expecting failure passes only when decode
    // returns no value.
    EXPECT_EQ(StringEncoding::decode(GetParam().bytes, GetParam().encoding), GetParam().text);
}

// The result when a byte order mark is kept as a character: U+FEFF, then a.
const QString markThenA = QString(QChar(0xFEFF)) + QLatin1Char('a');

// UTF-8 rejects invalid, cut, overlong, surrogate and out-of-range sequences and keeps a leading
// mark. The unmarked UTF-16 and UTF-32 forms drop the mark and default to little endian, while the
// forms with a fixed byte order keep it. Bytes a page leaves undefined fail, while ISO-8859-1
// keeps its C1 controls.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    ::testing::Values(
        DecodeCase{"Utf8InvalidByte", QByteArray("a\xFF" "b"), StringEncoding::UTF8, std::nullopt},
        DecodeCase{"Utf8CutAtTheEnd", QByteArray("a\xC3"), StringEncoding::UTF8, std::nullopt},
        DecodeCase{"Utf8Overlong", QByteArray("\xC0\xAF"), StringEncoding::UTF8, std::nullopt},
        DecodeCase{"Utf8LoneSurrogate", QByteArray("\xED\xA0\x80"), StringEncoding::UTF8, std::nullopt},
        DecodeCase{"Utf8BeyondUnicode", QByteArray("\xF4\x90\x80\x80"), StringEncoding::UTF8, std::nullopt},
        DecodeCase{"Utf8KeepsTheMark", QByteArray("\xEF\xBB\xBF" "a"), StringEncoding::UTF8, markThenA},
        DecodeCase{"Utf16OddLength", QByteArray("a\0b", 3), StringEncoding::UTF16LE, std::nullopt},
        DecodeCase{"Utf16LoneSurrogate", QByteArray("\0\xD8" "a\0", 4), StringEncoding::UTF16LE, std::nullopt},
        DecodeCase{"Utf16LittleEndianMarkRemoved", QByteArray("\xFF\xFE" "a\0", 4), StringEncoding::UTF16,
                   QStringLiteral("a")},
        DecodeCase{"Utf16BigEndianMarkRemoved", QByteArray("\xFE\xFF\0a", 4), StringEncoding::UTF16,
                   QStringLiteral("a")},
        DecodeCase{"Utf16UnmarkedIsLittleEndian", QByteArray("a\0", 2), StringEncoding::UTF16, QStringLiteral("a")},
        DecodeCase{"Utf16OnlyTheMark", QByteArray("\xFF\xFE"), StringEncoding::UTF16, QStringLiteral("")},
        DecodeCase{"Utf16LittleEndianKeepsTheMark", QByteArray("\xFF\xFE" "a\0", 4), StringEncoding::UTF16LE,
                   markThenA},
        DecodeCase{"Utf16BigEndianKeepsTheMark", QByteArray("\xFE\xFF\0a", 4), StringEncoding::UTF16BE, markThenA},
        DecodeCase{"Utf32LittleEndianMarkRemoved", QByteArray("\xFF\xFE\0\0" "a\0\0\0", 8), StringEncoding::UTF32,
                   QStringLiteral("a")},
        DecodeCase{"Utf32BigEndianMarkRemoved", QByteArray("\0\0\xFE\xFF\0\0\0a", 8), StringEncoding::UTF32,
                   QStringLiteral("a")},
        DecodeCase{"Utf32UnmarkedIsLittleEndian", QByteArray("a\0\0\0", 4), StringEncoding::UTF32,
                   QStringLiteral("a")},
        DecodeCase{"Utf32BigEndianKeepsTheMark", QByteArray("\0\0\xFE\xFF\0\0\0a", 8), StringEncoding::UTF32BE,
                   markThenA},
        DecodeCase{"Utf32Surrogate", QByteArray("\0\xD8\0\0", 4), StringEncoding::UTF32LE, std::nullopt},
        DecodeCase{"AsciiHighByte", QByteArray("a\x80"), StringEncoding::ASCII, std::nullopt},
        DecodeCase{"ShiftJisCutAtTheEnd", QByteArray("a\x93\xFA\x93"), StringEncoding::ShiftJIS, std::nullopt},
        DecodeCase{"ShiftJisKanji", QByteArray("\x93\xFA"), StringEncoding::ShiftJIS, QString::fromUtf8("日")},
        DecodeCase{"EucJpInvalidSecondByte", QByteArray("\xC6\x21"), StringEncoding::EUCJP, std::nullopt},
        DecodeCase{"Gb18030CutFourByteSequence", QByteArray("\x81\x30\x81"), StringEncoding::GB18030, std::nullopt},
        DecodeCase{"Gb18030FourByteSequence", QByteArray("\x81\x30\x81\x30"), StringEncoding::GB18030,
                   QString(QChar(0x80))},
        DecodeCase{"Cp949HangulOutsideEucKr", QByteArray("\xB0\x41"), StringEncoding::CP949, QString::fromUtf8("캚")},
        DecodeCase{"EucKrLacksIt", QByteArray("\xB0\x41"), StringEncoding::EUCKR, std::nullopt},
        DecodeCase{"VisciiThroughIconv", QByteArray("Vi\xAEt"), StringEncoding::VISCII, QString::fromUtf8("Việt")},
        DecodeCase{"Iso8859_16ThroughIconv", QByteArray("\xAA\xFE"), StringEncoding::ISO8859_16,
                   QString::fromUtf8("Șț")},
        DecodeCase{"Utf8FourBytes", QByteArray("a\xF0\x9F\x98\x80"), StringEncoding::UTF8, QString::fromUtf8("a😀")},
        DecodeCase{"Utf8CutFourBytes", QByteArray("a\xF0\x9F\x98"), StringEncoding::UTF8, std::nullopt},
        DecodeCase{"Utf8StrayContinuation", QByteArray("ab\x80"), StringEncoding::UTF8, std::nullopt},
        // Bytes a page leaves undefined, where the converter would give a C1 control.
        DecodeCase{"Windows1257Undefined", QByteArray("a\x8C"), StringEncoding::Windows1257, std::nullopt},
        DecodeCase{"Windows1252Undefined", QByteArray("\x81"), StringEncoding::Windows1252, std::nullopt},
        DecodeCase{"Windows1252Euro", QByteArray("\x80"), StringEncoding::Windows1252, QString::fromUtf8("€")},
        DecodeCase{"MacRomanHasNoControls", QByteArray("\x8E"), StringEncoding::MacRoman, QString::fromUtf8("é")},
        DecodeCase{"Iso8859_1HasTheControls", QByteArray("\x85"), StringEncoding::ISO8859_1, QString(QChar(0x85))}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(StringEncoding, OnlyTheUnmarkedUnicodeFormsWriteAMark)
{
    // Only UTF-16 and UTF-32 without a fixed byte order write a mark, and it is little endian, the
    // same order decode assumes for unmarked input.
    EXPECT_EQ(StringEncoding::byteOrderMark(StringEncoding::UTF16), QByteArray("\xFF\xFE"));
    EXPECT_EQ(StringEncoding::byteOrderMark(StringEncoding::UTF32), QByteArray("\xFF\xFE\0\0", 4));
    for (const StringEncoding::Number encoding : {StringEncoding::UTF8, StringEncoding::UTF16LE, StringEncoding::UTF16BE,
                                   StringEncoding::UTF32BE, StringEncoding::ShiftJIS})
        EXPECT_TRUE(StringEncoding::byteOrderMark(encoding).isEmpty()) << encoding;
}

// Bytes that glibc's iconv, a converter written apart from ours, gives for the text.
std::optional<QByteArray> iconvBytes(const QString& text, const char* charset)
{
    // If glibc lacks the charset this returns no value, and the comparison with our bytes then
    // fails.
    iconv_t converter = iconv_open(charset, "UTF-16LE");
    if (converter == iconv_t(-1))
        return std::nullopt;
    // The string's UTF-16 code units as raw bytes, two per unit.
    QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // Four times the input plus 16: a 10-unit text is 20 bytes in and gets 96 bytes of room.
    QByteArray output(units.size() * 4 + 16, Qt::Uninitialized);
    char* in = units.data();
    size_t inLeft = size_t(units.size());
    char* out = output.data();
    size_t outLeft = size_t(output.size());
    // The second call, with no input, makes the converter write any bytes that end its shift
    // state; a failure of either call gives no value.
    const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1)
                        && iconv(converter, nullptr, nullptr, &out, &outLeft) != size_t(-1);
    iconv_close(converter);
    if (!converted)
        return std::nullopt;
    // outLeft is the unused tail of the buffer, so cutting it leaves just the written bytes.
    output.truncate(output.size() - qsizetype(outLeft));
    return output;
}

// Sample text in UTF-8, our encoding, and glibc's name for the same charset.
struct AgreementCase {
    const char* utf8;
    StringEncoding::Number encoding;
    const char* glibcName;
};

TEST(StringEncoding, AgreesWithGlibcOnCommonText)
{
    // Each text uses letters of the script its encoding covers, so the encoder meets more than
    // ASCII.
    const AgreementCase cases[] = {
        {"Съешь же ещё этих мягких булок", StringEncoding::Windows1251, "CP1251"},
        {"Съешь же ещё этих мягких булок", StringEncoding::KOI8R, "KOI8-R"},
        {"Съешь же ещё этих мягких булок", StringEncoding::IBM866, "IBM866"},
        {"Добрий день, Ґанок і їжачок", StringEncoding::KOI8U, "KOI8-U"},
        {"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία", StringEncoding::ISO8859_7, "ISO-8859-7"},
        {"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία", StringEncoding::Windows1253, "CP1253"},
        {"עטלף אבק נס דרך מזגן שהתפוצץ כי חם", StringEncoding::Windows1255, "CP1255"},
        {"Pijamalı hasta yağız şoföre çabucak güvendi", StringEncoding::Windows1254, "CP1254"},
        {"Pijamalı hasta yağız şoföre çabucak güvendi", StringEncoding::ISO8859_9, "ISO-8859-9"},
        {"Voix ambiguë d'un cœur qui au zéphyr préfère les jattes de kiwis", StringEncoding::Windows1252, "CP1252"},
        {"Voix ambiguë d'un cœur, 5 €", StringEncoding::ISO8859_15, "ISO-8859-15"},
        {"Příliš žluťoučký kůň úpěl ďábelské ódy", StringEncoding::Windows1250, "CP1250"},
        {"Zażółć gęślą jaźń", StringEncoding::ISO8859_2, "ISO-8859-2"},
        {"Große Öffnung", StringEncoding::MacRoman, "MACINTOSH"},
        {"いろはにほへと ちりぬるを 漢字", StringEncoding::ShiftJIS, "SHIFT_JIS"},
        {"いろはにほへと ちりぬるを 漢字", StringEncoding::EUCJP, "EUC-JP"},
        {"いろはにほへと 漢字", StringEncoding::ISO2022JP, "ISO-2022-JP"},
        {"我们的城市有一座古老的图书馆", StringEncoding::GB18030, "GB18030"},
        {"我们的城市有一座古老的图书馆", StringEncoding::GBK, "GBK"},
        {"我們的城市有一座古老的圖書館", StringEncoding::Big5, "BIG5"},
        {"다람쥐 헌 쳇바퀴에 타고파", StringEncoding::EUCKR, "EUC-KR"},
        {"똠방각하 다람쥐", StringEncoding::CP949, "CP949"},
        {"สวัสดีครับ", StringEncoding::TIS620, "TIS-620"},
        {"Tiếng Việt rất đẹp", StringEncoding::VISCII, "VISCII"},
        {"Știință și țară", StringEncoding::ISO8859_16, "ISO-8859-16"},
        {"Unicode 😀", StringEncoding::UTF16BE, "UTF-16BE"},
        {"Große Straße, naïve café", StringEncoding::CP437, "IBM437"},
        {"Ξεσκεπάζω την ψυχοφθόρα βδελυγμία", StringEncoding::CP737, "CP737"},
        {"Įlanka ir ežeras, šiandien", StringEncoding::CP775, "IBM775"},
        {"Voix ambiguë, déjà vu à Ærøskøbing", StringEncoding::CP850, "IBM850"},
        {"Pijamalı hasta yağız şoföre çabucak güvendi", StringEncoding::CP857, "IBM857"},
        {"Não há ações à vista", StringEncoding::CP860, "IBM860"},
        {"Þú ert ðrjóskur", StringEncoding::CP861, "IBM861"},
        {"עטלף אבק נס דרך מזגן", StringEncoding::CP862, "IBM862"},
        {"Ça être français, élève", StringEncoding::CP863, "IBM863"},
        {"Blåbærsyltetøy på brødskiva", StringEncoding::CP865, "IBM865"},
        {"Ξεσκεπάζω την ψυχή", StringEncoding::CP869, "IBM869"},
        {"ქართული ენა", StringEncoding::GeorgianPS, "GEORGIAN-PS"},
        {"ქართული ენა", StringEncoding::GeorgianAcademy, "GEORGIAN-ACADEMY"},
        {"다람쥐 헌 쳇바퀴에 타고파 똠방각하", StringEncoding::Johab, "JOHAB"},
    };
    for (const AgreementCase& agreement : cases) {
        const QString text = QString::fromUtf8(agreement.utf8);
        // Encoding must succeed, equal the bytes from iconv, and decode back to the same text.
        const std::optional<QByteArray> ours = StringEncoding::encode(text, agreement.encoding);
        ASSERT_TRUE(ours.has_value()) << agreement.glibcName;
        EXPECT_EQ(ours, iconvBytes(text, agreement.glibcName)) << agreement.glibcName;
        EXPECT_EQ(StringEncoding::decode(*ours, agreement.encoding), text) << agreement.glibcName;
    }
}

TEST(StringEncoding, StatefulEncodingsEndInTheirInitialState)
{
    // Each encoding with the bytes its output must end with, the shift back to its initial state.
    const std::pair<const char*, StringEncoding::Number> cases[] = {
        {"\x1B\x28\x42", StringEncoding::ISO2022JP},
        {"~}", StringEncoding::HZGB2312},
        {"\x0F", StringEncoding::ISO2022KR},
        {"\x0F", StringEncoding::ISO2022CN},
    };
    // Mixing ASCII with Chinese forces each encoder to shift out of its initial state and back.
    const QString text = QString::fromUtf8("a 中文");
    for (const auto& [end, encoding] : cases) {
        const std::optional<QByteArray> bytes = StringEncoding::encode(text, encoding);
        ASSERT_TRUE(bytes.has_value()) << encoding;
        EXPECT_TRUE(bytes->endsWith(end)) << encoding;
        EXPECT_EQ(StringEncoding::decode(*bytes, encoding), text) << encoding;
    }
}

// HZ starts in ASCII: a text shifts only around its Chinese, and nothing gives nothing.
TEST(StringEncoding, HzShiftsOnlyAroundChinese)
{
    // Empty text gives no bytes, ASCII alone needs no shift, each run of Chinese is wrapped in its
    // own pair of shifts and closed before a newline, and a literal ~ is doubled.
    const std::pair<const char*, QByteArray> cases[] = {
        {"", QByteArray("")},
        {"a", QByteArray("a")},
        {"a中a", QByteArray("a~{VP~}a")},
        {"中", QByteArray("~{VP~}")},
        {"中a", QByteArray("~{VP~}a")},
        {"~a", QByteArray("~~a")},
        {"a\n中\nb", QByteArray("a\n~{VP~}\nb")},
    };
    // Every case is checked both ways, so the decoder must also undo the doubled ~ and the shifts.
    for (const auto& [utf8, bytes] : cases) {
        EXPECT_EQ(StringEncoding::encode(QString::fromUtf8(utf8), StringEncoding::HZGB2312), bytes) << utf8;
        EXPECT_EQ(StringEncoding::decode(bytes, StringEncoding::HZGB2312), QString::fromUtf8(utf8)) << utf8;
    }
}

} // namespace

namespace {

// UTF-8 is decoded by a decoder of our own: it takes every sequence of one to three
// bytes that the validator takes, as Qt reads it, and no other.
TEST(StringEncoding, Utf8DecodesWhatTheValidatorTakes)
{
    // Each lead is joined with every pair of follows, with and without a trailing 0x80: 19 × 11 ×
    // 11 × 2 gives 4598 samples, covering sequences both cut short and followed by a stray
    // continuation.
    const QByteArray leads("\x41\x7F\x80\xBF\xC0\xC1\xC2\xDF\xE0\xE1\xEC\xED\xEE\xEF\xF0\xF1\xF4\xF5\xFF");
    const QByteArray follows("\x00\x41\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xFF");
    QList<QByteArray> samples;
    for (const char lead : leads) {
        for (const char second : follows) {
            for (const char third : follows)
                samples << QByteArray(1, lead) + second + third << QByteArray(1, lead) + second + third + "\x80";
        }
    }
    for (const QByteArray& bytes : samples) {
        // The validator is the reference: decode must succeed exactly when it says Valid, and then
        // give what QString::fromUtf8 gives.
        const bool valid = ns::Utf8Validator::validate(bytes) == ns::Utf8Validator::Result::Valid;
        const std::optional<QString> text = StringEncoding::decode(bytes, StringEncoding::UTF8);
        ASSERT_EQ(text.has_value(), valid) << bytes.toHex().constData();
        if (valid) {
            EXPECT_EQ(*text, QString::fromUtf8(bytes)) << bytes.toHex().constData();
        }
    }
}

} // namespace
