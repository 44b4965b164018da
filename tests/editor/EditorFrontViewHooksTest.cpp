/*
 * Checks that, with EditorFrontViewHooks installed, AppDelegateBiz::dismissFrontViews hides a
 * share popover that was recorded in the shared StaticObjects, presents nothing from the root
 * controller and clears that record. SetUp builds a tablet window, a root controller and a target
 * view that anchors the share. The test opens the share, records the popover and only then
 * dismisses it. TearDown resets AppHooks before the base teardown.
 */
#include "editor/EditorFrontViewHooks.h"

#include "app/AppDelegateBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVASharing.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "support/DesktopRecorder.h"
#include "support/ScreenTestSupport.h"

namespace {

// The share popover on a tablet, shown from a view of the window's root, with the
// editor's front-view hooks in place.
class SharePopoverDismissalTest : public ScreenTest {
protected:
    void SetUp() override
    {
        showWindow(ui::DeviceProfile::tablet());
        window().setRootViewController(root);
        target = new ui::View(QRectF(400, 700, 300, 49));
        root->view()->addSubview(target);
        // The hooks go in after the view tree is built; TearDown removes them again with
        // AppHooks::reset.
        AppHooks::setFrontViews(std::make_unique<EditorFrontViewHooks>());
    }

    void TearDown() override
    {
        AppHooks::reset();
        ScreenTest::TearDown();
    }

    DesktopRecorder desktop;
    ui::ViewController* root = new ui::ViewController;
    ui::View* target = nullptr;
};

TEST_F(SharePopoverDismissalTest, TheRecordedPopoverClosesAtOnceAndIsForgotten)
{
    ORVASharing::setTarget(target);
    ORVASharing::shareMessage(QStringLiteral("text"), {}, {});
    // Pending work has to run before the popover can be fetched and asserted visible.
    settle();
    ui::PopoverController* popover = ORVASharing::currentPopover();
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(popover->isPopoverVisible());
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    // This record is what the last expectation needs to see cleared by the dismissal.
    state->setStaticPopover(popover);

    AppDelegateBiz::dismissFrontViews();

    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(state->staticPopover(), nullptr);
}

} // namespace
