/*
 * Checks which reading the encoding chooser gives for bytes written in a known page. Most cases
 * encode a text, pass the bytes to checkEncodeForBytes with either the real detector or a
 * NamingDetector that forces a chosen charset name, and compare the decoded text with the
 * original; the 7-bit cases write a file and use the path route instead. shownText joins choosing
 * and decoding into one answer, where an empty optional stands for the picker opening. Each
 * parameterised suite uses a label struct whose operator<< and name lambda give gtest readable
 * case names.
 */
#include "EncodingTestSupport.h"
#include "PageTexts.h"
#include "encoding/LanguageModel.h"
#include "encoding/PageLanguages.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/StringDecode.h"
#include "encoding/UniversalCharsetDetector.h"
#include "platform/foundation/StringEncoding.h"

namespace {

using ns::StringEncoding;

// Gives "(none)" when nothing was chosen, so a case's expected field can state that outcome as a
// plain string and a failure prints readably.
QString ianaNameOf(const std::optional<EncodeObj>& encoding)
{
    return encoding ? StringEncoding::ianaCharsetName(encoding->encoding()) : QStringLiteral("(none)");
}

// A detector that names a charset and gives no figure, as uchardet 0.0.7 does.
class NamingDetector : public CharsetDetector {
public:
    // The name is converted once here; detect then returns it for any bytes, with the second part
    // of the Guess left empty, so the chooser has only the name to judge.
    explicit NamingDetector(const char* name) : name_(QString::fromLatin1(name)) {}
    Guess detect(const QByteArray&) const override { return {name_, std::nullopt}; }

private:
    QString name_;
};

// The text shown for the bytes with the detector: its own, or nothing (the picker).
std::optional<QString> shownText(const QByteArray& bytes, const CharsetDetector& detector)
{
    // An empty optional means the chooser did not settle on a page; the tests treat that as the
    // picker opening.
    const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForBytes(bytes, detector);
    if (!encoding)
        return std::nullopt;
    const std::optional<DecodedFile> file = PickEncodingOperation::decodeBytes(encoding, bytes);
    // A chosen page whose decode fails is turned into a marker text, not an empty optional, so it
    // can never pass as "the picker opened" and always differs from the expected text.
    return file ? std::optional<QString>(file->text) : std::optional<QString>(QStringLiteral("(no decode)"));
}

TEST(PageLanguages, EveryLanguageOfEveryPageHasItsLetters)
{
    // Every code listed for a page must have a model; a Latin-script model must also contain 'a',
    // while models of other scripts skip that check through the short-circuit.
    for (const QLatin1StringView code : PageLanguages::all()) {
        const LanguageModel* model = LanguageModel::named(code);
        ASSERT_NE(model, nullptr) << code.data();
        EXPECT_TRUE(model->hasLetter(QLatin1Char('a')) || model->script() != QChar::Script_Latin) << code.data();
    }
}

// One case: label names the gtest instance, utf8 is the expected text, and page is the encoding
// used to make the bytes.
struct PageText {
    const char* label;
    const char* utf8;
    StringEncoding::Number page;
};

// Prints only the label, so gtest shows a short name for the parameter instead of dumping the
// struct.
std::ostream& operator<<(std::ostream& out, const PageText& text)
{
    return out << text.label;
}

// Text in a page few people use, which the detector names rightly, is shown.
class NamedPage : public ::testing::TestWithParam<PageText> {};

TEST_P(NamedPage, IsShown)
{
    const QString text = QString::fromUtf8(GetParam().utf8);
    const QByteArray bytes = encoded(text, GetParam().page);
    // An empty result means the text could not be written in that page, so the case stops here
    // rather than testing nothing.
    ASSERT_FALSE(bytes.isEmpty());
    // Comparing an optional with a QString makes an empty optional (the picker) fail too: these
    // pages must be shown, not merely avoided.
    EXPECT_EQ(shownText(bytes, UniversalCharsetDetector()), text);
}

// Looks the code up in the shared table and returns that language's long text, or an empty text
// for a code the table lacks.
const char* longText(const char* language)
{
    for (const PageTexts::LanguageText& text : PageTexts::texts) {
        if (QLatin1StringView(text.language) == QLatin1StringView(language))
            return text.longText;
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NamedPage,
    ::testing::Values(PageText{"LithuanianIso8859_13", longText("lt"), StringEncoding::ISO8859_13},
                      PageText{"LatvianIso8859_13", longText("lv"), StringEncoding::ISO8859_13},
                      PageText{"EstonianIso8859_13", longText("et"), StringEncoding::ISO8859_13},
                      PageText{"LithuanianIso8859_4", longText("lt"), StringEncoding::ISO8859_4},
                      PageText{"LatvianIso8859_4", longText("lv"), StringEncoding::ISO8859_4},
                      PageText{"EstonianIso8859_4", longText("et"), StringEncoding::ISO8859_4},
                      PageText{"MalteseIso8859_3", longText("mt"), StringEncoding::ISO8859_3},
                      PageText{"TurkishIso8859_3", longText("tr"), StringEncoding::ISO8859_3},
                      PageText{"EsperantoIso8859_3", longText("eo"), StringEncoding::ISO8859_3},
                      PageText{"RomanianIso8859_16", longText("ro"), StringEncoding::ISO8859_16},
                      PageText{"IcelandicIso8859_10", longText("is"), StringEncoding::ISO8859_10},
                      PageText{"DanishIso8859_10", longText("da"), StringEncoding::ISO8859_10},
                      PageText{"SwedishIso8859_10", longText("sv"), StringEncoding::ISO8859_10}),
    [](const auto& info) { return std::string(info.param.label); });

// Short texts once shown in another page's letters: each is itself or asks.
class ShortPageText : public ::testing::TestWithParam<PageText> {};

TEST_P(ShortPageText, IsItselfOrAsks)
{
    const QString text = QString::fromUtf8(GetParam().utf8);
    const QByteArray bytes = encoded(text, GetParam().page);
    ASSERT_FALSE(bytes.isEmpty());
    const std::optional<QString> shown = shownText(bytes, UniversalCharsetDetector());
    // The picker opening is acceptable here; only a text that is actually shown must equal the
    // original.
    if (shown) {
        EXPECT_EQ(*shown, text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShortPageText,
    ::testing::Values(PageText{"ThisIsATestKoi8r", "Это тест", StringEncoding::KOI8R},
                      PageText{"YesKoi8r", "Да", StringEncoding::KOI8R},
                      PageText{"OnceUponATimeKoi8r", "Жили-были дед да баба", StringEncoding::KOI8R},
                      PageText{"CzechIso8859_2", "Dobrý den, jak se máte?", StringEncoding::ISO8859_2},
                      PageText{"CzechWindows1250", "Dobrý den, jak se máte?", StringEncoding::Windows1250},
                      PageText{"ApplesMacRoman", "Äpfel und Birnen", StringEncoding::MacRoman},
                      PageText{"CafeMacRoman", "Café résumé", StringEncoding::MacRoman},
                      PageText{"HonestlyIbm850", "Ærlig talt", StringEncoding::CP850}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ShortPageText, OrdinaryRussianInWindows1251IsShown)
{
    const QString text = QString::fromUtf8("Сегодня отличная погода, и мы пошли гулять в большой парк у реки.");
    const QByteArray bytes = encoded(text, StringEncoding::Windows1251);
    // windows-1251 writes each character as one byte, so this checks the sentence (about 66
    // characters) is long enough that a detector has something to go on.
    ASSERT_GE(bytes.size(), 60);
    EXPECT_EQ(shownText(bytes, UniversalCharsetDetector()), text);
    // Whatever a detector names for it, Mac Cyrillic among them.
    EXPECT_EQ(shownText(bytes, NamingDetector("MAC-CYRILLIC")), text);
}

// detectorAnswer is the charset name the NamingDetector reports; in each case it differs from
// page, the encoding that actually made the bytes.
struct NamedWrongly {
    const char* label;
    const char* utf8;
    StringEncoding::Number page;
    const char* detectorAnswer;
};

std::ostream& operator<<(std::ostream& out, const NamedWrongly& text)
{
    return out << text.label;
}

// A detector that names the wrong page is not followed where that page shows the text
// in other letters: the text is itself or the picker opens.
class DetectorNamesAnotherPage : public ::testing::TestWithParam<NamedWrongly> {};

TEST_P(DetectorNamesAnotherPage, IsNotFollowedIntoOtherLetters)
{
    const QString text = QString::fromUtf8(GetParam().utf8);
    const QByteArray bytes = encoded(text, GetParam().page);
    ASSERT_FALSE(bytes.isEmpty());
    // The detector here always names the wrong page; the case passes if the chooser declines or
    // reads the bytes correctly anyway.
    const std::optional<QString> shown = shownText(bytes, NamingDetector(GetParam().detectorAnswer));
    if (shown) {
        EXPECT_EQ(*shown, text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DetectorNamesAnotherPage,
    ::testing::Values(NamedWrongly{"KoiAsGreek", "Это тест", StringEncoding::KOI8R, "ISO-8859-7"},
                      NamedWrongly{"KoiAsThai", "Да", StringEncoding::KOI8R, "TIS-620"},
                      NamedWrongly{"KoiTaleAsGreek", "Жили-были дед да баба", StringEncoding::KOI8R, "ISO-8859-7"},
                      NamedWrongly{"CzechAsVietnamese", "Dobrý den, jak se máte?", StringEncoding::Windows1250,
                                   "WINDOWS-1258"},
                      NamedWrongly{"MacRomanAsWestern", "Äpfel und Birnen", StringEncoding::MacRoman,
                                   "WINDOWS-1252"},
                      NamedWrongly{"MacRomanAsBaltic", "Café résumé", StringEncoding::MacRoman, "WINDOWS-1257"},
                      NamedWrongly{"DosAsCentral", "Ærlig talt", StringEncoding::CP850, "WINDOWS-1250"},
                      NamedWrongly{"RussianAsGreek", KnownTexts::russian, StringEncoding::KOI8R, "ISO-8859-7"},
                      NamedWrongly{"GreekAsWestern", KnownTexts::greek, StringEncoding::Windows1253,
                                   "WINDOWS-1252"}),
    [](const auto& info) { return std::string(info.param.label); });

// A reading that is no text is not shown, whichever page the detector names.
TEST(DetectorNamesAnotherPage, AReadingOfSignsAloneIsNoText)
{
    const QString georgian = QString::fromUtf8("დღეს ძალიან კარგი ამინდია და პარკში სასეირნოდ მივდივართ.");
    const QByteArray bytes = encoded(georgian, StringEncoding::GeorgianPS);
    ASSERT_FALSE(bytes.isEmpty());
    // Each Cyrillic page name is tried in turn, and the name is streamed into any failure so the
    // failing answer is visible.
    for (const char* answer : {"KOI8-R", "IBM866", "WINDOWS-1251"}) {
        const std::optional<QString> shown = shownText(bytes, NamingDetector(answer));
        if (shown) {
            EXPECT_EQ(*shown, georgian) << answer;
        }
    }
}

// 7-bit text is HZ only where its shifted spans hold a real amount of Chinese.
struct SevenBitCase {
    const char* label;
    QByteArray bytes;
    // The IANA name the chooser must return, or "(none)" when it must choose nothing.
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const SevenBitCase& sevenBit)
{
    return out << sevenBit.label;
}

// EncodingFileTest supplies write(), so these cases go through the file-path chooser rather than
// the bytes entry point.
class SevenBitSpans : public EncodingFileTest, public ::testing::WithParamInterface<SevenBitCase> {};

TEST_P(SevenBitSpans, AreHzOnlyForChinese)
{
    const QString path = write(QStringLiteral("text.txt"), GetParam().bytes);
    const std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(path);
    EXPECT_EQ(ianaNameOf(encoding), QString::fromLatin1(GetParam().expected));
    // A file of 7-bit text taken as UTF-8 shows each of its bytes.
    if (encoding && encoding->encoding() == StringEncoding::UTF8) {
        // All these bytes are below 0x80, so a UTF-8 reading must equal the Latin-1 reading, one
        // character per byte, with the ~{ and ~} kept as written.
        EXPECT_EQ(PickEncodingOperation::getTextWithEncode(encoding, path), QString::fromLatin1(GetParam().bytes));
    }
}

// The first four cases hold ~{ ~} spans with few or rare letters and must stay UTF-8; the last two
// are real HZ output and must be taken as HZ-GB-2312. The value() calls run when the suite is set
// up and throw if a text cannot be written in HZ.
INSTANTIATE_TEST_SUITE_P(
    Files, SevenBitSpans,
    ::testing::Values(
        SevenBitCase{"ASedCommand", QByteArray("s/~{ab~}/x/"), "UTF-8"},
        SevenBitCase{"ASedCommandInAScript", QByteArray("#!/bin/sh\nsed -e 's/~{ab~}/x/' in > out\n"), "UTF-8"},
        SevenBitCase{"TwoRareSigns", QByteArray("x ~{abcd~} y\n"), "UTF-8"},
        SevenBitCase{"RareSignsMostly", QByteArray("~{xyzwvu~} and ~{2B~}\n"), "UTF-8"},
        SevenBitCase{"ChineseInHz",
                     StringEncoding::encode(QString::fromUtf8(KnownTexts::simplifiedChineseShort),
                                            StringEncoding::HZGB2312)
                         .value(),
                     "HZ-GB-2312"},
        SevenBitCase{"ThreeCommonIdeographs",
                     StringEncoding::encode(QString::fromUtf8("中国人"), StringEncoding::HZGB2312).value(),
                     "HZ-GB-2312"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
