/*
 * Checks the encoding picker's rows for a file. It covers EncodeObj's description, the sort key of
 * an AvilableEncode row, and StringDecode's full list in the StringEncoding table's order. It also
 * covers the per-file rows from PickEncodingOperation::avilableEncodesList, one per available
 * encoding and sorted by upper-cased name. Each row carries a preview decoded from the first bytes
 * of the file, or the localized "NoSupportedEncoding" text when that decode fails. File cases
 * write their bytes through EncodingFileTest into a fresh temporary folder, so each test reads a
 * file of its own.
 */
#include "EncodingTestSupport.h"
#include "encoding/AvilableEncode.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/StringDecode.h"
#include "platform/foundation/Bundle.h"

#include <algorithm>

namespace {

using ns::StringEncoding;

QString unsupportedText()
{
    // Looked up on each call, so tests compare against whatever the bundle gives for the key
    // rather than against the key itself.
    return ns::Bundle::localizedString(QStringLiteral("NoSupportedEncoding"));
}

const AvilableEncode* rowOf(const QList<AvilableEncode>& rows, quint64 encoding)
{
    // A linear search on the numeric encoding. The result points into `rows`, so it is valid only
    // while that list lives unchanged; nullptr means no row has that encoding.
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const AvilableEncode& row) { return row.encode().encoding() == encoding; });
    return found == rows.end() ? nullptr : &*found;
}

TEST(EncodeObj, DescribesItself)
{
    // description() is compared literally, spacing included, and prints the number StringEncoding
    // gives UTF8.
    EXPECT_EQ(EncodeObj::encoding(StringEncoding::UTF8, QStringLiteral("Unicode (UTF-8)")).description(),
              QStringLiteral("<encodeName Unicode (UTF-8) encoding 4 >"));
}

TEST(AvilableEncode, SortsByTheUpperCasedName)
{
    const AvilableEncode row = AvilableEncode::avilableWithEncode(encodeObjOf(StringEncoding::UTF8), QStringLiteral("x"));
    // The sort key is upper-cased from the encoding's localized name, while encode() keeps the
    // name as given and text() keeps the preview passed in.
    EXPECT_EQ(row.encodeName(), QStringLiteral("UNICODE (UTF-8)"));
    EXPECT_EQ(row.encode().encodingName(), QStringLiteral("Unicode (UTF-8)"));
    EXPECT_EQ(row.text(), QStringLiteral("x"));
}

TEST(AvailableEncodingList, HasEveryAvailableEncodingInTableOrderWithItsName)
{
    const QList<EncodeObj> list = StringDecode::availableEncodingList();
    const QList<StringEncoding::Number> numbers = StringEncoding::availableEncodings();
    // Equal lengths plus equal entries at each index: the list adds no encoding, drops none and
    // keeps the table's order.
    ASSERT_EQ(list.size(), numbers.size());
    for (qsizetype index = 0; index < list.size(); ++index) {
        EXPECT_EQ(list[index].encoding(), numbers[index]);
        EXPECT_EQ(list[index].encodingName(), StringEncoding::localizedName(numbers[index]));
    }
}

class EncodingList : public EncodingFileTest {
protected:
    QList<AvilableEncode> listFor(const QByteArray& bytes)
    {
        // Writes the bytes to file.txt in this test's own folder and lists the rows for that path.
        return PickEncodingOperation::avilableEncodesList(write(QStringLiteral("file.txt"), bytes));
    }
};

TEST_F(EncodingList, HasOneRowPerEncodingSortedByUpperCasedName)
{
    // Sixty ASCII letters, more than the 51 bytes a preview reads.
    const QList<AvilableEncode> rows = listFor(QByteArray(60, 'a'));
    ASSERT_EQ(rows.size(), StringDecode::availableEncodingList().size());
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const AvilableEncode& left, const AvilableEncode& right) {
        return left.encodeName() < right.encodeName();
    }));
    for (const AvilableEncode& row : rows)
        EXPECT_EQ(row.encodeName(), row.encode().encodingName().toUpper());
    // Pins which row sorts first; adding or renaming an encoding whose upper-cased name sorts
    // before it changes this expectation.
    EXPECT_EQ(rows.first().encodeName(), QStringLiteral("ARABIC (DOS 864)"));
}

struct PreviewCase {
    const char* label;
    QByteArray bytes;
    quint64 encoding;
    std::optional<QString> preview;  // none: the "NoSupportedEncoding" text
};

std::ostream& operator<<(std::ostream& out, const PreviewCase& preview)
{
    return out << preview.label;
}

class Preview : public EncodingFileTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(Preview, ShowsTheFirst51Or50Bytes)
{
    const PreviewCase& preview = GetParam();
    const QList<AvilableEncode> rows =
        PickEncodingOperation::avilableEncodesList(write(QStringLiteral("file.txt"), preview.bytes));
    const AvilableEncode* row = rowOf(rows, preview.encoding);
    ASSERT_NE(row, nullptr);
    // value_or looks up the unsupported text only for cases that give no preview.
    EXPECT_EQ(row->text(), preview.preview.value_or(unsupportedText()));
}

const QByteArray sixtyLetters = QByteArray(60, 'a');
// Bytes 0 to 49 are 'a' and é's two bytes are at indices 50 and 51. A 51-byte preview ends inside
// é, so UTF-8 shows the 50-byte preview of 50 'a'.
const QByteArray accentAcross51 = QByteArray(50, 'a') + "\xC3\xA9" + QByteArray(8, 'b');  // "é" at bytes 51-52
// '日' takes indices 49 to 51, so both the 51-byte and the 50-byte cuts end inside it, and UTF-8
// shows the unsupported text.
const QByteArray kanjiAcross50And51 = QByteArray(49, 'a') + "\xE6\x97\xA5" + QByteArray(8, 'b');  // "日" at 50-52

// In UTF-16LE, 51 bytes is odd, so only 50 decode: 25 units, each made of two 'a' bytes, 0x6161.
// Latin-1 reads every byte, so byte 50, 0xC3, shows as U+00C3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Preview,
    ::testing::Values(
        PreviewCase{"AsciiShows51Bytes", sixtyLetters, StringEncoding::UTF8, QString(51, QLatin1Char('a'))},
        PreviewCase{"CutCharacterAt51Shows50", accentAcross51, StringEncoding::UTF8, QString(50, QLatin1Char('a'))},
        PreviewCase{"CharacterCutAtBoth50And51IsUnsupported", kanjiAcross50And51, StringEncoding::UTF8,
                    std::nullopt},
        PreviewCase{"AsciiCannotReadHighBytes", kanjiAcross50And51, StringEncoding::ASCII, std::nullopt},
        PreviewCase{"Latin1ReadsEveryByte", accentAcross51, StringEncoding::ISO8859_1,
                    QString(50, QLatin1Char('a')) + QChar(0xC3)},
        PreviewCase{"OddUtf16ShowsTheEven50", sixtyLetters, StringEncoding::UTF16LE, QString(25, QChar(0x6161))},
        PreviewCase{"ShortFileShowsAll", QByteArray("caf\xC3\xA9"), StringEncoding::UTF8, QString::fromUtf8("café")},
        PreviewCase{"ShortUndecodableFileIsUnsupported", QByteArray("\xFF"), StringEncoding::UTF8, std::nullopt},
        PreviewCase{"EmptyFileShowsEmptyText", QByteArray(), StringEncoding::ShiftJIS, QStringLiteral("")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EncodingList, EmptyFileGivesEveryRowAnEmptyPreview)
{
    const QList<AvilableEncode> rows = listFor(QByteArray());
    // An empty file still gives one row per encoding, each with an empty preview rather than the
    // unsupported text.
    ASSERT_FALSE(rows.isEmpty());
    for (const AvilableEncode& row : rows)
        EXPECT_TRUE(row.text().isEmpty()) << row.encodeName().toStdString();
}

TEST_F(EncodingList, KeepsRowsThatCannotReadTheFile)
{
    const QList<AvilableEncode> rows = listFor(kanjiAcross50And51);
    EXPECT_EQ(rows.size(), StringDecode::availableEncodingList().size());
    const auto unsupported = std::count_if(rows.begin(), rows.end(),
                                           [](const AvilableEncode& row) { return row.text() == unsupportedText(); });
    // At least UTF-8 and ASCII fail on these bytes, as the Preview cases show, yet their rows stay
    // in the list.
    EXPECT_GE(unsupported, 2);
    // Without this, an unresolved key would make unsupportedText() equal the key, and the count
    // above would still pass.
    EXPECT_NE(unsupportedText(), QStringLiteral("NoSupportedEncoding"));
}

} // namespace

namespace {

// A row whose encoding leaves a byte of the preview undefined cannot be chosen from the
// start: the preview is made by the strict decode a choice makes.
TEST_F(EncodingList, AByteThePageLeavesUndefinedMakesTheRowUnusable)
{
    // Sixteen bytes, then forty letters, so both high bytes lie within the first 51 bytes the
    // preview reads.
    const QByteArray bytes = QByteArray("Ko\xF0 tai\x8C geras? ") + QByteArray(40, 'a');
    const QList<AvilableEncode> rows = listFor(bytes);
    const AvilableEncode* baltic = rowOf(rows, StringEncoding::Windows1257);
    ASSERT_NE(baltic, nullptr);
    EXPECT_EQ(baltic->text(), unsupportedText());
    // The decode a choice runs refuses the same bytes, so the row's text and the result of
    // choosing it agree.
    EXPECT_FALSE(PickEncodingOperation::decodeBytes(encodeObjOf(StringEncoding::Windows1257), bytes).has_value());
    // Where the page puts a control there, the byte reads as one.
    const AvilableEncode* latin = rowOf(rows, StringEncoding::ISO8859_1);
    ASSERT_NE(latin, nullptr);
    EXPECT_NE(latin->text(), unsupportedText());
}

} // namespace
