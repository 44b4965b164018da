/*
 * Checks how an encoding is chosen for bytes and files. PickEncodingOperation::detectionSample
 * reads a sample of at most 1024 bytes. In the cases here, StringDecode::getStringEncoding answers
 * UTF-8 for empty or valid UTF-8 bytes, and otherwise takes a detector's answer only above the
 * confidence threshold, mapping its charset name to a table entry. FixedAnswerDetector lets tests
 * fix that name and confidence. The remaining tests run real detection on known texts, on unmarked
 * Unicode and shifted 7-bit text, and on files that must stay UTF-8, comparing results by IANA
 * name through ianaNameOf.
 */
#include "EncodingTestSupport.h"
#include "KnownTexts.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/StringDecode.h"

#include <cmath>

namespace {

using ns::StringEncoding;

// Not valid UTF-8 ("café crème" in Latin-1), so the detector's answer counts.
const QByteArray latin1Sample("caf\xE9 cr\xE8me br\xFBl\xE9" "e");

// Gives "(none)" for no encoding, so a missing answer compares as an ordinary string in the
// expectations.
QString ianaNameOf(const std::optional<EncodeObj>& encoding)
{
    return encoding ? StringEncoding::ianaCharsetName(encoding->encoding()) : QStringLiteral("(none)");
}

// fileLength bytes are written; sampleLength is the expected sample size, and more says whether
// bytes were left unread.
struct SampleCase {
    qsizetype fileLength;
    qsizetype sampleLength;
    bool more;
};

class DetectionSample : public EncodingFileTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(DetectionSample, RepeatsShortFilesAndCutsLongOnes)
{
    QByteArray bytes;
    // Cycles through the alphabet, so a wrong offset into a repeated sample shows up as a wrong
    // letter.
    for (qsizetype index = 0; index < GetParam().fileLength; ++index)
        bytes += char('a' + index % 26);
    const QString path = write(QStringLiteral("sample.txt"), bytes);
    // Starts at the opposite of the expected value, so the check proves that detectionSample wrote
    // it.
    bool more = !GetParam().more;
    const QByteArray sample = PickEncodingOperation::detectionSample(path, &more);
    ASSERT_EQ(sample.size(), GetParam().sampleLength);
    EXPECT_EQ(more, GetParam().more);
    for (qsizetype index = 0; index < sample.size(); ++index)
        ASSERT_EQ(sample[index], bytes[index % bytes.size()]) << "at " << index;
}

// Short files are repeated in whole copies until the sample holds at least 12 bytes: 1 byte gives
// 12, 4 give 12, 5 give 15, 7 give 14. Files of 12 to 1024 bytes are taken as they are; longer
// files are cut to 1024 with more set, and an empty file gives an empty sample.
INSTANTIATE_TEST_SUITE_P(FileLengths, DetectionSample,
                         ::testing::Values(SampleCase{0, 0, false}, SampleCase{1, 12, false},
                                           SampleCase{2, 12, false}, SampleCase{3, 12, false},
                                           SampleCase{4, 12, false}, SampleCase{5, 15, false},
                                           SampleCase{6, 12, false}, SampleCase{7, 14, false},
                                           SampleCase{8, 16, false}, SampleCase{9, 18, false},
                                           SampleCase{10, 20, false}, SampleCase{11, 22, false},
                                           SampleCase{12, 12, false}, SampleCase{1024, 1024, false},
                                           SampleCase{1025, 1024, true}, SampleCase{5000, 1024, true}));

TEST(DetectionSample, IsEmptyForAFileThatCannotBeRead)
{
    EXPECT_TRUE(PickEncodingOperation::detectionSample(QStringLiteral("/no/such/folder/file.txt")).isEmpty());
    // For an unreadable path, the answer is UTF-8, the same answer the NoBytesAreUtf8 case gives
    // for empty bytes.
    EXPECT_EQ(ianaNameOf(PickEncodingOperation::checkEncodeForFilePath(QStringLiteral("/no/such/folder/file.txt"))),
              QStringLiteral("UTF-8"));
}

struct AnswerCase {
    const char* label;
    QByteArray sample;
    const char* answer;
    // Confidence reported by the fixed detector; the threshold passed in below is 0.7.
    float confidence;
    const char* expected;  // IANA name, or "(none)"
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& answer)
{
    return out << answer.label;
}

class DetectorAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(DetectorAnswer, IsTakenAsThePartSays)
{
    const AnswerCase& answer = GetParam();
    // The detector gives the same name and confidence whatever bytes it is handed.
    const FixedAnswerDetector detector(QString::fromLatin1(answer.answer), answer.confidence);
    EXPECT_EQ(ianaNameOf(StringDecode::getStringEncoding(answer.sample, 0.7, detector)),
              QString::fromLatin1(answer.expected));
}

// The smallest float above 0.7f: 0.7f itself gives no encoding, while this value passes.
const float justAboveThreshold = std::nextafter(0.7f, 1.0f);

// Traced: the detector's name is looked up as given, EUC-KR and UHC both lead to CP949, and an
// empty or unknown name gives none. With the detector saying only UTF-16 or UTF-32, the byte-order
// mark picks the little- or big-endian entry. Valid UTF-8, ASCII or no bytes give UTF-8 whatever
// the detector says. A character cut at the end of a whole text is not UTF-8, so there the
// detector's answer counts.
INSTANTIATE_TEST_SUITE_P(
    Answers, DetectorAnswer,
    ::testing::Values(
        AnswerCase{"ThresholdItselfFails", latin1Sample, "WINDOWS-1252", 0.7f, "(none)"},
        AnswerCase{"JustAboveThresholdPasses", latin1Sample, "WINDOWS-1252", justAboveThreshold, "windows-1252"},
        AnswerCase{"FullConfidence", latin1Sample, "ISO-8859-1", 1.0f, "ISO-8859-1"},
        AnswerCase{"EmptyNameCountsAsNoConfidence", latin1Sample, "", 1.0f, "(none)"},
        AnswerCase{"NameWithoutEntry", latin1Sample, "X-NO-SUCH-CHARSET", 1.0f, "(none)"},
        AnswerCase{"EucKrIsTakenAsCp949", QByteArray("\xC7\xD1\xB1\xB9\xBE\xEE"), "EUC-KR", 1.0f, "CP949"},
        AnswerCase{"UhcIsCp949", QByteArray("\xC7\xD1\xB1\xB9\xBE\xEE"), "UHC", 1.0f, "CP949"},
        AnswerCase{"Utf16LittleEndianMark", QByteArray("\xFF\xFE" "a\0b\0", 6), "UTF-16", 1.0f, "UTF-16"},
        AnswerCase{"Utf16BigEndianMark", QByteArray("\xFE\xFF\0a\0b", 6), "UTF-16", 1.0f, "UTF-16BE"},
        AnswerCase{"Utf32LittleEndianMark", QByteArray("\xFF\xFE\0\0a\0\0\0", 8), "UTF-32", 1.0f, "UTF-32"},
        AnswerCase{"Utf32BigEndianMark", QByteArray("\0\0\xFE\xFF\0\0\0a", 8), "UTF-32", 1.0f, "UTF-32BE"},
        AnswerCase{"ValidUtf8IgnoresTheDetector", QByteArray("Z\xC3\xBCrich"), "IBM852", 1.0f, "UTF-8"},
        AnswerCase{"AsciiIgnoresTheDetector", QByteArray("plain text"), "", 0.0f, "UTF-8"},
        AnswerCase{"NoBytesAreUtf8", QByteArray(), "", 0.0f, "UTF-8"},
        AnswerCase{"CutCharacterInAWholeTextIsNotUtf8", QByteArray("abc\xE6\x97"), "WINDOWS-1252", 1.0f,
                   "windows-1252"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every charset name this uchardet can answer, and the entry detection gives for it.
// A name without an entry would be listed with "(none)"; every one has an entry.
struct DetectorName {
    const char* name;
    const char* entry;
};

// Each name is tried at full confidence on latin1Sample, which is not UTF-8, so the detector's
// answer is what gets looked up. Entries differ from the detector's names in case, and for EUC-KR,
// UHC and the MAC- names also in spelling.
const DetectorName detectorNames[] = {
    {"ASCII", "US-ASCII"},        {"UTF-8", "UTF-8"},
    {"UTF-16", "UTF-16"},         {"UTF-32", "UTF-32"},
    {"BIG5", "Big5"},             {"EUC-JP", "EUC-JP"},
    {"EUC-KR", "CP949"},          {"UHC", "CP949"},
    {"EUC-TW", "EUC-TW"},         {"GB18030", "GB18030"},
    {"HZ-GB-2312", "HZ-GB-2312"}, {"ISO-2022-CN", "ISO-2022-CN"},
    {"ISO-2022-JP", "ISO-2022-JP"}, {"ISO-2022-KR", "ISO-2022-KR"},
    {"SHIFT_JIS", "Shift_JIS"},   {"ISO-8859-1", "ISO-8859-1"},
    {"ISO-8859-2", "ISO-8859-2"}, {"ISO-8859-3", "ISO-8859-3"},
    {"ISO-8859-4", "ISO-8859-4"}, {"ISO-8859-5", "ISO-8859-5"},
    {"ISO-8859-6", "ISO-8859-6"}, {"ISO-8859-7", "ISO-8859-7"},
    {"ISO-8859-8", "ISO-8859-8"}, {"ISO-8859-9", "ISO-8859-9"},
    {"ISO-8859-10", "ISO-8859-10"}, {"ISO-8859-11", "ISO-8859-11"},
    {"ISO-8859-13", "ISO-8859-13"}, {"ISO-8859-15", "ISO-8859-15"},
    {"ISO-8859-16", "ISO-8859-16"}, {"WINDOWS-1250", "windows-1250"},
    {"WINDOWS-1251", "windows-1251"}, {"WINDOWS-1252", "windows-1252"},
    {"WINDOWS-1253", "windows-1253"}, {"WINDOWS-1255", "windows-1255"},
    {"WINDOWS-1256", "windows-1256"}, {"WINDOWS-1257", "windows-1257"},
    {"WINDOWS-1258", "windows-1258"}, {"IBM852", "IBM852"},
    {"IBM855", "IBM855"},         {"IBM866", "IBM866"},
    {"KOI8-R", "KOI8-R"},         {"MAC-CENTRALEUROPE", "x-mac-ce"},
    {"MAC-CYRILLIC", "x-mac-cyrillic"}, {"TIS-620", "TIS-620"},
    {"VISCII", "VISCII"},
};

TEST(DetectorNames, EachLeadsToAnEntry)
{
    for (const DetectorName& name : detectorNames) {
        // Confidence 1.0 is above the 0.7 threshold, so only the name decides the outcome.
        const FixedAnswerDetector detector(QString::fromLatin1(name.name), 1.0f);
        EXPECT_EQ(ianaNameOf(StringDecode::getStringEncoding(latin1Sample, 0.7, detector)),
                  QString::fromLatin1(name.entry))
            << name.name;
    }
}

class SampleEnd : public EncodingFileTest {};

TEST_F(SampleEnd, ACharacterCutByTheSampleLimitStillCountsAsUtf8)
{
    const QByteArray start = QByteArray(1022, 'a') + "\xE6\x97\xA5";  // "日" over the 1024-byte limit
    const FixedAnswerDetector detector(QStringLiteral("WINDOWS-1252"), 1.0f);
    // The sample ends inside the character while more bytes follow in the file, so the cut is
    // forgiven and the answer is UTF-8 despite the fixed detector.
    const QString longer = write(QStringLiteral("longer.txt"), start + "more text");
    EXPECT_EQ(ianaNameOf(PickEncodingOperation::checkEncodeForFilePath(longer, detector)), QStringLiteral("UTF-8"));
    // Exactly 1024 bytes: the same cut now ends the whole file, so the bytes are not UTF-8 and the
    // detector's windows-1252 is taken.
    const QString cutShort = write(QStringLiteral("cut.txt"), start.first(1024));
    EXPECT_EQ(ianaNameOf(PickEncodingOperation::checkEncodeForFilePath(cutShort, detector)),
              QStringLiteral("windows-1252"));
}

// Real detection on real text: the encoding found must read the file back as written.
class RealDetection : public EncodingFileTest, public ::testing::WithParamInterface<KnownText> {
protected:
    // Writes the text in its encoding and detects it; the answer must read it back.
    std::optional<EncodeObj> detectWrittenText()
    {
        const QByteArray bytes = encoded(GetParam().text(), GetParam().encoding);
        EXPECT_FALSE(bytes.isEmpty());
        const QString path = write(QStringLiteral("text.txt"), bytes);
        // Default detection with no fixed detector; the answer only has to read the file back, not
        // equal the encoding written.
        const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(path);
        EXPECT_TRUE(encoding.has_value());
        EXPECT_EQ(PickEncodingOperation::getTextWithEncode(encoding, path), GetParam().text())
            << ianaNameOf(encoding).toStdString();
        // Returned so subclasses can also check which encoding was found.
        return encoding;
    }
};

TEST_P(RealDetection, FindsAnEncodingThatReadsTheTextBack)
{
    detectWrittenText();
}

using namespace KnownTexts;

// Each text is written in one encoding, some also in a short form. Only the read-back is checked
// here, so an answer other than the encoding written passes if it decodes to the same text.
INSTANTIATE_TEST_SUITE_P(
    Texts, RealDetection,
    ::testing::Values(KnownText{"JapaneseShiftJis", japanese, StringEncoding::ShiftJIS},
                      KnownText{"JapaneseShiftJisShort", japaneseShort, StringEncoding::ShiftJIS},
                      KnownText{"JapaneseEucJp", japanese, StringEncoding::EUCJP},
                      KnownText{"JapaneseEucJpShort", japaneseShort, StringEncoding::EUCJP},
                      KnownText{"ChineseGb18030", simplifiedChinese, StringEncoding::GB18030},
                      KnownText{"ChineseGb18030Short", simplifiedChineseShort, StringEncoding::GB18030},
                      KnownText{"ChineseBig5", traditionalChinese, StringEncoding::Big5},
                      KnownText{"ChineseBig5Short", traditionalChineseShort, StringEncoding::Big5},
                      KnownText{"KoreanEucKr", korean, StringEncoding::EUCKR},
                      KnownText{"KoreanEucKrShort", koreanShort, StringEncoding::EUCKR},
                      KnownText{"RussianWindows1251", russian, StringEncoding::Windows1251},
                      KnownText{"RussianWindows1251Short", russianShort, StringEncoding::Windows1251},
                      KnownText{"RussianKoi8r", russian, StringEncoding::KOI8R},
                      KnownText{"RussianKoi8rShort", russianShort, StringEncoding::KOI8R},
                      KnownText{"GreekWindows1253", greek, StringEncoding::Windows1253},
                      KnownText{"GreekIso8859_7Short", greekShort, StringEncoding::ISO8859_7},
                      KnownText{"HebrewWindows1255", hebrew, StringEncoding::Windows1255},
                      KnownText{"HebrewWindows1255Short", hebrewShort, StringEncoding::Windows1255},
                      KnownText{"TurkishWindows1254", turkish, StringEncoding::Windows1254},
                      KnownText{"TurkishIso8859_9Short", turkishShort, StringEncoding::ISO8859_9},
                      KnownText{"FrenchWindows1252", french, StringEncoding::Windows1252},
                      KnownText{"FrenchIso8859_1Short", frenchShort, StringEncoding::ISO8859_1},
                      KnownText{"GermanIso8859_15", german, StringEncoding::ISO8859_15}),
    [](const auto& info) { return std::string(info.param.label); });

// Texts whose bytes the detector alone misreads: Unicode without a byte-order mark, and
// 7-bit text with ISO-2022 or HZ shifts. Each must be found in its own encoding.
class UnmarkedAndShiftedDetection : public RealDetection {};

TEST_P(UnmarkedAndShiftedDetection, FindsTheTextsOwnEncoding)
{
    // Unlike the parent test, the IANA name found must equal that of the encoding written.
    EXPECT_EQ(ianaNameOf(detectWrittenText()), StringEncoding::ianaCharsetName(GetParam().encoding));
}

// A plain ASCII sentence with a CRLF line end, written below in UTF-16 and UTF-32.
const char* const english = "The weather was lovely today, so we took a long walk in the park.\r\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, UnmarkedAndShiftedDetection,
    ::testing::Values(KnownText{"EnglishUtf16LittleEndian", english, StringEncoding::UTF16LE},
                      KnownText{"EnglishUtf16BigEndian", english, StringEncoding::UTF16BE},
                      KnownText{"GermanUtf16LittleEndian", german, StringEncoding::UTF16LE},
                      KnownText{"GermanUtf16BigEndian", german, StringEncoding::UTF16BE},
                      KnownText{"JapaneseUtf16LittleEndian", japanese, StringEncoding::UTF16LE},
                      KnownText{"JapaneseUtf16BigEndian", japanese, StringEncoding::UTF16BE},
                      KnownText{"EnglishUtf32LittleEndian", english, StringEncoding::UTF32LE},
                      KnownText{"GermanUtf32BigEndian", german, StringEncoding::UTF32BE},
                      KnownText{"JapaneseUtf32LittleEndian", japanese, StringEncoding::UTF32LE},
                      KnownText{"JapaneseUtf32BigEndian", japanese, StringEncoding::UTF32BE},
                      KnownText{"JapaneseIso2022Jp", japanese, StringEncoding::ISO2022JP},
                      KnownText{"JapaneseIso2022JpShort", japaneseShort, StringEncoding::ISO2022JP},
                      KnownText{"KoreanIso2022Kr", korean, StringEncoding::ISO2022KR},
                      KnownText{"KoreanIso2022KrShort", koreanShort, StringEncoding::ISO2022KR},
                      KnownText{"ChineseHz", simplifiedChinese, StringEncoding::HZGB2312},
                      KnownText{"ChineseHzShort", simplifiedChineseShort, StringEncoding::HZGB2312}),
    [](const auto& info) { return std::string(info.param.label); });

struct NotShiftedCase {
    const char* label;
    QByteArray bytes;
};

class NotUnmarkedNorShifted : public EncodingFileTest, public ::testing::WithParamInterface<NotShiftedCase> {};

// NULs and shift-like bytes that do not make such text leave the file UTF-8.
TEST_P(NotUnmarkedNorShifted, StaysUtf8)
{
    const QString path = write(QStringLiteral("text.txt"), GetParam().bytes);
    EXPECT_EQ(ianaNameOf(PickEncodingOperation::checkEncodeForFilePath(path)), QStringLiteral("UTF-8"));
}

// Each file must come out UTF-8. In the two long cases, the last bytes lie past offset 1024, after
// 1100 '#' and after 1100 'a'.
INSTANTIATE_TEST_SUITE_P(
    Files, NotUnmarkedNorShifted,
    ::testing::Values(NotShiftedCase{"OneNulInText", QByteArray("a line of text\0and more of it\n", 31)},
                      NotShiftedCase{"AsciiWithATilde", QByteArray("if (x) ~{ y; }\n")},
                      NotShiftedCase{"AnEscapeInATerminalLog", QByteArray("\x1B[1mbold\x1B[0m plain\n")},
                      NotShiftedCase{"AnAnsiColouredLog",
                                     QByteArray("\x1B[31merror\x1B[0m: ~{ not found\n\x1B[32mok\x1B[0m ~}\n")},
                      // Each reads in HZ, but as other bytes than the file's.
                      NotShiftedCase{"AShellScriptWithTildes",
                                     QByteArray("sed -e \"s/~{ab~}/x/\" file\nrm -f *~\nls ~~ end\n")},
                      NotShiftedCase{"ATildeAtALinesEnd", QByteArray("~{ab~} home is ~\nnext line\n")},
                      NotShiftedCase{"DoubledTildes", QByteArray("~~{ab~} and ~~ again, ~{cd~}\n")},
                      NotShiftedCase{"ALongScriptWithTildes",
                                     QByteArray("echo ~{ab~}\n") + QByteArray(1100, '#') + QByteArray("\nrm *~\n")},
                      // Shifts in the first 1024 bytes, then bytes no ISO-2022 text holds.
                      NotShiftedCase{"ShiftedStartThenPlainAscii",
                                     StringEncoding::encode(QString::fromUtf8(japaneseShort), StringEncoding::ISO2022JP)
                                             .value()
                                         + QByteArray(1100, 'a') + QByteArray("\x0E\x0F\x1B$)")}),
    [](const auto& info) { return std::string(info.param.label); });

class ShortUtf8 : public EncodingFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShortUtf8, IsUtf8)
{
    // Each string is only a few UTF-8 bytes; detection must answer UTF-8 and decoding must give
    // back the same characters.
    const QString path = write(QStringLiteral("short.txt"), QByteArray(GetParam()));
    const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(path);
    EXPECT_EQ(ianaNameOf(encoding), QStringLiteral("UTF-8"));
    EXPECT_EQ(PickEncodingOperation::getTextWithEncode(encoding, path), QString::fromUtf8(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Strings, ShortUtf8,
                         ::testing::Values("Z\xC3\xBCrich", "It\xE2\x80\x99s a test", "na\xC3\xAFve caf\xC3\xA9",
                                           "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xD0\x9F\xD1\x80\xD0\xB8",
                                           "\xE2\x82\xAC" "5", "\xF0\x9F\x98\x80 ok", "\xC3\xA9"));

// Short texts in the pages people write them in, with what this detector answers for
// them: the text itself, or nothing (the picker then opens), never other letters.
struct ShortText {
    const char* label;
    // The text as UTF-8 source; encoding is the page it is written to the file in.
    const char* utf8;
    StringEncoding::Number encoding;
};

class ShortTextDetection : public EncodingFileTest, public ::testing::WithParamInterface<ShortText> {};

TEST_P(ShortTextDetection, ReadsTheTextOrAsksForTheEncoding)
{
    const QString text = QString::fromUtf8(GetParam().utf8);
    // An empty result stops the case, since an empty file would say nothing about detecting this
    // page.
    const QByteArray bytes = encoded(text, GetParam().encoding);
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = write(QStringLiteral("short.txt"), bytes);
    const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(path);
    // Getting no answer is accepted; only an answer that reads back different characters fails.
    if (encoding) {
        EXPECT_EQ(PickEncodingOperation::getTextWithEncode(encoding, path), text) << ianaNameOf(encoding).toStdString();
    }
}

// Latin, Central European, Cyrillic and East Asian pages, plus one UTF-8 text as a control.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShortTextDetection,
    ::testing::Values(
        ShortText{"SpanishLatin1", "señor niño", StringEncoding::ISO8859_1},
        ShortText{"YWithDiaeresisLatin1", "abcÿdddddddddddddddddddd", StringEncoding::ISO8859_1},
        ShortText{"GermanLatin1", "Müller Straße", StringEncoding::ISO8859_1},
        ShortText{"FrenchLatin1", "François Dupré à Noël", StringEncoding::ISO8859_1},
        ShortText{"NamesLatin1", "José Ramón Núñez, São Paulo", StringEncoding::ISO8859_1},
        ShortText{"FrenchWindows1252", "naïve café – “quoted”", StringEncoding::Windows1252},
        ShortText{"ApostropheWindows1252", "Renée’s résumé", StringEncoding::Windows1252},
        ShortText{"CzechIso8859_2", "Antonín Dvořák", StringEncoding::ISO8859_2},
        ShortText{"PolishIso8859_2", "Łódź Kraków Gdańsk", StringEncoding::ISO8859_2},
        ShortText{"CzechPangramIso8859_2", "Příliš žluťoučký kůň", StringEncoding::ISO8859_2},
        ShortText{"RussianWindows1251", "Привет, мир", StringEncoding::Windows1251},
        ShortText{"CitiesWindows1251", "Москва и Санкт-Петербург", StringEncoding::Windows1251},
        ShortText{"RussianKoi8r", "Привет, мир", StringEncoding::KOI8R},
        ShortText{"CitiesKoi8r", "Москва и Санкт-Петербург", StringEncoding::KOI8R},
        ShortText{"JapaneseShiftJis", "日本語のテキスト", StringEncoding::ShiftJIS},
        ShortText{"TokyoShiftJis", "東京都", StringEncoding::ShiftJIS},
        ShortText{"KoreanEucKr", "한국어 텍스트", StringEncoding::EUCKR},
        ShortText{"SeoulEucKr", "서울특별시", StringEncoding::EUCKR},
        ShortText{"ChineseGb18030", "中文文本", StringEncoding::GB18030},
        ShortText{"BeijingGb18030", "北京市海淀区", StringEncoding::GB18030},
        ShortText{"NamesUtf8", "Zoë Ångström, Dvořák", StringEncoding::UTF8}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
