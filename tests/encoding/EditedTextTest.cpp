// What an edited text is written as: the bytes read for all that the edit did not touch,
// found in texts long enough to be converted in several pieces, and the edited text kept
// apart from what the editor goes on editing.
#include "EncodingTestSupport.h"
#include "encoding/EditedText.h"
#include "encoding/PickEncodingOperation.h"

namespace {

using ns::StringEncoding;

// Lines of mixed scripts that every encoding here holds, about `units` long: far more
// than the pieces the ends are converted in.
QString longText(qsizetype units)
{
    const QString line = QString::fromUtf8("функция, 日本語, a line of its own.\n");
    QString text;
    while (text.size() < units)
        text += line;
    return text;
}

// NEC and IBM duplicates: 87 90 and ED 40 read as characters whose own forms are 81 E0
// and FA 5C.
const QByteArray duplicates("\x87\x90 one \xED\x40\n");

struct EditCase {
    const char* label;
    StringEncoding::Number encoding;
    QByteArray before;  // the bytes read before the long text
    QByteArray after;   // and after it
    QString typedAtStart;
    QString typedAtEnd;
    QByteArray droppedTail;  // bytes at the end that do not decode
    bool convertedWhole;     // else the bytes read stay around the typed text's own
};

// The typed text's own bytes, without the mark the encoder puts in front.
QByteArray typedBytes(const QString& text, StringEncoding::Number encoding)
{
    const QByteArray bytes = encoded(text, encoding);
    return bytes.sliced(text.isEmpty() ? bytes.size() : StringEncoding::byteOrderMark(encoding).size());
}

std::ostream& operator<<(std::ostream& out, const EditCase& edit)
{
    return out << edit.label;
}

class EditedTextBytes : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditedTextBytes, KeepTheBytesReadAroundWhatChanged)
{
    const EditCase& edit = GetParam();
    const QString middle = longText(100 * 1000);
    const QByteArray middleBytes = encoded(middle, edit.encoding);
    ASSERT_FALSE(middleBytes.isEmpty());
    const QByteArray read = edit.before + middleBytes + edit.after + edit.droppedTail;
    const std::optional<DecodedFile> loaded = PickEncodingOperation::decodeBytes(encodeObjOf(edit.encoding), read);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->droppedTail, edit.droppedTail);
    const QString text = edit.typedAtStart + loaded->text + edit.typedAtEnd;

    const EditedText edited(*loaded, text);
    EXPECT_EQ(edited.text(), text);
    const std::optional<ns::BytePieces> bytes = edited.textBytes();
    ASSERT_TRUE(bytes);
    const QByteArray expected = edit.convertedWhole
                                    ? encoded(text, edit.encoding)
                                    : typedBytes(edit.typedAtStart, edit.encoding) + edit.before + middleBytes + edit.after
                                          + typedBytes(edit.typedAtEnd, edit.encoding);
    EXPECT_TRUE(bytes->toByteArray() == expected);
    EXPECT_EQ(StringEncoding::decode(expected, edit.encoding), text) << "the bytes read as the text";
    EXPECT_TRUE(edited.fileBytes()->toByteArray() == expected + edit.droppedTail);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditedTextBytes,
    ::testing::Values(
        EditCase{"Unchanged", StringEncoding::UTF8, "start\n", "end\n", {}, {}, {}, false},
        EditCase{"TypedAtTheEnd", StringEncoding::UTF8, "", "", {}, QStringLiteral("abc"), {}, false},
        EditCase{"TypedAtTheStart", StringEncoding::UTF8, "", "", QString::fromUtf8("é"), {}, {}, false},
        EditCase{"UndecodableTailStaysAfterTheText", StringEncoding::UTF8, "", "end", {}, QStringLiteral("!"),
                 QByteArray("\xE6\x95"), false},
        EditCase{"Utf8KeepsItsMarkAsText", StringEncoding::UTF8, QByteArray("\xEF\xBB\xBF"), "", {},
                 QStringLiteral("z"), {}, false},
        EditCase{"Utf16KeepsItsMark", StringEncoding::UTF16, QByteArray("\xFF\xFE", 2), "", {}, QStringLiteral("z"),
                 {}, false},
        EditCase{"DuplicateFormsBeforeTheEditStay", StringEncoding::ShiftJIS, duplicates, duplicates, {},
                 QStringLiteral("z"), {}, false},
        EditCase{"DuplicateFormsAfterTheEditStay", StringEncoding::ShiftJIS, duplicates, duplicates,
                 QStringLiteral("z"), {}, {}, false},
        EditCase{"AShiftedEncodingIsConvertedWhole", StringEncoding::ISO2022JP, "", "", QStringLiteral("a"), {}, {},
                 true}),
    [](const auto& info) { return std::string(info.param.label); });

// The typed characters' own bytes sit where they were typed.
TEST(EditedTextTyped, TheTypedTextIsConvertedInPlace)
{
    const QString middle = longText(100 * 1000);
    const QByteArray read = encoded(middle, StringEncoding::UTF8);
    const DecodedFile loaded = *PickEncodingOperation::decodeBytes(encodeObjOf(StringEncoding::UTF8), read);
    const qsizetype at = middle.indexOf(QLatin1Char('\n'), 50 * 1000) + 1;
    QString text = loaded.text;
    text.replace(at, 3, QString::fromUtf8("日本"));
    const QByteArray expected =
        encoded(middle.first(at), StringEncoding::UTF8) + "\xE6\x97\xA5\xE6\x9C\xAC" + read.sliced(encoded(middle.first(at + 3), StringEncoding::UTF8).size());
    EXPECT_TRUE(EditedText(loaded, text).textBytes()->toByteArray() == expected);
}

// Bytes said to be read for a text that they do not read as are never kept: the text is
// converted whole instead.
TEST(EditedTextTyped, BytesThatDoNotReadAsTheLoadedTextAreNotKept)
{
    const QString loadedText = longText(100 * 1000);
    QByteArray otherBytes = encoded(loadedText, StringEncoding::UTF8);
    otherBytes[otherBytes.size() / 2] = otherBytes[otherBytes.size() / 2] == 'a' ? 'b' : 'a';
    const DecodedFile loaded{loadedText, encodeObjOf(StringEncoding::UTF8), QByteArray(), otherBytes};
    const QString text = loadedText + QStringLiteral("z");
    EXPECT_TRUE(EditedText(loaded, text).textBytes()->toByteArray() == encoded(text, StringEncoding::UTF8));
}

struct PageCase {
    const char* label;
    StringEncoding::Number encoding;
};

std::ostream& operator<<(std::ostream& out, const PageCase& page)
{
    return out << page.label;
}

class EditedTextInAPage : public ::testing::TestWithParam<PageCase> {};

// Lines of Cyrillic and Latin letters, as long as `longText`, which every page here holds.
QString cyrillicText(qsizetype units)
{
    return QString::fromUtf8("Съешь же ещё этих мягких булок, a line of its own.\n").repeated(int(units / 50) + 1);
}

// In a page of one byte a character the bytes read stay around the typed text; bytes
// said to be read for a text they do not read as are not kept.
TEST_P(EditedTextInAPage, KeepsTheBytesReadThatReadAsTheText)
{
    const StringEncoding::Number encoding = GetParam().encoding;
    const QString middle = cyrillicText(100 * 1000);
    const QByteArray read = encoded(middle, encoding);
    ASSERT_EQ(read.size(), middle.size());
    const DecodedFile loaded = *PickEncodingOperation::decodeBytes(encodeObjOf(encoding), read);
    const qsizetype at = middle.indexOf(QLatin1Char('\n'), 50 * 1000) + 1;
    QString text = loaded.text;
    text.insert(at, QString::fromUtf8("ёж"));
    EXPECT_TRUE(EditedText(loaded, text).textBytes()->toByteArray()
                == read.first(at) + encoded(QString::fromUtf8("ёж"), encoding) + read.sliced(at));

    QByteArray otherBytes = read;
    otherBytes[10] = otherBytes[10] == 'a' ? 'b' : 'a';
    otherBytes[read.size() - 10] = otherBytes[read.size() - 10] == 'a' ? 'b' : 'a';
    const DecodedFile misread{loaded.text, loaded.encoding, QByteArray(), otherBytes};
    EXPECT_TRUE(EditedText(misread, text).textBytes()->toByteArray() == encoded(text, encoding));
}

INSTANTIATE_TEST_SUITE_P(Pages, EditedTextInAPage,
                         ::testing::Values(PageCase{"Windows1251", StringEncoding::Windows1251},
                                           PageCase{"KOI8R", StringEncoding::KOI8R},
                                           PageCase{"ISO8859_5", StringEncoding::ISO8859_5}),
                         [](const auto& info) { return std::string(info.param.label); });

struct HoldingCase {
    const char* label;
    qsizetype typed;  // units typed at the start of a text of a thousand
    bool sharesTheText;
};

std::ostream& operator<<(std::ostream& out, const HoldingCase& holding)
{
    return out << holding.label;
}

class EditedTextHolding : public ::testing::TestWithParam<HoldingCase> {};

// A small edit is held apart from the edited text, so that editing on copies nothing;
// one that changes most of the text shares it rather than copying most of it.
TEST_P(EditedTextHolding, KeepsTheEditedTextUnsharedUnlessMostOfItChanged)
{
    const DecodedFile loaded =
        *PickEncodingOperation::decodeBytes(encodeObjOf(StringEncoding::UTF8), encoded(longText(1000), StringEncoding::UTF8));
    QString text = loaded.text;
    text.prepend(QString(GetParam().typed, QLatin1Char('x')));
    ASSERT_TRUE(text.isDetached());
    const EditedText edited(loaded, text);
    EXPECT_EQ(!text.isDetached(), GetParam().sharesTheText);
    EXPECT_EQ(edited.text(), text);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedTextHolding,
                         ::testing::Values(HoldingCase{"AWord", 4, false}, HoldingCase{"MostOfTheText", 3000, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Without a file read, the text is converted whole, in the encoding given.
TEST(EditedTextOfNoFile, IsTheTextConvertedOrNothing)
{
    EXPECT_EQ(EditedText(QString::fromUtf8("été"), encodeObjOf(StringEncoding::ISO8859_1)).textBytes()->toByteArray(),
              QByteArray("\xE9t\xE9"));
    EXPECT_FALSE(EditedText(QString::fromUtf8("€"), encodeObjOf(StringEncoding::ISO8859_1)).textBytes());
    EXPECT_FALSE(EditedText(QStringLiteral("a"), std::nullopt).textBytes());
}

} // namespace
