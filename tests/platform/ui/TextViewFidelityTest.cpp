/*
 * Checks that a text view keeps its text unit for unit across a table of awkward texts: mixed line
 * breaks, U+2028 and U+2029, byte order marks, surrogate pairs, lone surrogates, NUL and
 * noncharacters. shownLines, isCaretPosition and previousCaretPosition work out the expected line
 * count and caret stops without using the view, and each parameterized test compares the view
 * against them. startAt resets the text, caret and change counter before each probe, so every
 * count it checks belongs to one edit. Further tests check ExactText's widget form and edits on a
 * CRLF text, where exact positions and widget positions differ.
 */
#include "TextViewTestSupport.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/ExactText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// One test text: the name labels the gtest instance, and the text holds the exact UTF-16 units the
// view must keep.
struct ExactTextCase {
    const char* name;
    QString text;
};

// gtest prints a parameter through PrintTo, so failures show the case's name rather than its raw
// units.
void PrintTo(const ExactTextCase& textCase, std::ostream* out)
{
    *out << textCase.name;
}

// Builds the string unit by unit so that lone surrogates and NUL go in as they are, since a
// Unicode literal cannot hold a lone surrogate and NUL would end a C string.
QString withUnits(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

// Each entry becomes one instance of every ExactTextTest test, named after its first field.
const ExactTextCase exactTexts[] = {
    {"Empty", QString()},
    {"LineFeeds", QStringLiteral("one\ntwo\nthree\n")},
    {"CrLf", QStringLiteral("one\r\ntwo\r\nthree\r\n")},
    {"CarriageReturns", QStringLiteral("one\rtwo\rthree")},
    {"Mixed", QStringLiteral("a\r\nb\nc\rd\r\r\n\n\re\n\r")},
    {"NoFinalNewline", QStringLiteral("first\nlast line")},
    {"NoBreakSpaces", QStringLiteral("a\u00A0b\u00A0")},
    {"LineSeparator", QStringLiteral("a\u2028b\u2028")},
    {"LineSeparatorsBesideJoinedLines", QStringLiteral("a\u2028b\nc\u2028\nd\n\u2028")},
    {"ParagraphSeparator", QStringLiteral("a\u2029b\u2029")},
    {"ByteOrderMark", QStringLiteral("\uFEFFtext\uFEFF")},
    {"Tabs", QStringLiteral("\tindent\t\tx\t")},
    {"SurrogatePairs", QStringLiteral("emoji \U0001F600 and \U0001D11E!")},
    {"LoneSurrogates", withUnits({0xD800, u'a', 0xDC00, u'b', 0xDBFF})},
    {"Nul", withUnits({u'a', 0, u'b', 0})},
    {"QtStructureMarks", withUnits({u'x', 0xFDD0, u'y', 0xFDD1, 0xFFFC})},
};

// The lines a reader sees: LF, CR, CRLF and U+2029 each end one.
int shownLines(const QString& text)
{
    // Starts at one because even an empty text shows one line, and each break adds one. For
    // "one\r\ntwo\r\nthree\r\n" only the three LFs count, giving 4.
    int lines = 1;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text.at(at);
        if (unit == u'\n' || unit == QChar(0x2029) || (unit == u'\r' && !text.mid(at + 1).startsWith(u'\n')))
            ++lines;
    }
    return lines;
}

// Where a caret can stand: not inside a CRLF nor inside a surrogate pair.
bool isCaretPosition(const QString& text, qsizetype position)
{
    // Both ends of the text and anything outside them count as caret stops, and returning early
    // keeps text.at within range.
    if (position <= 0 || position >= text.size())
        return true;
    const QChar before = text.at(position - 1);
    const QChar after = text.at(position);
    // In "a\r\nb", position 2 lies between CR and LF and is rejected, while positions 1 and 3 are
    // accepted.
    return !(before == u'\r' && after == u'\n') && !(before.isHighSurrogate() && after.isLowSurrogate());
}

// Steps back at least one unit, then keeps going past stops inside a pair. In "ab\r\n", starting
// from 4 it rejects 3 and returns 2, so one backspace spans the whole CRLF. Callers pass a
// position of at least 1.
qsizetype previousCaretPosition(const QString& text, qsizetype position)
{
    do
        --position;
    while (!isCaretPosition(text, position));
    return position;
}

class ExactTextTest : public TextViewTest, public ::testing::WithParamInterface<ExactTextCase> {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        // Keys reach the view only while it is first responder, as KeyboardTest checks.
        view->becomeFirstResponder();
    }

    // The text set afresh, caret at the position, nothing reported yet.
    void startAt(qsizetype position)
    {
        // The text is set afresh on every probe so that a loop's earlier edits never carry into
        // the next one.
        view->setText(GetParam().text);
        view->setSelectedRange({position, 0});
        // Zeroed after setText and setSelectedRange, so anything those report is left out of the
        // count.
        delegate.changes = 0;
    }
};

TEST_P(ExactTextTest, SetTextReadsBackUnchanged)
{
    const QString& text = GetParam().text;
    view->setText(text);
    EXPECT_EQ(view->text(), text);
    EXPECT_EQ(view->attributedText().string(), text);
    // After setText the caret is expected at the end, for example at 14 for "one\ntwo\nthree\n".
    EXPECT_EQ(view->selectedRange(), (ns::Range{text.size(), 0}));
    // Compares the view's own line count with the independent count from shownLines.
    EXPECT_EQ(widgetLines(*view), shownLines(text));
    EXPECT_EQ(delegate.changes, 0);
}

TEST_P(ExactTextTest, WalkingTheCaretThroughTheTextChangesNothing)
{
    const QString& text = GetParam().text;
    startAt(0);
    // Makes one press more than there are units. A press may cross two units of a CRLF or
    // surrogate pair, so this is always enough, and the expectation requires extra presses at the
    // end to leave the selection as it is.
    for (int step = 0; step <= text.size(); ++step)
        press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view->selectedRange(), (ns::Range{0, text.size()}));
    // Ctrl+Home collapses the selection, and the text must come out unchanged with no change
    // reported.
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->text(), text);
    EXPECT_EQ(delegate.changes, 0);
}

TEST_P(ExactTextTest, TypingAtEachCaretPositionInsertsThere)
{
    const QString& text = GetParam().text;
    // Includes the end position and skips positions inside a CRLF or surrogate pair, where no
    // caret can stand.
    for (qsizetype position = 0; position <= text.size(); ++position) {
        if (!isCaretPosition(text, position))
            continue;
        startAt(position);
        // If the edit wrote into storage that this implicitly shared QString still uses, held
        // would change along with it.
        const QString held = view->text();  // as an undo snapshot holds it
        type(QStringLiteral("Z"));
        EXPECT_EQ(view->text(), QString(text).insert(position, u'Z')) << "at " << position;
        EXPECT_EQ(held, text) << "a copy taken before the edit keeps the text, at " << position;
        EXPECT_EQ(view->selectedRange(), (ns::Range{position + 1, 0})) << "at " << position;
        // Exactly one change is expected per typed character.
        EXPECT_EQ(delegate.changes, 1) << "at " << position;
    }
}

TEST_P(ExactTextTest, BackspaceAtEachCaretPositionRemovesTheCharacterBefore)
{
    const QString& text = GetParam().text;
    // Starts at 1 because there is nothing before position 0 to erase.
    for (qsizetype position = 1; position <= text.size(); ++position) {
        if (!isCaretPosition(text, position))
            continue;
        // In "one\r\ntwo" at position 5 this gives 3, so the expected text loses both units of the
        // CRLF. A lone surrogate is never paired with its neighbour, so it goes on its own.
        const qsizetype before = previousCaretPosition(text, position);
        startAt(position);
        const QString held = view->text();
        press(Qt::Key_Backspace);
        EXPECT_EQ(view->text(), QString(text).remove(before, position - before)) << "at " << position;
        EXPECT_EQ(held, text) << "at " << position;
        EXPECT_EQ(view->selectedRange(), (ns::Range{before, 0})) << "at " << position;
        EXPECT_EQ(delegate.changes, 1) << "at " << position;
    }
}

TEST_P(ExactTextTest, TypingThenErasingGivesTheTextBack)
{
    const QString& text = GetParam().text;
    startAt(text.size());
    type(QStringLiteral("xy"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(view->text(), text);
    // Two typed characters and two backspaces give four changes.
    EXPECT_EQ(delegate.changes, 4);
}

TEST_P(ExactTextTest, CopyingTheWholeTextCopiesItExactly)
{
    const QString& text = GetParam().text;
    // An empty text gives an empty selection, which has nothing to copy.
    if (text.isEmpty())
        GTEST_SKIP() << "nothing to copy";
    startAt(0);
    view->setSelectedRange({0, text.size()});
    press(Qt::Key_C, Qt::ControlModifier);
    // The clipboard must hold the same units, NUL and lone surrogates included.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_P(ExactTextTest, PastingKeepsThePastedCharacters)
{
    const QString& text = GetParam().text;
    if (text.isEmpty())
        GTEST_SKIP() << "nothing to paste";
    // Called only for its reset of delegate.changes. The setText and setSelectedRange that follow
    // are expected to report nothing, so the count of 1 belongs to the paste alone.
    startAt(0);
    QGuiApplication::clipboard()->setText(text);
    view->setText(QStringLiteral("[]"));
    // The brackets mark both edges, so a break at the start or end of the pasted text that is
    // dropped or moved shows up in the result.
    view->setSelectedRange({1, 0});
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->text(), QStringLiteral("[") + text + QStringLiteral("]"));
    EXPECT_EQ(view->selectedRange(), (ns::Range{1 + text.size(), 0}));
    EXPECT_EQ(delegate.changes, 1);
}

// gtest test names allow only letters, digits and underscores, which is why the case names use
// letters only.
INSTANTIATE_TEST_SUITE_P(Texts, ExactTextTest, ::testing::ValuesIn(exactTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A large text whose form is itself must not be copied to make its form.
TEST(WidgetForm, OfAWholeTextThatItLeavesAsItIsSharesTheText)
{
    const QString plain = QStringLiteral("one\ntwo \U0001F600\n");
    const QString line = QStringLiteral("two \U0001F600");
    // Comparing data pointers checks that the form uses the same buffer, meaning no copy was made.
    // The line has no break to change.
    EXPECT_EQ(ui::ExactText(line).widgetForm().constData(), line.constData());
    // The static form of a text with only LF breaks is expected to be that text's own buffer.
    EXPECT_EQ(ui::ExactText::widgetForm(plain).constData(), plain.constData());
    const ui::ExactText exact(plain);
    // The form of the range starting at 0 with length 3 is the first three units.
    EXPECT_EQ(exact.widgetForm(0, 3), QStringLiteral("one"));
    // The member form turns the first LF into U+2028, joining the short lines into one block, and
    // keeps the final LF.
    EXPECT_EQ(exact.widgetForm(), QStringLiteral("one\u2028two \U0001F600\n")) << "short lines share a block";

    const QString crlf = QStringLiteral("one\r\ntwo");
    // The CRLF becomes a single LF, so "one\r\ntwo" goes from 8 units to 7 and every position
    // after the break is one lower in the widget.
    EXPECT_EQ(ui::ExactText(crlf).widgetForm(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(crlf, QStringLiteral("one\r\ntwo")) << "the text itself is left alone";
}

// Edits of a text with CRLF line breaks, where exact and widget positions part.
class LineBreakEditTest : public TextViewTest {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        view->becomeFirstResponder();
        // The CRLFs sit at positions 3–4 and 8–9, in 15 units in all.
        view->setText(QStringLiteral("one\r\ntwo\r\nthree"));
    }

    // The count of blocks in the widget's document: each break that ends a block adds one.
    int widgetBlocks() const { return view->textWidget()->document()->blockCount(); }
};

TEST_F(LineBreakEditTest, EnterTypesALineFeedWithOrWithoutShift)
{
    // Position 3 is just before the first CRLF. After the inserted LF the second CRLF moves from 8
    // to 9, so the next caret again stands just before it.
    view->setSelectedRange({3, 0});
    press(Qt::Key_Return);
    view->setSelectedRange({9, 0});
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(view->text(), QStringLiteral("one\n\r\ntwo\n\r\nthree"));
    // "one", "", "two", "" and "three": each inserted LF and each CRLF ends one block.
    EXPECT_EQ(widgetBlocks(), 5);
    // textsAtChange records the whole text at each reported change, one entry per Enter.
    EXPECT_EQ(delegate.textsAtChange,
              (QStringList{QStringLiteral("one\n\r\ntwo\r\nthree"), QStringLiteral("one\n\r\ntwo\n\r\nthree")}));
}

TEST_F(LineBreakEditTest, TypingOverASelectionAcrossBreaksReplacesItsExactUnits)
{
    view->setSelectedRange({2, 7});  // ends inside the second CRLF: taken to its end
    // The range 2..9 ends between CR and LF, so it grows by one to cover the whole pair.
    EXPECT_EQ(view->selectedRange(), (ns::Range{2, 8}));
    type(QStringLiteral("X"));
    // Removing "e\r\ntwo\r\n" leaves "on" and "three", with X between them.
    EXPECT_EQ(view->text(), QStringLiteral("onXthree"));
    EXPECT_EQ(delegate.changes, 1);
}

TEST_F(LineBreakEditTest, CuttingCopiesAndRemovesTheExactUnits)
{
    // The range covers the first CRLF and "two": five exact units, even though the widget shows
    // only four.
    view->setSelectedRange({3, 5});
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\r\ntwo"));
    EXPECT_EQ(view->text(), QStringLiteral("one\r\nthree"));
    EXPECT_EQ(delegate.changes, 1);
}

TEST_F(LineBreakEditTest, ALineFeedTypedAfterACarriageReturnStaysATypedBreak)
{
    view->setText(QStringLiteral("a\r"));
    press(Qt::Key_Return);
    type(QStringLiteral("x"));
    // The typed LF follows the earlier CR in the units, yet the view keeps the two breaks apart.
    EXPECT_EQ(view->text(), QStringLiteral("a\r\nx"));
    // "a", an empty line and "x".
    EXPECT_EQ(widgetBlocks(), 3);  // shown as typed: two breaks
    view->setSelectedRange({1, 0});
    // Position 1 is just before the CR, so the b must land there and not be shifted by the break
    // the widget shows.
    type(QStringLiteral("b"));
    EXPECT_EQ(view->text(), QStringLiteral("ab\r\nx"));
}

TEST_F(LineBreakEditTest, ReplacingByCodeJoinsABreakFormedAtTheEdge)
{
    view->setText(QStringLiteral("a\rb"));
    // Replacing "b" with "\nc" puts an LF straight after the CR, and an edit made by code joins
    // them into a single CRLF.
    view->replace({2, 1}, QStringLiteral("\nc"));
    EXPECT_EQ(view->text(), QStringLiteral("a\r\nc"));
    // "a" and "c" on two lines, because the CR and LF now end one line together.
    EXPECT_EQ(widgetBlocks(), 2);
    view->setSelectedRange({4, 0});
    type(QStringLiteral("!"));
    EXPECT_EQ(view->text(), QStringLiteral("a\r\nc!"));
}

TEST_F(LineBreakEditTest, ReplacingHalfABreakByCodeSplitsIt)
{
    // Replaces the LF of the first CRLF, leaving a lone CR that ends "one" by itself.
    view->replace({4, 1}, QStringLiteral("-"));
    EXPECT_EQ(view->text(), QStringLiteral("one\r-two\r\nthree"));
    // "one", "-two" and "three".
    EXPECT_EQ(widgetBlocks(), 3);
    // Position 5 is just after the "-", so typing there checks the map after the split.
    view->setSelectedRange({5, 0});
    type(QStringLiteral("+"));
    EXPECT_EQ(view->text(), QStringLiteral("one\r-+two\r\nthree"));
}

TEST_F(LineBreakEditTest, CodeEditsReportNothing)
{
    view->setText(QStringLiteral("a\r\nb"));
    // Turns "a\r\nb" into "a b", three units long, so the caret set next stands at the end.
    view->replace({1, 2}, QStringLiteral(" "));
    view->setSelectedRange({3, 0});
    // Zeroed after setSelectedRange, so only the insertText and setAttributedText calls that
    // follow are counted.
    delegate.selectionChanges = 0;
    view->insertText(QStringLiteral("\t"));
    view->setAttributedText(ui::AttributedString(QStringLiteral("x\ry")));
    EXPECT_EQ(delegate.changes, 0);
    EXPECT_EQ(delegate.selectionChanges, 0);
    EXPECT_EQ(view->text(), QStringLiteral("x\ry"));
}

TEST_F(LineBreakEditTest, InsertTextPutsTheTextInPlaceOfTheSelection)
{
    // Covers exactly the first CRLF, which the tab then replaces.
    view->setSelectedRange({3, 2});
    view->insertText(QStringLiteral("\t"));
    EXPECT_EQ(view->text(), QStringLiteral("one\ttwo\r\nthree"));
    // The caret ends up just after the inserted text.
    EXPECT_EQ(view->selectedRange(), (ns::Range{4, 0}));
    type(QStringLiteral("!"));
    EXPECT_EQ(view->text(), QStringLiteral("one\t!two\r\nthree"));
}

} // namespace
