// What a save gives back of a file beyond its text: the bytes at its end that did not
// decode, and the file's own byte forms where the text is unchanged.
#include "EditorTestSupport.h"

#include "encoding/PickEncodingOperation.h"

namespace {

using ns::StringEncoding;

struct FidelityCase {
    const char* label;
    QByteArray bytes;
    std::optional<StringEncoding::Number> chosen;  // the picker's choice; else detected
    StringEncoding::Number expectedEncoding;
    QByteArray droppedTail;
    qsizetype middle;  // where a character is typed
};

void PrintTo(const FidelityCase& fidelity, std::ostream* out)
{
    *out << fidelity.label;
}

// An ASCII start makes the file UTF-8 to detection; the Latin-1 "é" at its end does
// not decode and is dropped.
QByteArray latin1EndingInCafe()
{
    return QByteArray(1096, 'a') + QByteArray("caf\xE9");
}

QByteArray gb18030EndingInAnInvalidByte()
{
    return StringEncoding::encode(QString::fromUtf8("第一行文字\r\n第二行"), StringEncoding::GB18030).value()
         + QByteArray("\xFF");
}

// The NEC and IBM duplicates decode to the characters whose own forms are 81 E0, FA 5C
// and 81 CA.
QByteArray shiftJisWithDuplicateForms()
{
    return QByteArray("\x87\x90 \xED\x40 \xEE\xF9 \xFA\x54 end");
}

class FileFidelity : public EditorTest, public ::testing::WithParamInterface<FidelityCase> {
protected:
    QString path;

    void SetUp() override
    {
        EditorTest::SetUp();
        path = writeFile(QStringLiteral("kept.txt"), GetParam().bytes);
        const std::optional<EncodeObj> encoding =
            GetParam().chosen ? std::optional<EncodeObj>(encodeObjOf(*GetParam().chosen)) : std::nullopt;
        open(path, encoding);
        ASSERT_TRUE(editor()->encodingMethod());
        ASSERT_EQ(GetParam().expectedEncoding, editor()->encodingMethod()->encoding());
    }

    void save()
    {
        tapToolBarItem(TextEditViewController::saveItemTag);
        settleWrites();
    }
};

TEST_P(FileFidelity, SavingWithoutAChangeWritesTheFileAsItWasRead)
{
    save();
    EXPECT_EQ(GetParam().bytes, readFile(path));
    EXPECT_EQ(showingAlert(localized("Save Failed")), nullptr);
}

TEST_P(FileFidelity, AfterAnEditOnlyTheEditIsConvertedAndTheDroppedTailStays)
{
    const QString loaded = editor()->editTextView()->text();
    placeCaret(GetParam().middle);
    type(QStringLiteral("X"));
    ASSERT_EQ(QLatin1Char('X'), editor()->editTextView()->text().at(GetParam().middle));
    save();
    const qsizetype at = encoded(loaded.first(GetParam().middle), GetParam().expectedEncoding).size();
    EXPECT_EQ(GetParam().bytes.first(at) + "X" + GetParam().bytes.sliced(at), readFile(path));
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileFidelity,
    ::testing::Values(FidelityCase{"Latin1DetectedAsUtf8", latin1EndingInCafe(), std::nullopt, StringEncoding::UTF8,
                                   QByteArray("\xE9"), 500},
                      FidelityCase{"Gb18030WithAnInvalidLastByte", gb18030EndingInAnInvalidByte(),
                                   StringEncoding::GB18030, StringEncoding::GB18030, QByteArray("\xFF"), 3},
                      FidelityCase{"ShiftJisDuplicateForms", shiftJisWithDuplicateForms(), StringEncoding::ShiftJIS,
                                   StringEncoding::ShiftJIS, QByteArray(), 2}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
