/*
 * Checks that the text view's own scroll model, made of content offset, insets, content size,
 * scroll indicator, animated offsets, wheel and caret-driven scrolling, agrees with where Qt draws
 * the lines, and that selections and undo keys are counted in exact units. ScrollTest fills the
 * view with 200 numbered CRLF lines and measures the line pitch once; the offset, indicator and
 * selection fixtures build on that. SelectionTest and UndoKeyTest set up their own text and
 * actions on top of the plain fixture.
 */
#include "TextViewTestSupport.h"

#include "platform/foundation/Scheduler.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

// A view of 200 CRLF-ended lines, wider than a line, shorter than the text.
class ScrollTest : public TextViewTest {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        view->setText(numberedLines(200, QStringLiteral("\r\n")));
        // Measured after the text is set, since caret rectangles depend on the laid-out lines.
        pitch = firstLinePitch();
    }

    // Where Qt draws the start of the line, in the text view's own coordinates less the
    // content offset (that is, on the view's face).
    QPointF drawnLineStart(int line) const
    {
        QPlainTextEdit* edit = view->textWidget();
        QTextCursor cursor(edit->document()->findBlockByNumber(line));
        // cursorRect is in viewport coordinates; mapping to the view gives the face position, to
        // compare with a caret rectangle less the offset.
        const QRect rect = edit->cursorRect(cursor);
        return QPointF(edit->viewport()->mapTo(view, rect.topLeft()));
    }

    qreal pitch = 0;
};

TEST_F(ScrollTest, LinesStandAtTheirCaretRectangles)
{
    // A pitch this large keeps the later comparisons with their 0.01 tolerance meaningful.
    EXPECT_GT(pitch, 10);
    EXPECT_NEAR(view->caretRectForPosition(lineStart(7)).y(), 7 * pitch, 0.01);
    EXPECT_NEAR(view->caretRectForPosition(lineStart(7) + 4).x() - view->caretRectForPosition(lineStart(7)).x(),
                view->caretRectForPosition(4).x() - view->caretRectForPosition(0).x(), 0.01);
}

struct OffsetCase {
    const char* name;
    double lines;  // the offset in lines of text
    int shownLine; // a line on the view's face at that offset
};

void PrintTo(const OffsetCase& offsetCase, std::ostream* out)
{
    *out << offsetCase.name;
}

class ContentOffsetTest : public ScrollTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ContentOffsetTest, QtDrawsTheLinesWhereTheOffsetPutsThem)
{
    // A top inset of 30 allows negative offsets, and a bottom inset of 200 allows offsets past the
    // last line.
    view->setContentInset({30, 0, 200, 0});
    const QPointF offset(0, GetParam().lines * pitch);
    view->setContentOffset(offset);
    // The offset is kept as set in every case, including the inset and past-the-end ones.
    EXPECT_EQ(view->contentOffset(), offset);
    const int line = GetParam().shownLine;
    // Content coordinates less the offset give the face position; the 1 point tolerance covers the
    // integer QRect Qt reports.
    const QPointF expected = view->caretRectForPosition(lineStart(line)).topLeft() - offset;
    const QPointF drawn = drawnLineStart(line);
    EXPECT_NEAR(drawn.y(), expected.y(), 1.0);
    EXPECT_NEAR(drawn.x(), expected.x(), 1.0);
}

const OffsetCase offsets[] = {
    {"Top", 0, 3},
    {"WholeLines", 10, 12},
    {"PartOfALine", 10.4, 12},
    {"InTheTopInset", -1.5, 0},
    {"FarDown", 150.7, 155},
    {"PastTheLastLine", 195.25, 199},
};

INSTANTIATE_TEST_SUITE_P(Offsets, ContentOffsetTest, ::testing::ValuesIn(offsets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, WrappedLinesCountEachScreenLine)
{
    const QString words = QStringLiteral("words that wrap across the width of a phone screen ").repeated(6);
    view->setText(QStringList(60, words).join(u'\n'));
    // Lines are joined by LF, so block number 10 is the eleventh line.
    const QTextBlock tenth = view->textWidget()->document()->findBlockByNumber(10);
    const qsizetype tenthStart = tenth.position();
    const QRectF start = view->caretRectForPosition(tenthStart);
    const QRectF end = view->caretRectForPosition(tenthStart + words.size());
    // The line's end is more than one pitch below its start, so it wrapped at least once.
    EXPECT_GT(end.top(), start.top() + pitch);  // the line wrapped
    // The offset puts the wrapped line's top 2.5 pitches below the face top, halfway between two
    // screen lines.
    view->setContentOffset(QPointF(0, start.top() - 2.5 * pitch));
    const QRect drawn = view->textWidget()->cursorRect(QTextCursor(tenth));
    EXPECT_NEAR(view->textWidget()->viewport()->mapTo(view, drawn.topLeft()).y(), 2.5 * pitch, 1.0);
}

TEST_F(ScrollTest, ContentSizeCountsTheLinesAndASetSizeHoldsUntilTheTextChanges)
{
    EXPECT_NEAR(view->contentSize().height(), 200 * pitch, 0.01);
    // The content is as wide as the frame, so there is no sideways scrolling.
    EXPECT_EQ(view->contentSize().width(), view->frame().width());
    view->setContentSize(QSizeF(375, 200 * pitch + 40));
    EXPECT_NEAR(view->contentSize().height(), 200 * pitch + 40, 0.01);
    view->becomeFirstResponder();
    type(QStringLiteral("x"));
    // The typed x adds no line, so the height falls back to the 200 lines' own.
    EXPECT_NEAR(view->contentSize().height(), 200 * pitch, 0.01);
}

// As the editor does: every change makes the content a little taller than its lines.
// It notes the range the indicator shows while the change is told.
class GrowingDelegate : public RecordingTextViewDelegate {
public:
    // Points added to the content height on each change.
    static constexpr qreal growth = 40;
    // The indicator maximum at the moment each change is reported, before this delegate grows the
    // content.
    QList<int> maximaSeen;

    void textViewDidChange(ui::TextView& view) override
    {
        RecordingTextViewDelegate::textViewDidChange(view);
        // Only direct children are searched, so the editor's hidden scroll bar is never taken.
        if (const auto* indicator = view.findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
            maximaSeen.append(indicator->maximum());
        // Grows from the current size, so each change adds 40 on top of whatever the view holds
        // then.
        view.setContentSize(QSizeF(view.contentSize().width(), view.contentSize().height() + growth));
    }
};

struct IndicatorCase {
    const char* name;
    bool growing;  // the delegate grows the content on each change
};

void PrintTo(const IndicatorCase& indicatorCase, std::ostream* out)
{
    *out << indicatorCase.name;
}

class IndicatorTest : public ScrollTest, public ::testing::WithParamInterface<IndicatorCase> {
protected:
    // The view's own scroll indicator (the editor inside has a hidden one of its own).
    QScrollBar* indicator() const { return view->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly); }
    // The farthest offset with no insets: content height less frame height.
    qreal expectedMaximum() const { return view->contentSize().height() - view->frame().height(); }
};

// The indicator spans the content after each key, a new line included. With a delegate
// that sets a taller content, a key on a line never shows the shorter content's range
// meanwhile: a range set and set back would repaint the indicator on every key.
TEST_P(IndicatorTest, SpansTheContentAfterEachKey)
{
    GrowingDelegate growing;
    if (GetParam().growing)
        view->setDelegate(&growing);
    view->becomeFirstResponder();
    // The first key sets the baseline maximum; maximaSeen is cleared after it so only the next two
    // keys are recorded.
    view->setSelectedRange({lineStart(3), 0});
    type(QStringLiteral("a"));
    ASSERT_NE(indicator(), nullptr);
    ASSERT_TRUE(indicator()->isVisibleTo(view));
    EXPECT_NEAR(indicator()->maximum(), expectedMaximum(), 1.0);
    const int onALine = indicator()->maximum();
    growing.maximaSeen.clear();

    type(QStringLiteral("bc"));
    EXPECT_EQ(indicator()->maximum(), onALine);
    if (GetParam().growing) {
        // Each of the two keys already sees the grown maximum when its change is reported, never a
        // smaller one.
        EXPECT_EQ(growing.maximaSeen, QList<int>(2, onALine));
    }

    press(Qt::Key_Return);
    // Return adds a line, so the content and the maximum grow.
    EXPECT_GT(indicator()->maximum(), onALine);
    EXPECT_NEAR(indicator()->maximum(), expectedMaximum(), 1.0);
    // growing lives on this test's stack, so the fixture's delegate is put back before it goes.
    view->setDelegate(&delegate);
}

INSTANTIATE_TEST_SUITE_P(Delegates, IndicatorTest,
                         ::testing::Values(IndicatorCase{"TheTextsOwnSize", false},
                                           IndicatorCase{"AGrowingDelegate", true}));

TEST_F(ScrollTest, ScrollRangeToVisibleBringsTheRangeOntoTheFaceBothWays)
{
    view->scrollRangeToVisible({lineStart(150), 3});
    const QRectF below = view->caretRectForPosition(lineStart(150));
    EXPECT_GE(below.top(), view->contentOffset().y());
    EXPECT_LE(below.bottom(), view->contentOffset().y() + view->frame().height() + 0.01);
    EXPECT_GT(delegate.scrolls, 0);
    EXPECT_NEAR(drawnLineStart(150).y(), below.top() - view->contentOffset().y(), 1.0);

    // Going up, the line's top lands at the top edge.
    view->scrollRangeToVisible({lineStart(20), 0});
    EXPECT_NEAR(view->contentOffset().y(), view->caretRectForPosition(lineStart(20)).top(), 0.01);
    const qreal settled = view->contentOffset().y();
    view->scrollRangeToVisible({lineStart(21), 0});
    EXPECT_EQ(view->contentOffset().y(), settled);
}

TEST_F(ScrollTest, AnimatedOffsetMovesOverTheDuration)
{
    const QPointF target(0, 100 * pitch);
    ui::View::animate(0.2, [&] { view->setContentOffset(target); });
    // The model offset jumps to the target at once; only the presentation origin moves over the
    // 0.2 seconds.
    EXPECT_EQ(view->contentOffset(), target);
    ns::Scheduler::advance(0.1);
    const qreal halfway = view->presentationBoundsOrigin().y();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, target.y());
    ns::Scheduler::advance(0.2);
    EXPECT_EQ(view->presentationBoundsOrigin(), target);
    EXPECT_GT(delegate.scrolls, 2);
    EXPECT_NEAR(drawnLineStart(101).y(), pitch, 1.0);
}

TEST_F(ScrollTest, WheelScrollsByPointsWithinTheInsets)
{
    view->setContentInset({30, 0, 200, 0});
    // The pixel delta of 40 points down sets the distance scrolled; the angle delta of 120 is one
    // notch.
    QWheelEvent down(QPointF(50, 50), view->textWidget()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(0, -40),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->textWidget()->viewport(), &down);
    EXPECT_EQ(view->contentOffset().y(), 40);
    QWheelEvent up(QPointF(50, 50), view->textWidget()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(0, 1000),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->textWidget()->viewport(), &up);
    // 1000 points up stops at −30, the top inset.
    EXPECT_EQ(view->contentOffset().y(), -30);
    view->setContentOffset(QPointF(0, 10000 * pitch));
    QApplication::sendEvent(view->textWidget()->viewport(), &down);
    // From an offset far past the end, one step down settles at the largest offset the 200 point
    // bottom inset allows.
    EXPECT_NEAR(view->contentOffset().y(), view->contentSize().height() + 200 - view->frame().height(), 0.01);
}

TEST_F(ScrollTest, WheelDoesNothingWhenScrollingIsOff)
{
    view->setScrollEnabled(false);
    QWheelEvent down(QPointF(50, 50), view->textWidget()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(0, -40),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->textWidget()->viewport(), &down);
    // With scrolling off the offset stays at 0.
    EXPECT_EQ(view->contentOffset().y(), 0);
}

TEST_F(ScrollTest, TypingPastTheBottomScrollsTheCaretIntoView)
{
    view->becomeFirstResponder();
    view->setSelectedRange({lineStart(10), 0});
    for (int line = 0; line < 20; ++line)
        press(Qt::Key_Down);
    const QRectF caret = view->caretRectForPosition(view->selectedRange().location);
    EXPECT_LE(caret.bottom(), view->contentOffset().y() + view->frame().height() + 0.01);
    EXPECT_GE(caret.top(), view->contentOffset().y());
    // A new line moves the caret down again, and the view still keeps it within the face.
    type(QStringLiteral("\r"));
    const QRectF typed = view->caretRectForPosition(view->selectedRange().location);
    EXPECT_LE(typed.bottom(), view->contentOffset().y() + view->frame().height() + 0.01);
}

// Selection, in units of the exact text.
class SelectionTest : public TextViewTest {
protected:
    void SetUp() override
    {
        TextViewTest::SetUp();
        view->becomeFirstResponder();
        // Units: a 0, b 1, CRLF 2–3, c 4, d 5, CRLF 6–7, the emoji pair 8–9, f 10; eleven in all.
        view->setText(QStringLiteral("ab\r\ncd\r\n\U0001F600f"));
        // Zeroed so the caret move made by setText is not counted.
        delegate.selectionChanges = 0;
    }

    // What the widget's own cursor holds, to compare with the exact range.
    QString widgetSelection() const { return view->textWidget()->textCursor().selectedText(); }
};

TEST_F(SelectionTest, RangesCountUnitsOfTheExactText)
{
    view->setSelectedRange({5, 1});
    EXPECT_EQ(view->selectedRange(), (ns::Range{5, 1}));
    EXPECT_EQ(widgetSelection(), QStringLiteral("d"));
    view->setSelectedRange({8, 3});
    EXPECT_EQ(view->selectedRange(), (ns::Range{8, 3}));
    // Three exact units: the two of the surrogate pair and f.
    EXPECT_EQ(widgetSelection(), QStringLiteral("\U0001F600f"));
    EXPECT_EQ(delegate.selectionChanges, 2);
}

TEST_F(SelectionTest, ARangeIsCutToTheTextAndToWholeLineBreaks)
{
    view->setSelectedRange({3, 0});  // between CR and LF
    // The caret moves forward past the LF, to 4.
    EXPECT_EQ(view->selectedRange(), (ns::Range{4, 0}));
    view->setSelectedRange({9, 100});
    // The length is cut to end at the text's end, 11: 9 + 2.
    EXPECT_EQ(view->selectedRange(), (ns::Range{9, 2}));
    view->setSelectedRange({-4, 2});
    // A negative location gives an empty range at the start.
    EXPECT_EQ(view->selectedRange(), (ns::Range{0, 0}));
}

TEST_F(SelectionTest, UserSelectionIsReportedOncePerMoveInExactUnits)
{
    view->setSelectedRange({0, 0});
    delegate.selectionChanges = 0;
    for (int step = 0; step < 4; ++step)
        press(Qt::Key_Right, Qt::ShiftModifier);
    // Four moves select five units: a, b, the CRLF as one step of two units, then c.
    EXPECT_EQ(view->selectedRange(), (ns::Range{0, 5}));
    EXPECT_EQ(delegate.selectionChanges, 4);
    EXPECT_EQ(delegate.changes, 0);
}

TEST_F(SelectionTest, SettingTheSameRangeAgainReportsNothing)
{
    view->setSelectedRange({2, 2});
    view->setSelectedRange({2, 2});
    // The second, identical range is not reported.
    EXPECT_EQ(delegate.selectionChanges, 1);
}

// Undo and redo keys belong to the app.
class UndoKeyTest : public TextViewTest {
protected:
    // Calls counted from the undo and redo actions.
    int undos = 0;
    int redos = 0;

    void SetUp() override
    {
        TextViewTest::SetUp();
        view->setUndoAction([this] { ++undos; });
        view->setRedoAction([this] { ++redos; });
        view->becomeFirstResponder();
        // Typing abc gives three changes, the only ones the tests expect.
        type(QStringLiteral("abc"));
    }
};

TEST_F(UndoKeyTest, UndoAndRedoKeysCallTheAppAndLeaveTheTextAlone)
{
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(view->text(), QStringLiteral("abc"));
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Shift+Z and Ctrl+Y each call the redo action.
    EXPECT_EQ(redos, 2);
    EXPECT_EQ(view->text(), QStringLiteral("abc"));
    // The keys never reach the document's own undo stack, which stays empty.
    EXPECT_FALSE(view->textWidget()->document()->isUndoAvailable());
    EXPECT_EQ(delegate.changes, 3);
}

TEST_F(UndoKeyTest, UndoKeyWithoutAnActionDoesNothing)
{
    // With the action cleared, Ctrl+Z leaves the text as it was.
    view->setUndoAction({});
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->text(), QStringLiteral("abc"));
}

} // namespace
