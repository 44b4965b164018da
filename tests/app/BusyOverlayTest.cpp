/*
 * Checks ORVABiz's busy overlay. showIndicating on a controller adds a grey overlay with tag kTag
 * and a spinner to the controller's view and remembers that controller, and dismissIndicating
 * removes the overlay and forgets the controller. While a controller is remembered, a further show
 * only forgets it. The fixture relies on this to leave nothing remembered before and after each
 * test. The tests cover repeated shows, objects that are not controllers, destroyed controllers,
 * the log the overlay prints to stdout, and keys blocked on screen.
 */
#include "app/ORVABiz.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TypingBlocker.h"
#include "platform/ui/View.h"
#include "support/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

// The tag that overlaysIn and forgetAnyController use to find overlays.
constexpr qint64 kTag = 140120;

// A controller and a navigation controller whose views the overlay may cover; no
// controller is remembered before or after a test.
class BusyOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(forgetAnyController()); }
    void TearDown() override { forgetAnyController(); }

    // A show on a probe either forgets a remembered controller and adds nothing, or covers the
    // probe when nothing was remembered. Dismissing only in the second case leaves nothing
    // remembered either way.
    static void forgetAnyController()
    {
        ui::ViewController probe;
        ORVABiz::showIndicating(&probe);
        if (probe.view()->viewWithTag(kTag))
            ORVABiz::dismissIndicating();
    }

    // Looks at direct subviews only, not deeper.
    static QList<ui::View*> overlaysIn(ui::View* view)
    {
        QList<ui::View*> overlays;
        for (ui::View* subview : view->subviews()) {
            if (subview->tag() == kTag)
                overlays.append(subview);
        }
        return overlays;
    }

    // Captures stdout around the action so that tests can search the overlay's log lines.
    static std::string logOf(const std::function<void()>& action)
    {
        ::testing::internal::CaptureStdout();
        action();
        return ::testing::internal::GetCapturedStdout();
    }

    ui::ViewController controller;
    ui::NavigationController navigation{new ui::ViewController};
};

TEST_F(BusyOverlayTest, CoversTheViewInGreyWithASpinnerAQuarterDown)
{
    const std::string log = logOf([this] { ORVABiz::showIndicating(&controller); });
    // A fresh show on a view with no overlay logs this add line.
    EXPECT_NE(log.find("=----->add 2"), std::string::npos);
    const QList<ui::View*> overlays = overlaysIn(controller.view());
    ASSERT_EQ(overlays.size(), 1);
    ui::View* overlay = overlays.first();
    EXPECT_EQ(overlay->frame(), QRectF(QPointF(0, 0), controller.view()->frame().size()));
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0.35);
    EXPECT_EQ(overlay->backgroundColor(), QColor::fromRgbF(0.5, 0.5, 0.5));
    ASSERT_EQ(overlay->subviews().size(), 1);
    auto* spinner = qobject_cast<ui::ActivityIndicatorView*>(overlay->subviews().first());
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->style(), ui::ActivityIndicatorView::Style::WhiteLarge);
    EXPECT_TRUE(spinner->isAnimating());
    // The spinner sits at half the overlay centre's height. With the overlay at the origin and 600
    // high, the centre y is 300 and the spinner y is 150.
    EXPECT_EQ(spinner->center(), QPointF(overlay->center().x(), overlay->center().y() / 2));

    ORVABiz::dismissIndicating();
    EXPECT_TRUE(overlaysIn(controller.view()).isEmpty());
}

TEST_F(BusyOverlayTest, ASecondShowOnlyForgetsAndLeavesTheFirstOverlay)
{
    ORVABiz::showIndicating(&controller);
    // A controller is already remembered, so this show forgets it and covers nothing.
    ORVABiz::showIndicating(&navigation);
    EXPECT_EQ(overlaysIn(controller.view()).size(), 1);
    EXPECT_TRUE(overlaysIn(navigation.view()).isEmpty());
    ORVABiz::dismissIndicating();
    EXPECT_EQ(overlaysIn(controller.view()).size(), 1) << "nothing is remembered to dismiss";
    // Removed by hand, since no dismiss can reach this overlay any more.
    controller.view()->viewWithTag(kTag)->removeFromSuperview();
}

TEST_F(BusyOverlayTest, AnOverlayLeftOnTheViewIsReplaced)
{
    ORVABiz::showIndicating(&navigation);
    // The navigation controller's overlay stays on its view.
    ORVABiz::showIndicating(&controller);  // forgets the navigation controller
    // The tagged overlay already on the view is removed and a new one added, which logs remove and
    // then add.
    const std::string log = logOf([this] { ORVABiz::showIndicating(&navigation); });
    EXPECT_NE(log.find("=----->remove\n"), std::string::npos) << log;
    EXPECT_NE(log.find("=----->add\n"), std::string::npos) << log;
    EXPECT_EQ(overlaysIn(navigation.view()).size(), 1);
}

TEST_F(BusyOverlayTest, SomethingThatIsNoControllerIsRememberedButNotCovered)
{
    QObject notAController;
    ORVABiz::showIndicating(&notAController);
    // dismissIndicating leaves a non-controller remembered, so the next show only forgets it.
    ORVABiz::dismissIndicating();  // not a controller: stays remembered
    ORVABiz::showIndicating(&controller);
    EXPECT_TRUE(overlaysIn(controller.view()).isEmpty()) << "the call only forgot the object";
}

TEST_F(BusyOverlayTest, DismissingWithNothingRememberedDoesNothing)
{
    // With nothing remembered, a dismiss has no effect, and a second dismiss after a real one has
    // none either.
    ORVABiz::dismissIndicating();
    ORVABiz::showIndicating(&controller);
    ORVABiz::dismissIndicating();
    ORVABiz::dismissIndicating();
    EXPECT_TRUE(overlaysIn(controller.view()).isEmpty());
}

TEST_F(BusyOverlayTest, AControllerThatIsGoneIsForgotten)
{
    {
        ui::ViewController gone;
        // The controller is destroyed while remembered.
        ORVABiz::showIndicating(&gone);
    }
    // The remembered controller now reads as gone, so this show covers the controller as if
    // nothing were remembered.
    ORVABiz::showIndicating(&controller);
    EXPECT_EQ(overlaysIn(controller.view()).size(), 1);
    ORVABiz::dismissIndicating();
}

// The overlay takes the touches of what it covers, and so its keys.
class BusyOverlayOnScreen : public ScreenTest {};

TEST_F(BusyOverlayOnScreen, KeysDoNotReachTheFieldItCoversUntilItGoes)
{
    ui::ViewController screen;
    screen.view()->setFrame(window().bounds());
    window().addSubview(screen.view());
    auto* field = new ui::TextField(QRectF(10, 100, 200, 30));
    screen.view()->addSubview(field);
    // Typing "a" before the overlay shows that the field takes keys.
    field->becomeFirstResponder();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("a"));

    ORVABiz::showIndicating(&screen);
    QTest::keyClicks(field->lineEdit(), QStringLiteral("b"));
    EXPECT_EQ(field->text(), QStringLiteral("a"));
    EXPECT_TRUE(ui::TypingBlocker::blocks(field->lineEdit()));  // shortcuts included

    ORVABiz::dismissIndicating();
    // Advances the scheduler one step past the dismissal before typing again is checked.
    ns::Scheduler::advance(1);
    QTest::keyClicks(field->lineEdit(), QStringLiteral("c"));
    EXPECT_EQ(field->text(), QStringLiteral("ac"));
    EXPECT_FALSE(ui::TypingBlocker::blocks(field->lineEdit()));
    // Takes the screen's view back off the shared window.
    screen.view()->removeFromSuperview();
}

} // namespace
