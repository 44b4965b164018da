/*
 * Checks how an action sheet numbers its buttons, animates into place, and reports presses and
 * dismissals. RecordingSheetDelegate records each delegate callback as a string, and each test
 * compares the resulting list. Each test builds the same sheet through makeSheet: a title, the
 * fixture's delegate, a cancel button, a destructive button and two other buttons. Time moves
 * through ns::Scheduler and settle, so a test can look at the sheet part way through its slide
 * before letting it finish. The last test switches to a tablet profile, where the sheet is
 * anchored to a rectangle and a tap outside it stands in for the cancel button.
 */
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "support/ScreenTestSupport.h"

#include <QTest>

namespace {

using ui::ActionSheet;

// Turns each callback into a short string such as "click 1", so a test can compare the whole order
// of calls in one check.
struct RecordingSheetDelegate : ui::ActionSheetDelegate {
    QStringList events;

    void actionSheetClickedButtonAtIndex(ActionSheet&, qint64 index) override
    {
        events.append(QStringLiteral("click %1").arg(index));
    }
    void actionSheetWillDismissWithButtonIndex(ActionSheet&, qint64 index) override
    {
        events.append(QStringLiteral("will dismiss %1").arg(index));
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet&, qint64 index) override
    {
        events.append(QStringLiteral("did dismiss %1").arg(index));
    }
};

class ActionSheetTest : public ScreenTest {
protected:
    ActionSheet* makeSheet()
    {
        // Per the first test, this numbers Delete 0, Name 1, Size 2 and Cancel 3.
        return new ActionSheet(QStringLiteral("Sort by"), &delegate, QStringLiteral("Cancel"),
                               QStringLiteral("Delete"), {QStringLiteral("Name"), QStringLiteral("Size")});
    }

    // A fixture member, so it lives for the whole test body and every sheet made there reports to
    // it.
    RecordingSheetDelegate delegate;
};

TEST_F(ActionSheetTest, NumbersDestructiveFirstThenOthersThenCancel)
{
    ActionSheet* sheet = makeSheet();

    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("Name"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), QStringLiteral("Size"));
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 0);
    delete sheet;
}

TEST_F(ActionSheetTest, SlidesUpFromTheBottomOnAPhone)
{
    ActionSheet* sheet = makeSheet();
    sheet->showInView(&window());
    const qreal height = window().bounds().height();

    // Straight after showInView the drawn frame still starts at the window's bottom edge, while
    // the model frame already holds the final place.
    EXPECT_DOUBLE_EQ(sheet->presentationFrame().top(), height);
    // Part way through the slide the drawn top must lie between the starting bottom edge and the
    // final frame.
    ns::Scheduler::advance(0.15);
    EXPECT_LT(sheet->presentationFrame().top(), height);
    EXPECT_GT(sheet->presentationFrame().top(), sheet->frame().top());
    settle();

    EXPECT_EQ(sheet->presentationFrame(), sheet->frame());
    // Once settled, the sheet is inset 8 on the left, right and bottom; for example, a window 375
    // wide gives a sheet 359 wide.
    EXPECT_DOUBLE_EQ(sheet->frame().left(), 8);
    EXPECT_DOUBLE_EQ(sheet->frame().width(), window().bounds().width() - 16);
    EXPECT_DOUBLE_EQ(sheet->frame().bottom(), height - 8);
    ui::Button* cancel = sheet->buttonAtIndex(3);
    ASSERT_NE(cancel, nullptr);
    EXPECT_NE(cancel->superview(), sheet->buttonAtIndex(2)->superview());  // a group of its own
    // Converting the cancel button into sheet coordinates checks that its group sits at the
    // sheet's very bottom.
    const QRectF cancelInSheet = cancel->convertRectToView(cancel->bounds(), sheet);
    EXPECT_DOUBLE_EQ(cancelInSheet.bottom(), sheet->bounds().bottom());
    EXPECT_EQ(sheet->buttonAtIndex(0)->titleColorForState(ui::Control::Normal), QColor(255, 59, 48));
}

TEST_F(ActionSheetTest, PressingAButtonTellsTheClick)
{
    ActionSheet* sheet = makeSheet();
    sheet->showInView(&window());
    settle();
    ui::Button* button = sheet->buttonAtIndex(1);

    // Clicking at the button's centre goes through real mouse handling rather than calling a press
    // method.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();

    // The click comes before both dismissal callbacks, and settle lets the dismissal finish so
    // that "did dismiss" arrives.
    EXPECT_EQ(delegate.events, QStringList({"click 1", "will dismiss 1", "did dismiss 1"}));
}

TEST_F(ActionSheetTest, EnteringTheBackgroundDismissesWithButtonZeroWithoutAClick)
{
    ActionSheet* sheet = makeSheet();
    sheet->showInView(&window());

    // The dismissal happens without settle, with no click reported, and the sheet is already
    // removed from the window.
    ui::Application::shared().enterBackground();

    EXPECT_EQ(delegate.events, QStringList({"will dismiss 0", "did dismiss 0"}));
    EXPECT_TRUE(window().findChildren<ActionSheet*>().isEmpty());
}

TEST_F(ActionSheetTest, TestAnswerPressesOnTheNextTurn)
{
    ActionSheet* sheet = makeSheet();
    sheet->setTag(31);
    // The canned answer is keyed by tag 31 and names button 2, which is Size.
    ActionSheet::setTestAnswer(31, 2);

    sheet->showInView(&window());
    // The answer is not given inside showInView; draining the main-thread queue delivers it.
    EXPECT_TRUE(delegate.events.isEmpty());
    ns::MainThread::drain();

    EXPECT_EQ(delegate.events.first(), QStringLiteral("click 2"));
}

TEST_F(ActionSheetTest, OnATabletShowsBesideTheRectWithoutCancelAndATapBesideCancels)
{
    // The tablet profile is set before the sheet is made.
    showWindow(ui::DeviceProfile::tablet());
    ActionSheet* sheet = makeSheet();
    const QRectF anchor(100, 100, 40, 30);

    sheet->showFromRect(anchor, &window());
    settle();

    EXPECT_DOUBLE_EQ(sheet->frame().width(), ActionSheet::tabletWidth);
    // The sheet sits 8 below the anchor: an anchor bottom of 130 gives a top of 138.
    EXPECT_DOUBLE_EQ(sheet->frame().top(), anchor.bottom() + 8);
    // On a tablet there is no button at cancel index 3, while the other buttons remain.
    EXPECT_EQ(sheet->buttonAtIndex(3), nullptr);
    EXPECT_NE(sheet->buttonAtIndex(2), nullptr);
    ui::View* backdrop = sheet->superview();
    // This point lies well away from the sheet, and a tap on the backdrop there reports a click on
    // cancel index 3.
    QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(900, 700));
    EXPECT_EQ(delegate.events.first(), QStringLiteral("click 3"));
}

} // namespace
