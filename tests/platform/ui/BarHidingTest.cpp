/*
 * Checks how a navigation controller and a window hide and show their bars on a phone-sized
 * window, with and without animation. Each test moves time forward by hand through the scheduler.
 * A bar's model frame and hidden flag change at the call, while its presentation frame moves only
 * as the clock is advanced. The navigation bar sits under a 20-point status band and is 44 points
 * tall, so the content starts at 64. Hiding either bar moves what lies below it up at once. The
 * status bar cases run once per animation style, and the last test goes through the
 * application-wide setter.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

namespace {

using ui::NavigationBar;
using ui::NavigationController;
using ui::StatusBar;
using Animation = ui::Window::StatusBarAnimation;

// A navigation stack filling a shown window, as the viewer sits in it on a phone.
class BarHidingTest : public ::testing::Test {
protected:
    std::unique_ptr<ui::Window> window = shownWindow();
    // Members are initialised in declaration order, so the page exists before the navigation
    // controller that is built around it.
    ui::ViewController* page = new ui::ViewController;
    NavigationController* navigation = new NavigationController(page);

    void SetUp() override { window->setRootViewController(navigation); }

    NavigationBar* bar() { return navigation->navigationBar(); }
    QRectF pageFrame() { return page->view()->frame(); }
};

TEST_F(BarHidingTest, NavigationBarSlidesAwayAndTheContentTakesItsRoom)
{
    ASSERT_EQ(bar()->frame(), QRectF(0, 20, 375, 44));
    ASSERT_EQ(navigation->contentFrame().top(), 64);
    // The first argument hides the bar and the second asks for animation; the content frame moves
    // at once and only the drawn bar lags.
    navigation->setNavigationBarHidden(true, true);
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "the state changes at once";
    EXPECT_EQ(navigation->contentFrame().top(), 0);
    EXPECT_FALSE(bar()->isHidden()) << "the bar is still on its way out";

    // Half the duration in, the presented top lies between its shown place, 20, and fully
    // off-screen, -44, which is its own height above the top.
    ns::Scheduler::advance(NavigationController::hideShowBarDuration / 2);
    const qreal halfway = bar()->presentationFrame().top();
    EXPECT_LT(halfway, 20);
    EXPECT_GT(halfway, -44);
    EXPECT_FALSE(bar()->isHidden());

    // A further full duration ends the animation with time to spare; then the page fills the whole
    // 667-point height.
    ns::Scheduler::advance(NavigationController::hideShowBarDuration);
    EXPECT_TRUE(bar()->isHidden());
    EXPECT_EQ(page->view()->superview()->presentationFrame().top(), 0);
    EXPECT_EQ(page->view()->presentationFrame().height(), 667);
}

TEST_F(BarHidingTest, NavigationBarComesBackTheSameWay)
{
    navigation->setNavigationBarHidden(true, false);
    EXPECT_TRUE(bar()->isHidden()) << "without animation it goes at once";
    navigation->setNavigationBarHidden(false, true);
    EXPECT_FALSE(bar()->isHidden());
    // Shown again with animation, the bar starts off-screen and slides down to its place under the
    // status band.
    EXPECT_LT(bar()->presentationFrame().top(), 0) << "it starts above the top";
    ns::Scheduler::advance(NavigationController::hideShowBarDuration);
    EXPECT_EQ(bar()->presentationFrame(), QRectF(0, 20, 375, 44));
    EXPECT_EQ(navigation->contentFrame().top(), 64);
}

TEST_F(BarHidingTest, BarShownAgainBeforeItHasGoneStays)
{
    // Reversing halfway must cancel the pending hide: after twice the duration the bar is shown at
    // 20, not hidden by the first animation finishing.
    navigation->setNavigationBarHidden(true, true);
    ns::Scheduler::advance(NavigationController::hideShowBarDuration / 2);
    navigation->setNavigationBarHidden(false, true);
    ns::Scheduler::advance(NavigationController::hideShowBarDuration * 2);
    EXPECT_FALSE(bar()->isHidden());
    EXPECT_EQ(bar()->presentationFrame().top(), 20);
}

struct StatusCase {
    const char* label;
    Animation animation;
};

// Runs the base fixture once per animation style listed below.
class StatusBarHiding : public BarHidingTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusBarHiding, BandGoesAndComesBackAndTheBarsMoveUp)
{
    StatusBar* status = window->statusBar();
    const Animation animation = GetParam().animation;
    window->setStatusBarHidden(true, animation);
    EXPECT_TRUE(window->isStatusBarHidden());
    // Model frames change at the call even when the status bar animates; only presentation values
    // lag.
    EXPECT_EQ(bar()->frame().top(), 0) << "the navigation bar takes the band's room at once";
    if (animation == Animation::None) {
        EXPECT_TRUE(status->isHidden());
    } else {
        EXPECT_FALSE(status->isHidden());
        ns::Scheduler::advance(ui::Window::statusBarAnimationDuration / 2);
        // A slide moves the band up out of view and a fade lowers its alpha; either one shows that
        // the animation is still under way at half time.
        const bool moving = animation == Animation::Slide ? status->presentationFrame().top() < 0
                                                          : status->presentationAlpha() < 1;
        EXPECT_TRUE(moving);
        ns::Scheduler::advance(ui::Window::statusBarAnimationDuration);
        EXPECT_TRUE(status->isHidden());
    }
    EXPECT_EQ(status->frame(), QRectF(0, 0, 375, StatusBar::height)) << "a hidden bar keeps its place for its return";

    window->setStatusBarHidden(false, animation);
    EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(bar()->frame().top(), 20);
    ns::Scheduler::advance(ui::Window::statusBarAnimationDuration);
    EXPECT_EQ(status->presentationFrame(), QRectF(0, 0, 375, StatusBar::height));
    EXPECT_EQ(status->presentationAlpha(), 1);
}

// The name generator gives each case its label, so the instances are named None, Fade and Slide.
INSTANTIATE_TEST_SUITE_P(Animations, StatusBarHiding,
                         ::testing::Values(StatusCase{"None", Animation::None}, StatusCase{"Fade", Animation::Fade},
                                           StatusCase{"Slide", Animation::Slide}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BarHidingTest, ApplicationHidesTheKeyWindowsStatusBar)
{
    ui::Application::shared().setStatusBarHidden(true, Animation::Slide);
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    // The clock is advanced before the key window's bar is checked, because the hide was asked for
    // with a slide.
    ns::Scheduler::advance(1);
    EXPECT_TRUE(window->statusBar()->isHidden());
    ui::Application::shared().setStatusBarHidden(false);
    EXPECT_FALSE(window->statusBar()->isHidden());
}

} // namespace
