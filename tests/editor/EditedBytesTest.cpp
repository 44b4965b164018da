// What an edited save writes: the bytes read for all the text the edit did not touch,
// and a typed or pasted line break in the file's own form.
#include "EditorTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using ns::StringEncoding;

// NEC and IBM duplicates: 87 90 and ED 40 read as characters whose own forms are 81 E0
// and FA 5C; the line breaks are CRLF.
const QByteArray duplicates("\x87\x90 one \xED\x40\r\ntwo \xEE\xF9 \xFA\x54 end");

class EditedBytes : public EditorTest {
protected:
    QString path;

    void openShiftJis(const QByteArray& bytes)
    {
        path = writeFile(QStringLiteral("sjis.txt"), bytes);
        open(path, encodeObjOf(StringEncoding::ShiftJIS));
        ASSERT_EQ(editor()->editTextView()->text(), StringEncoding::decode(bytes, StringEncoding::ShiftJIS));
    }
    void save()
    {
        tapToolBarItem(TextEditViewController::saveItemTag);
        settleWrites();
    }
};

struct SpanCase {
    const char* label;
    qsizetype at;       // where "X" is typed, in the text
    qsizetype byteAt;   // the same place in the bytes
};

class EditedSpanSave : public EditedBytes, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(EditedSpanSave, KeepsTheBytesBeforeAndAfterTheEdit)
{
    openShiftJis(duplicates);
    placeCaret(GetParam().at);
    type(QStringLiteral("X"));
    save();
    const qsizetype at = GetParam().byteAt;
    EXPECT_EQ(readFile(path), duplicates.first(at) + "X" + duplicates.sliced(at));
}

INSTANTIATE_TEST_SUITE_P(Places, EditedSpanSave,
                         ::testing::Values(SpanCase{"AtTheStart", 0, 0}, SpanCase{"InTheMiddle", 6, 7},
                                           SpanCase{"AtTheEnd", 20, 24}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(EditedBytes, AReplacedDuplicateIsTheOnlyOneConverted)
{
    openShiftJis(duplicates);
    editor()->editTextView()->setSelectedRange({6, 1});
    type(QString::fromUtf8("≒"));
    save();
    EXPECT_EQ(readFile(path), QByteArray("\x87\x90 one \x81\xE0\r\ntwo \xEE\xF9 \xFA\x54 end"));
}

TEST_F(EditedBytes, AnUndoneEditWritesTheFileBack)
{
    openShiftJis(duplicates);
    placeCaret(11);
    type(QStringLiteral("XY"));
    while (editor()->currentPoint() > 0)
        undo();
    save();
    EXPECT_EQ(readFile(path), duplicates);
}

// A save after a save keeps what the first wrote, the forms of the file included.
TEST_F(EditedBytes, EditsAfterASaveKeepTheBytesThatSaveWrote)
{
    openShiftJis(duplicates);
    placeCaret(0);
    type(QStringLiteral("A"));
    save();
    placeCaret(21);
    type(QStringLiteral("Z"));
    save();
    EXPECT_EQ(readFile(path), "A" + duplicates + "Z");
}

// Text put between the CR and the LF of a pair, as a replace does.
TEST_F(EditedBytes, AnEditInsideACrlfPairKeepsBothHalves)
{
    openShiftJis(duplicates);
    editor()->editTextView()->replace({8, 0}, QStringLiteral("X"));
    save();
    EXPECT_EQ(readFile(path), duplicates.first(10) + "X" + duplicates.sliced(10));
}

struct BreakCase {
    const char* label;
    QByteArray bytes;
    QByteArray lineBreak;
};

class TypedLineBreak : public EditedBytes, public ::testing::WithParamInterface<BreakCase> {
protected:
    void SetUp() override
    {
        EditedBytes::SetUp();
        openShiftJis(GetParam().bytes);
        placeCaret(3);
    }
    QByteArray withBreaksAt3(const QByteArray& inserted) const
    {
        return GetParam().bytes.first(3) + inserted + GetParam().bytes.sliced(3);
    }
};

TEST_P(TypedLineBreak, ReturnTypesTheFilesLineBreakAndUndoTakesItAway)
{
    pressKey(Qt::Key_Return);
    EXPECT_EQ(editor()->editTextView()->selectedRange(), (ns::Range{3 + GetParam().lineBreak.size(), 0}));
    undo();
    EXPECT_EQ(editor()->editTextView()->text(), StringEncoding::decode(GetParam().bytes, StringEncoding::ShiftJIS));
    placeCaret(3);
    pressKey(Qt::Key_Return);
    type(QStringLiteral("x"));
    save();
    EXPECT_EQ(readFile(path), withBreaksAt3(GetParam().lineBreak + "x"));
}

TEST_P(TypedLineBreak, APastedTextTakesTheFilesLineBreak)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\r\nc\rd"));
    pressKey(Qt::Key_V, Qt::ControlModifier);
    save();
    const QByteArray& lineBreak = GetParam().lineBreak;
    EXPECT_EQ(readFile(path), withBreaksAt3("a" + lineBreak + "b" + lineBreak + "c" + lineBreak + "d"));
}

INSTANTIATE_TEST_SUITE_P(Files, TypedLineBreak,
                         ::testing::Values(BreakCase{"Crlf", QByteArray("one\r\ntwo\n"), QByteArray("\r\n")},
                                           BreakCase{"Lf", QByteArray("one\ntwo\r\n"), QByteArray("\n")},
                                           BreakCase{"Cr", QByteArray("one\rtwo"), QByteArray("\r")},
                                           BreakCase{"NoBreakIsLf", QByteArray("one two"), QByteArray("\n")}),
                         [](const auto& info) { return std::string(info.param.label); });

// Plain ASCII with the marks of HZ in it reads as UTF-8, and an edit changes only itself.
TEST_F(EditedBytes, AShellScriptWithTildesIsEditedAsItself)
{
    const QByteArray script("sed -e \"s/~{ab~}/x/\" file\nrm -f *~\nls ~~ end\n");
    path = writeFile(QStringLiteral("clean.sh.txt"), script);
    open(path);
    ASSERT_TRUE(editor()->encodingMethod());
    EXPECT_EQ(editor()->encodingMethod()->encoding(), StringEncoding::UTF8);
    placeCaret(0);
    type(QStringLiteral("#"));
    save();
    EXPECT_EQ(readFile(path), "#" + script);
}

} // namespace
