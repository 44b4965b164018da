#include "EditorTestSupport.h"

#include "encoding/PickEncodingOperation.h"

namespace {

using ns::StringEncoding;

// A file of three lines ended by CRLF but for the last, which has no line end, with
// what is typed at its end and in its middle (characters the encoding can hold).
struct RoundTripCase {
    const char* label;
    ns::StringEncoding::Number encoding;
    const char* firstLine;
    const char* typedAtEnd;
    const char* typedInMiddle;
    bool startsWithMark;  // the text begins with U+FEFF, which the encoding writes as its mark

    QString text() const
    {
        const QString mark = startsWithMark ? QString(QChar(0xFEFF)) : QString();
        return mark + QString::fromUtf8(firstLine) + QStringLiteral("\r\nline two, 0123\r\nlast line");
    }
    // Inside "line two", between "line" and " two".
    qsizetype middle() const { return text().indexOf(QStringLiteral(" two")); }
};

void PrintTo(const RoundTripCase& roundTrip, std::ostream* out)
{
    *out << roundTrip.label;
}

class EditorRoundTrip : public EditorTest, public ::testing::WithParamInterface<RoundTripCase> {
protected:
    QByteArray original;
    QString path;

    void SetUp() override
    {
        EditorTest::SetUp();
        original = encoded(GetParam().text(), GetParam().encoding);
        ASSERT_FALSE(original.isEmpty());
        path = writeFile(QStringLiteral("notes.txt"), original);
        // The viewer detects the encoding; where nothing is sure enough, the picker's choice.
        std::optional<EncodeObj> encoding = PickEncodingOperation::checkEncodeForFilePath(path);
        if (!encoding || PickEncodingOperation::getTextWithEncode(encoding, path) != GetParam().text())
            encoding = encodeObjOf(GetParam().encoding);
        open(path, encoding);
        ASSERT_EQ(editor()->editTextView()->text(), GetParam().text());
    }

    // Types at the end, then in the middle; answers the text that should result.
    QString typeAtEndAndInMiddle()
    {
        const RoundTripCase& roundTrip = GetParam();
        const QString atEnd = QString::fromUtf8(roundTrip.typedAtEnd);
        const QString inMiddle = QString::fromUtf8(roundTrip.typedInMiddle);
        placeCaret(roundTrip.text().size());
        type(atEnd);
        placeCaret(roundTrip.middle());
        type(inMiddle);
        QString expected = roundTrip.text() + atEnd;
        expected.insert(roundTrip.middle(), inMiddle);
        EXPECT_EQ(editor()->editTextView()->text(), expected);
        return expected;
    }

    void save()
    {
        tapToolBarItem(TextEditViewController::saveItemTag);
        settleWrites();
    }
};

TEST_P(EditorRoundTrip, SavingWithoutAChangeWritesTheSameBytes)
{
    save();
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(showingAlert(localized("Save Failed")), nullptr);
}

TEST_P(EditorRoundTrip, TypedCharactersAreAddedInTheFilesEncodingAndNothingElseChanges)
{
    const QString expected = typeAtEndAndInMiddle();
    save();
    EXPECT_EQ(readFile(path), encoded(expected, GetParam().encoding));
    EXPECT_EQ(PickEncodingOperation::getTextWithEncode(editor()->encodingMethod(), path), expected)
        << "every line ending stays as it was";
    EXPECT_EQ(editor()->numberOfSavePoints(), 1);
}

TEST_P(EditorRoundTrip, UndoingEveryTypedCharacterAndSavingGivesTheOriginalBytes)
{
    const QString typed = typeAtEndAndInMiddle();
    ASSERT_GT(editor()->currentPoint(), 0);
    while (editor()->currentPoint() > 0)
        undo();
    EXPECT_EQ(editor()->editTextView()->text(), GetParam().text());
    save();
    EXPECT_EQ(readFile(path), original);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EditorRoundTrip,
    ::testing::Values(
        RoundTripCase{"Utf8", StringEncoding::UTF8, "Première ligne", "日é", "ü本", false},
        RoundTripCase{"Utf16LittleEndianMark", StringEncoding::UTF16, "Première ligne", "日é", "ü本", false},
        RoundTripCase{"Utf16BigEndianMark", StringEncoding::UTF16BE, "Première ligne", "日é", "ü本", true},
        RoundTripCase{"ShiftJis", StringEncoding::ShiftJIS, "最初の行です", "日本", "アイ", false},
        RoundTripCase{"Gb18030", StringEncoding::GB18030, "第一行文字", "中é", "文ü", false},
        RoundTripCase{"Windows1251", StringEncoding::Windows1251, "Первая строка", "жЁ", "дй", false}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
