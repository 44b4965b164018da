/*
 * Checks a phone editor's keyboard accessory bar and the text view around the keyboard. It covers
 * where the bar and its eight keys sit, and how previous, next, head and tail move the caret or
 * selection. It also covers how tab, undo, redo, hiding the keyboard and Enter behave. Two tests
 * built on EditorTest itself cover tail on a long text, and the text view making room for the
 * keyboard and getting its frame back. A parameterized suite calls CharacterBoundary::before and
 * after directly.
 */
#include "EditorTestSupport.h"

#include "editor/CharacterBoundary.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Keyboard.h"

namespace {

using ns::StringEncoding;

// A phone editor on a text with a CRLF, an emoji (a surrogate pair) and an accent made of
// a combining mark, in UTF-8.
class AccessoryKeys : public EditorTest {
protected:
    // UTF-16 indices: a 0, CR 1, LF 2, b 3, emoji 4-5, c 6, e 7, combining mark 8, f 9, for a
    // length of 10.
    const QString text = QStringLiteral("a\r\nb\U0001F600ce\u0301f");

    void SetUp() override
    {
        EditorTest::SetUp();
        open(writeFile(QStringLiteral("keys.txt"), text.toUtf8()), encodeObjOf(StringEncoding::UTF8));
    }

    ns::Range selection() const { return editor()->editTextView()->selectedRange(); }
};

TEST_F(AccessoryKeys, TheBarDocksOnTheKeyboardWithItsKeysInPlace)
{
    ASSERT_TRUE(editor()->editTextView()->isFirstResponder());
    ui::View* bar = editor()->editTextView()->inputAccessoryView();
    ASSERT_NE(bar, nullptr);
    ns::Scheduler::advance(ui::Keyboard::animationDuration);
    // Once the keyboard animation time has passed, the top of the 44-high bar sits at 667 - 216 -
    // 44 = 407.
    EXPECT_EQ(bar->frame(), QRectF(0, 667 - 216 - 44, 375, 44));
    const qint64 tags[] = {TextEditViewController::tabKeyTag,  TextEditViewController::headKeyTag,
                           TextEditViewController::previousKeyTag, TextEditViewController::nextKeyTag,
                           TextEditViewController::tailKeyTag, TextEditViewController::redoKeyTag,
                           TextEditViewController::undoKeyTag, TextEditViewController::hideKeyboardKeyTag};
    // Keys start at x = 5 and are 37 apart; each is 30 wide except the last, the hide-keyboard
    // key, which is 50.
    const qreal xs[] = {5, 42, 79, 116, 153, 190, 227, 264};
    for (int index = 0; index < 8; ++index) {
        ui::View* key = bar->viewWithTag(tags[index]);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->frame(), QRectF(xs[index], 8, index == 7 ? 50 : 30, 30)) << "key " << index;
    }
}

TEST_F(AccessoryKeys, PreviousAndNextStepOverWholeCharacters)
{
    // No stop falls inside a character: from 1, next goes to 3 over the CRLF, from 4 to 6 over the
    // surrogate pair, and from 7 to 9 over e and its mark.
    const qsizetype stops[] = {0, 1, 3, 4, 6, 7, 9, 10};
    placeCaret(0);
    for (qsizetype index = 1; index < qsizetype(std::size(stops)); ++index) {
        tapAccessoryKey(TextEditViewController::nextKeyTag);
        EXPECT_EQ(selection(), (ns::Range{stops[index], 0}));
    }
    tapAccessoryKey(TextEditViewController::nextKeyTag);
    EXPECT_EQ(selection(), (ns::Range{10, 0})) << "the end stays";
    for (qsizetype index = qsizetype(std::size(stops)) - 2; index >= 0; --index) {
        tapAccessoryKey(TextEditViewController::previousKeyTag);
        EXPECT_EQ(selection(), (ns::Range{stops[index], 0}));
    }
    tapAccessoryKey(TextEditViewController::previousKeyTag);
    EXPECT_EQ(selection(), (ns::Range{0, 0}));
}

TEST_F(AccessoryKeys, ASelectionMovesWithBothEndsOnBoundaries)
{
    editor()->editTextView()->setSelectedRange({0, 3});
    tapAccessoryKey(TextEditViewController::nextKeyTag);
    // Both ends step one character, start 0 to 1 and end 3 to 4, so the length stays 3.
    EXPECT_EQ(selection(), (ns::Range{1, 3}));
}

TEST_F(AccessoryKeys, HeadAndTailOfAShortText)
{
    placeCaret(4);
    tapAccessoryKey(TextEditViewController::headKeyTag);
    EXPECT_EQ(selection(), (ns::Range{0, 0}));
    tapAccessoryKey(TextEditViewController::tailKeyTag);
    // The tail move is checked only after a short scheduled delay has passed.
    ns::Scheduler::advance(0.02);
    EXPECT_EQ(selection(), (ns::Range{text.size(), 0}));
}

TEST_F(AccessoryKeys, TabIsTypedAndRecordedButNotRightAfterAnUndo)
{
    placeCaret(1);
    tapAccessoryKey(TextEditViewController::tabKeyTag);
    EXPECT_EQ(editor()->editTextView()->text(), QStringLiteral("a\t\r\nb\U0001F600ce\u0301f"));
    // The tab typed at 1 is recorded, bringing the save points to two and starting an autosave.
    EXPECT_EQ(editor()->numberOfSavePoints(), 2);
    EXPECT_TRUE(editor()->autoSaveStart());
    settleWrites();
    tapAccessoryKey(TextEditViewController::undoKeyTag);
    ns::MainThread::drain();
    EXPECT_EQ(editor()->editTextView()->text(), text);
    tapAccessoryKey(TextEditViewController::tabKeyTag);
    EXPECT_EQ(editor()->numberOfSavePoints(), 2) << "the tab right after the undo is not recorded";
    tapAccessoryKey(TextEditViewController::redoKeyTag);
    ns::MainThread::drain();
    // Redo ends on save point 1.
    EXPECT_EQ(editor()->currentPoint(), 1);
}

TEST_F(AccessoryKeys, HidingTheKeyboardKeepsTheUndoPosition)
{
    placeCaret(text.size());
    type(QStringLiteral("xy"));
    settleWrites();
    tapAccessoryKey(TextEditViewController::hideKeyboardKeyTag);
    EXPECT_FALSE(editor()->editTextView()->isFirstResponder());
    EXPECT_FALSE(ui::Keyboard::isShown());
    editor()->editTextView()->becomeFirstResponder();
    undo();
    // Undo removes only the y, so hiding and reshowing the keyboard kept the undo position between
    // the two letters.
    EXPECT_EQ(editor()->editTextView()->text(), text + QStringLiteral("x"));
}

TEST_F(AccessoryKeys, EnterTypesTheFilesOwnLineBreak)
{
    placeCaret(text.size());
    pressKey(Qt::Key_Return);
    // The file's CRLF is typed, not a lone LF.
    EXPECT_EQ(editor()->editTextView()->text(), text + QStringLiteral("\r\n"));
}

TEST_F(EditorTest, TailOfALongTextScrollsToTheBottomAndSelectsTheLastCharacter)
{
    QString lines;
    // Three hundred CRLF lines, enough that the view has to scroll.
    for (int line = 0; line < 300; ++line)
        lines += QStringLiteral("line %1\r\n").arg(line);
    open(writeFile(QStringLiteral("long.txt"), lines.toUtf8()), encodeObjOf(StringEncoding::UTF8));
    placeCaret(0);
    tapAccessoryKey(TextEditViewController::tailKeyTag);
    ns::Scheduler::advance(1);
    OrvaTextEditView* view = editor()->editTextView();
    // Scrolled to the bottom: the offset equals the content height minus the view height.
    EXPECT_EQ(view->contentOffset().y(), view->contentSize().height() - view->bounds().height());
    EXPECT_EQ(view->selectedRange(), (ns::Range{lines.size() - 2, 2})) << "the whole CRLF, not half of it";
}

// The text view makes room for the keyboard and takes its frame back when it goes.
TEST_F(EditorTest, TheKeyboardShrinksTheTextViewOnceAndItsGoingRestoresIt)
{
    open(writeFile(QStringLiteral("notes.txt"), QByteArray("text")), encodeObjOf(StringEncoding::UTF8));
    OrvaTextEditView* view = editor()->editTextView();
    const QRectF setUp = editor()->savedEditFrame();
    EXPECT_EQ(view->convertRectToView(view->bounds(), nullptr).top(), 64);
    EXPECT_EQ(setUp, QRectF(0, 64, 375, 603));
    ASSERT_TRUE(editor()->keyboardShown());
    const qreal overlap = 216 + 44;
    // The keyboard and bar overlap 216 + 44 = 260, and 5 more is taken, which leaves a height of
    // 603 - 260 - 5 = 338.
    EXPECT_EQ(view->frame(), QRectF(0, 64, 375, 603 - overlap - 5));
    ns::NotificationCenter::defaultCenter().postNotificationName(
        ui::Keyboard::willShowNotification, nullptr,
        {{ui::Keyboard::frameEndUserInfoKey, QRectF(0, 300, 375, 367)}});
    EXPECT_EQ(view->frame().height(), 603 - overlap - 5) << "a second will-show changes nothing";
    view->resignFirstResponder();
    // Resigning first responder hides the keyboard and restores the saved frame.
    EXPECT_EQ(view->frame(), setUp);
    EXPECT_FALSE(editor()->keyboardShown());
}

struct BoundaryCase {
    const char* label;
    QString text;
    qsizetype position;
    qsizetype before;
    qsizetype after;
};

void PrintTo(const BoundaryCase& boundary, std::ostream* out)
{
    *out << boundary.label;
}

class CharacterBoundaryTest : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(CharacterBoundaryTest, StepsOverWholeCharacters)
{
    const BoundaryCase& boundary = GetParam();
    // before returns the start of the whole character before the position, and after returns the
    // end of the whole character after it. A position inside a CRLF or a surrogate pair counts
    // from that character's edges, and both results stay between 0 and the length.
    EXPECT_EQ(CharacterBoundary::before(boundary.text, boundary.position), boundary.before);
    EXPECT_EQ(CharacterBoundary::after(boundary.text, boundary.position), boundary.after);
}

// In InsideCrlf, position 2 lies between the CR and the LF, so before is 1 and after is 3. In
// LoneCr the two CRs are separate characters. FarIntoALongText starts at the end, 502, so before
// skips the whole CRLF back to 500 and after stays at 502.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharacterBoundaryTest,
    ::testing::Values(BoundaryCase{"Plain", QStringLiteral("abc"), 1, 0, 2},
                      BoundaryCase{"AroundCrlf", QStringLiteral("a\r\nb"), 1, 0, 3},
                      BoundaryCase{"InsideCrlf", QStringLiteral("a\r\nb"), 2, 1, 3},
                      BoundaryCase{"LoneCr", QStringLiteral("a\r\rb"), 2, 1, 3},
                      BoundaryCase{"InsidePair", QStringLiteral("x\U0001F600y"), 2, 1, 3},
                      BoundaryCase{"AfterPair", QStringLiteral("x\U0001F600y"), 3, 1, 4},
                      BoundaryCase{"CombiningMark", QStringLiteral("e\u0301x"), 0, 0, 2},
                      BoundaryCase{"Start", QStringLiteral("ab"), 0, 0, 1},
                      BoundaryCase{"End", QStringLiteral("ab"), 2, 1, 2},
                      BoundaryCase{"FarIntoALongText", QString(500, QLatin1Char('a')) + QStringLiteral("\r\n"), 502,
                                   500, 502}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
