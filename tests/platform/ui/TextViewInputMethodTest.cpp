/*
 * Drives composition and commit through the input method helpers on texts whose lines end in CRLF,
 * CR, U+2028 or U+2029, mixed with NBSP and U+FFFC. Each case names a selection in exact units,
 * what is composed there and what is committed. The tests check that only the commit counts as an
 * edit, that it replaces the selection and leaves the caret after the committed units, and that
 * later key presses still land at the caret.
 */
#include "TextViewTestSupport.h"

#include "support/InputMethodTyping.h"

#include <QPlainTextEdit>

namespace {

// A text whose lines end in breaks and characters Qt's editor reads back otherwise, the
// selection the input method types over, and what it composes and commits there.
struct InputMethodCase {
    const char* name;
    QString text;
    ns::Range selection;
    QString preedit;
    QString commit;

    QString expected() const { return QString(text).replace(selection.location, selection.length, commit); }
    // The composition takes the selection's place at once.
    QString whileComposing() const { return QString(text).remove(selection.location, selection.length); }
};

void PrintTo(const InputMethodCase& inputCase, std::ostream* out)
{
    *out << inputCase.name;
}

const InputMethodCase inputMethodCases[] = {
    {"CrLfLines", QStringLiteral("第一行\r\n二\u00A0行\r\nend"), {2, 0}, QStringLiteral("ni"), QStringLiteral("你好")},
    {"CarriageReturnLines", QStringLiteral("a\u00A0b\rc\uFFFC\rd"), {1, 0}, QStringLiteral("ri"), QStringLiteral("日本")},
    {"LineSeparators", QStringLiteral("x\u2028y\uFFFCz\u2028\u00A0"), {3, 0}, QStringLiteral("han"), QStringLiteral("한")},
    {"ParagraphSeparators", QStringLiteral("one\u2029two\u00A0\u2029"), {7, 0}, QStringLiteral(":)"),
     QStringLiteral("\U0001F600")},
    {"BeforeACrLf", QStringLiteral("\uFFFCsmile\r\nnext\r"), {6, 0}, QStringLiteral("e"), QStringLiteral("\U0001F389")},
    {"OverASelection", QStringLiteral("ab\r\ncd\u00A0\uFFFC\r\nef\r"), {4, 2}, QStringLiteral("zh"), QStringLiteral("中")},
    {"OverASelectionAcrossABreak", QStringLiteral("ab\rcd\u2029ef\r\n"), {1, 3}, QStringLiteral("x"), QStringLiteral("字")},
};

class InputMethodTypingTest : public TextViewTest, public ::testing::WithParamInterface<InputMethodCase> {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        view->becomeFirstResponder();
        view->setText(GetParam().text);
        view->setSelectedRange(GetParam().selection);
        // Zeroed last, so that only what the input method does is counted.
        delegate.changes = 0;
    }
};

TEST_P(InputMethodTypingTest, ACommitAddsOnlyTheCommittedCharacters)
{
    typeThroughInputMethod(view->textWidget(), GetParam().preedit, GetParam().commit);
    EXPECT_EQ(view->text(), GetParam().expected());
    // The one recorded text is the final one, so the preedit reported nothing in between.
    EXPECT_EQ(delegate.textsAtChange, QStringList{GetParam().expected()}) << "one change, at the commit";
    // The caret moves past every committed unit, which is 2 for "\U0001F600".
    const qsizetype caret = GetParam().selection.location + GetParam().commit.size();
    EXPECT_EQ(view->selectedRange(), (ns::Range{caret, 0}));
}

TEST_P(InputMethodTypingTest, PreEditTextIsNoEdit)
{
    composeThroughInputMethod(view->textWidget(), GetParam().preedit);
    // While composing, the selection is gone and the preedit is not yet part of the view's text.
    EXPECT_EQ(view->text(), GetParam().whileComposing());
    EXPECT_EQ(delegate.changes, 0);
}

TEST_P(InputMethodTypingTest, KeysTypedAfterACommitStillLandWhereTheCaretIs)
{
    typeThroughInputMethod(view->textWidget(), GetParam().preedit, GetParam().commit);
    type(QStringLiteral("k"));
    const qsizetype caret = GetParam().selection.location + GetParam().commit.size();
    EXPECT_EQ(view->text(), GetParam().expected().insert(caret, u'k'));
}

INSTANTIATE_TEST_SUITE_P(Lines, InputMethodTypingTest, ::testing::ValuesIn(inputMethodCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
