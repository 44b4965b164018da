/*
 * Tests navigation stacks, modal presentation and containment of view controllers, using
 * RecordingController logs to check the exact order of life-cycle callbacks. NavigationTest runs
 * each case both animated and immediate. Scheduler::advance moves time forward so transitions
 * finish predictably, and releasePending delivers deferred deletions, so a QPointer guard shows
 * whether a popped or dismissed controller was freed. The layout and presentation tests compare
 * frames with the current device's window size, which the expectations give as 375 by 667 on a
 * phone.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

using ns::Scheduler;
using ui::NavigationController;
using ui::ViewController;

// Delivers the pending deleteLater events of every object, so controllers released that way are
// destroyed before the test checks them.
void releasePending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A shown window whose root is a navigation controller over "root".
class NavigationTest : public ::testing::TestWithParam<bool> {
protected:
    QStringList log;
    std::unique_ptr<ui::Window> window = shownWindow();
    RecordingController* root = new RecordingController(QStringLiteral("root"), &log);
    NavigationController* navigation = new NavigationController(root);

    // The log is cleared after the navigation controller is installed, so the expectations leave
    // out root's own load and appearance.
    void SetUp() override
    {
        window->setRootViewController(navigation);
        log.clear();
    }

    // The parameter is false for the Immediate instance and true for the Animated one.
    bool animated() const { return GetParam(); }

    // Lets an animated transition run to its end.
    void settle() { Scheduler::advance(1.0); }
};

TEST_P(NavigationTest, PushCallsTheLifeCycleInOrderAndTheTopChangesAtOnce)
{
    // The stack and the top change as soon as push returns, even while an animated transition is
    // still running.
    auto* next = new RecordingController(QStringLiteral("next"), &log);
    navigation->pushViewController(next, animated());
    EXPECT_EQ(navigation->topViewController(), next);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(next->navigationController(), navigation);
    settle();
    // The new controller loads first, then the callbacks pair up: both "will" callbacks come
    // before both "did" callbacks, with the outgoing controller first in each pair.
    EXPECT_EQ(log, (QStringList{"next:load", "root:willDisappear", "next:willAppear", "root:didDisappear",
                                "next:didAppear"}));
    // The pushed view's container fills the controller's content frame.
    EXPECT_EQ(next->view()->superview()->frame(), navigation->contentFrame());
    EXPECT_FALSE(root->view()->superview()) << "the covered view leaves the screen";
}

TEST_P(NavigationTest, PopReleasesThePoppedControllerAfterItsTransition)
{
    auto* next = new RecordingController(QStringLiteral("next"), &log);
    navigation->pushViewController(next, false);
    log.clear();
    // The QPointer turns null once the controller is deleted.
    const QPointer<ViewController> guarded(next);
    EXPECT_EQ(navigation->popViewControllerAnimated(animated()), next);
    EXPECT_EQ(navigation->topViewController(), root);
    settle();
    EXPECT_EQ(log, (QStringList{"next:willDisappear", "root:willAppear", "next:didDisappear", "root:didAppear"}));
    // Deletion is checked only after deferred deletes are delivered.
    releasePending();
    EXPECT_TRUE(guarded.isNull());
    // With only the root left, pop returns null and removes nothing.
    EXPECT_EQ(navigation->popViewControllerAnimated(animated()), nullptr) << "the root stays";
}

TEST_P(NavigationTest, PopToRootSkipsTheControllersInBetween)
{
    auto* middle = new RecordingController(QStringLiteral("middle"), &log);
    auto* top = new RecordingController(QStringLiteral("top"), &log);
    navigation->pushViewController(middle, false);
    navigation->pushViewController(top, false);
    log.clear();
    const QList<ViewController*> popped = navigation->popToRootViewControllerAnimated(animated());
    // The popped controllers are returned bottom to top. The log shows no callbacks for middle,
    // because it was never on screen.
    EXPECT_EQ(popped, (QList<ViewController*>{middle, top}));
    EXPECT_EQ(navigation->viewControllers(), (QList<ViewController*>{root}));
    settle();
    EXPECT_EQ(log, (QStringList{"top:willDisappear", "root:willAppear", "top:didDisappear", "root:didAppear"}));
}

TEST_P(NavigationTest, PushDuringARunningPushEndsTheFirstOne)
{
    auto* first = new RecordingController(QStringLiteral("first"), &log);
    auto* second = new RecordingController(QStringLiteral("second"), &log);
    navigation->pushViewController(first, animated());
    // The second push arrives while the first may still be animating.
    navigation->pushViewController(second, animated());
    EXPECT_EQ(navigation->topViewController(), second);
    settle();
    // First appears exactly once, and second still finishes on top.
    EXPECT_EQ(log.count(QStringLiteral("first:didAppear")), 1);
    EXPECT_EQ(log.last(), QStringLiteral("second:didAppear"));
    // Second's view fills its container's bounds.
    EXPECT_EQ(second->view()->frame(), second->view()->superview()->bounds());
}

TEST_P(NavigationTest, PresentAndDismissCallTheLifeCycleAndTheCompletion)
{
    auto* sheet = new RecordingController(QStringLiteral("sheet"), &log);
    int presented = 0;
    // Root asks, but the presentation goes to the navigation controller that contains it.
    root->presentViewController(sheet, animated(), [&presented] { ++presented; });
    EXPECT_EQ(navigation->presentedViewController(), sheet) << "the outermost parent presents";
    EXPECT_EQ(sheet->presentingViewController(), navigation);
    settle();
    EXPECT_EQ(presented, 1);
    // Unlike a push, the sheet's willAppear comes before root's willDisappear, and the sheet's
    // didAppear before root's didDisappear.
    EXPECT_EQ(log, (QStringList{"sheet:load", "sheet:willAppear", "root:willDisappear", "sheet:didAppear",
                                "root:didDisappear"}));
    log.clear();
    int dismissed = 0;
    const QPointer<ViewController> guarded(sheet);
    sheet->dismissViewControllerAnimated(animated(), [&dismissed] { ++dismissed; });
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    settle();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(log, (QStringList{"sheet:willDisappear", "root:willAppear", "sheet:didDisappear", "root:didAppear"}));
    releasePending();
    EXPECT_TRUE(guarded.isNull()) << "the presenter lets go of what it presented";
}

TEST_P(NavigationTest, DismissingWhatIsNotPresentedStillRunsTheCompletion)
{
    int ran = 0;
    // With nothing presented, the completion runs synchronously and no life-cycle callback is
    // made.
    root->dismissViewControllerAnimated(animated(), [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_P(NavigationTest, PresentingWhilePresentingDoesNothing)
{
    auto* first = new RecordingController(QStringLiteral("first"), &log);
    // Lives on the stack; the refused presentation never takes it.
    ViewController second;
    navigation->presentViewController(first, animated());
    bool ran = false;
    navigation->presentViewController(&second, animated(), [&ran] { ran = true; });
    EXPECT_EQ(navigation->presentedViewController(), first);
    EXPECT_FALSE(ran);
    // Dismisses first immediately before the test ends.
    navigation->dismissViewControllerAnimated(false);
}

TEST_P(NavigationTest, BackButtonPopsThroughARealClick)
{
    root->setTitle(QStringLiteral("Files"));
    auto* next = new RecordingController(QStringLiteral("next"), &log);
    next->setTitle(QStringLiteral("Folder"));
    navigation->pushViewController(next, false);
    // The back button exists once there is a controller to go back to, and its title is the
    // previous controller's title.
    ui::Button* back = navigation->navigationBar()->backButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentTitle(), QStringLiteral("Files"));
    // A null target converts the button's centre into window coordinates.
    clickWindow(*window, back->convertPointToView(back->bounds().center(), nullptr));
    EXPECT_EQ(navigation->topViewController(), root);
    settle();
    // Back at the root, the bar has no back button and shows the root's title.
    EXPECT_EQ(navigation->navigationBar()->backButton(), nullptr);
    EXPECT_EQ(navigation->navigationBar()->titleLabel()->text(), QStringLiteral("Files"));
}

// Runs every NavigationTest case twice, with the names Immediate and Animated.
INSTANTIATE_TEST_SUITE_P(AnimatedOrNot, NavigationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Animated") : std::string("Immediate");
                         });

TEST(NavigationLayout, BarSitsBelowTheStatusBarAndTheBandContinuesIt)
{
    const auto window = shownWindow();
    auto* navigation = new NavigationController(new ViewController);
    window->setRootViewController(navigation);
    // A 20-point status bar and a 44-point bar, so content starts at 64 and is 667 - 64 = 603
    // points high.
    EXPECT_EQ(navigation->navigationBar()->frame(), QRectF(0, 20, 375, 44));
    EXPECT_EQ(navigation->contentFrame(), QRectF(0, 64, 375, 603));
    // Placed lower in the window (a tablet's centre column), the bar starts at its top.
    auto* column = new NavigationController(new ViewController);
    // Placed at y 20 in the window, the column's bar sits at its own top. Content then starts at
    // 44 and is 748 - 44 = 704 points high.
    column->view()->setFrame(QRectF(64, 20, 320, 748));
    window->addSubview(column->view());
    EXPECT_EQ(column->navigationBar()->frame(), QRectF(0, 0, 320, 44));
    EXPECT_EQ(column->contentFrame(), QRectF(0, 44, 320, 704));
    // The column is deleted here; the window received only its view.
    delete column;
}

TEST(Presentation, FormSheetIsCentredOnATabletAndCoversAPhone)
{
    // The device profile is global; it is saved and restored so later tests see the device they
    // started with.
    const ui::DeviceProfile saved = ui::DeviceProfile::current();
    // The tablet sheet is 540 by 620, centred at (242, 74), which fits a 1024 by 768 window, since
    // (1024 - 540) / 2 = 242 and (768 - 620) / 2 = 74. On a phone the sheet fills 375 by 667.
    for (const auto& [profile, expected] :
         {std::pair{ui::DeviceProfile::tablet(), QRectF(242, 74, 540, 620)},
          std::pair{ui::DeviceProfile::phone(), QRectF(0, 0, 375, 667)}}) {
        ui::DeviceProfile::setCurrent(profile);
        const auto window = shownWindow();
        auto* root = new ViewController;
        window->setRootViewController(root);
        auto* sheet = new ViewController;
        sheet->setModalPresentationStyle(ViewController::ModalPresentationStyle::FormSheet);
        root->presentViewController(sheet, false);
        EXPECT_EQ(sheet->view()->frame(), expected);
        EXPECT_EQ(sheet->view()->window(), window.get());
        root->dismissViewControllerAnimated(false);
        // After dismissal the sheet's view is in no window.
        EXPECT_EQ(sheet->view()->window(), nullptr);
    }
    ui::DeviceProfile::setCurrent(saved);
}

TEST(Containment, ParentPassesItsAppearanceToItsChildren)
{
    QStringList log;
    const auto window = shownWindow();
    auto* parent = new RecordingController(QStringLiteral("parent"), &log);
    auto* child = new RecordingController(QStringLiteral("child"), &log);
    // The child is added before the parent is installed. The log shows the parent loading and
    // about to appear before the child loads, and each didAppear going from parent to child.
    parent->addChildViewController(child);
    window->setRootViewController(parent);
    EXPECT_EQ(log, (QStringList{"parent:load", "parent:willAppear", "child:load", "child:willAppear",
                                "parent:didAppear", "child:didAppear"}));
    EXPECT_EQ(child->parent(), parent) << "a child without an owner belongs to its parent";
}

} // namespace

namespace {

// Destroys the window while a push and a presentation are both mid-animation, then checks the
// completion and the pushed controller's final state.
TEST(TransitionLifetime, ScreensClosedWhileTheyMoveEndCleanly)
{
    QStringList log;
    auto window = shownWindow();
    auto* root = new RecordingController(QStringLiteral("root"), &log);
    auto* navigation = new NavigationController(root);
    window->setRootViewController(navigation);
    navigation->pushViewController(new RecordingController(QStringLiteral("next"), &log), true);
    bool presented = false;
    navigation->presentViewController(new ViewController, true, [&presented] { presented = true; });
    // A tenth of a second in: neither transition has finished.
    Scheduler::advance(0.1);
    // Destroying the window cuts both transitions off.
    window.reset();
    EXPECT_TRUE(presented) << "the cut-off presentation still completes";
    // The presentation covered the pushed screen while it came in: it ends hidden.
    EXPECT_EQ(log.filter(QStringLiteral("next:")).last(), QStringLiteral("next:didDisappear"));
    // Advances past the end of both transitions after the window is gone.
    Scheduler::advance(1.0);
}

} // namespace
