/*
 * Types an input-method composition into files saved in UTF-8, Shift JIS, UTF-16 and GB18030,
 * whose lines end in several kinds of break. Each case opens its encoded file, focuses the text
 * view and selects its range, and the commit then replaces that range. One test saves and compares
 * the file's bytes with the original plus only the commit. The other checks that the commit adds
 * one snapshot and that a single undo restores the text.
 */
#include "EditorTestSupport.h"

#include "support/InputMethodTyping.h"

#include <QPlainTextEdit>

namespace {

using ns::StringEncoding;

// A file whose lines end in every kind of break, what an input method composes and
// commits in it, and the selection the commit replaces.
struct InputMethodFileCase {
    const char* label;
    ns::StringEncoding::Number encoding;
    const char* text;
    ns::Range selection;
    const char* preedit;
    const char* commit;

    QString original() const { return QString::fromUtf8(text); }
    QString expected() const
    {
        // The commit replaces the selected UTF-16 range; in the GB18030 case, {4, 3} covers the
        // two characters after the CRLF and the CR that follows them, so 中文 comes right after the
        // CRLF and is followed by 戊.
        return original().replace(selection.location, selection.length, QString::fromUtf8(commit));
    }
};

void PrintTo(const InputMethodFileCase& fileCase, std::ostream* out)
{
    *out << fileCase.label;
}

class InputMethodSave : public EditorTest, public ::testing::WithParamInterface<InputMethodFileCase> {
protected:
    QString path;

    void SetUp() override
    {
        EditorTest::SetUp();
        // The case stops early if the encoding yields no bytes, since writing and comparing empty
        // files would prove nothing.
        const QByteArray bytes = encoded(GetParam().original(), GetParam().encoding);
        ASSERT_FALSE(bytes.isEmpty());
        path = writeFile(QStringLiteral("typed.txt"), bytes);
        open(path, encodeObjOf(GetParam().encoding));
        // The decoded text must equal the original, so the later checks measure only what the
        // commit changed.
        ASSERT_EQ(editor()->editTextView()->text(), GetParam().original());
        editor()->editTextView()->becomeFirstResponder();
        editor()->editTextView()->setSelectedRange(GetParam().selection);
    }

    void typeTheCommit()
    {
        typeThroughInputMethod(editor()->editTextView()->textWidget(), QString::fromUtf8(GetParam().preedit),
                               QString::fromUtf8(GetParam().commit));
        // Lets queued main-thread work from the commit finish before anything is checked.
        ns::MainThread::drain();
    }
};

TEST_P(InputMethodSave, SaveGivesTheOriginalBytesWithOnlyTheCommitAdded)
{
    typeTheCommit();
    tapToolBarItem(TextEditViewController::saveItemTag);
    settleWrites();
    // The whole file is compared byte for byte, so any rewritten line break or replaced character
    // elsewhere in the text would show.
    EXPECT_EQ(readFile(path), encoded(GetParam().expected(), GetParam().encoding));
}

TEST_P(InputMethodSave, OneCommitTakesOneSnapshotAndUndoGivesTheOriginalBack)
{
    const qint64 before = editor()->numberOfSavePoints();
    typeTheCommit();
    // Composing the preedit and committing it together must add exactly one save point, not one
    // for each step.
    EXPECT_EQ(editor()->numberOfSavePoints(), before + 1);
    undo();
    EXPECT_EQ(editor()->editTextView()->text(), GetParam().original());
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputMethodSave,
    ::testing::Values(
        InputMethodFileCase{"Utf8CrLf", StringEncoding::UTF8, "first\u00A0line\r\nsecond\uFFFC\r\n", {3, 0}, "ni",
                            "你好"},
        InputMethodFileCase{"ShiftJisCarriageReturns", StringEncoding::ShiftJIS, "日本\r語\u3000\rです", {4, 0},
                            "ka", "漢字"},
        InputMethodFileCase{"Utf16Separators", StringEncoding::UTF16, "a\u2028b\u00A0\u2029c\uFFFC\u2029", {5, 0},
                            ":)", "\U0001F600"},
        InputMethodFileCase{"Gb18030OverASelection", StringEncoding::GB18030, "甲乙\r\n丙丁\r戊\u00A0\r\n", {4, 3},
                            "zh", "中文"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
