/*
 * Checks that on a tablet after launch, ORVALoadingView's overlay adds exactly one view on top of
 * the main screen's subviews, covering its bounds, and that removing the overlay hides that view;
 * the test then advances the scheduler by one and clears the hooks.
 */
#include "AppLaunchFixture.h"

#include "kit/ORVALoadingView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadingFreezeStartup, TheLoadingOverlayFreezesTheTabletsMainScreenAfterStartUp)
{
    AppLaunchFixture app(ui::DeviceProfile::tablet());
    app.launch();
    ui::View* main = app.delegate().mainViewController()->view();
    const qsizetype before = main->subviews().size();
    ui::ViewController screen;

    ORVALoadingView::showLoadingView(&screen, 1, QStringLiteral("Please wait"), QString(), 2);

    ASSERT_EQ(main->subviews().size(), before + 1);
    ui::View* freeze = main->subviews().last();
    EXPECT_FALSE(freeze->isHidden());
    EXPECT_EQ(freeze->frame(), main->bounds());
    ORVALoadingView::removeLoadingView(&screen);
    EXPECT_TRUE(freeze->isHidden());
    ns::Scheduler::advance(1);
    ORVALoadingView::setHooks(nullptr);
}

} // namespace
