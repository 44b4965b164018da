/*
 * Checks the main screen's geometry on the 1024 x 768 landscape tablet: the frame, parent and
 * visibility of each region view, that the file list's view fills the centre column, and the
 * front-to-back order of the screen's subviews.
 */
#include "MainViewFixture.h"

#include "app/StaticObjects.h"
#include "app/ViewForCenterList.h"
#include "app/ViewForLeftMenu.h"
#include "app/ViewForRightMenu.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <functional>

namespace {

using MainViewLayoutTest = MainViewTest;

// Pairs a region's accessor with its expected frame, so one loop checks each region and names it
// in any failure.
struct Region {
    const char* name;
    std::function<ui::View*(MainViewController&)> view;
    QRectF frame;
};

TEST_F(MainViewLayoutTest, EveryRegionHasItsFrameOnALandscapeTablet)
{
    MainViewController& screen = launch();
    // The frames add up across the width: the menu runs 0 to 64, the centre column 64 to 384 and
    // the right-hand menu 928 to 1024 (1024 - 96). The shadows take 8 points on either side of the
    // centre column, at 56 to 64 and 384 to 392. Every column is 748 high, which is 768 - 20.
    const QList<Region> regions = {
        {"background", [](MainViewController& c) { return c.imageViewBackground(); }, QRectF(0, 0, 1024, 768)},
        {"menu column", [](MainViewController& c) { return c.viewForLeftMenu(); }, QRectF(0, 20, 64, 748)},
        {"centre column", [](MainViewController& c) { return c.viewForCenterList(); }, QRectF(64, 20, 320, 748)},
        {"left shadow", [](MainViewController& c) { return c.centerListLeftShadow(); }, QRectF(56, 20, 8, 748)},
        {"right shadow", [](MainViewController& c) { return c.centerListRightShadow(); }, QRectF(384, 20, 8, 748)},
        {"right-hand menu", [](MainViewController& c) { return c.viewForRightMenu(); }, QRectF(928, 20, 96, 748)},
    };
    EXPECT_EQ(screen.view()->frame(), QRectF(0, 0, 1024, 768));
    for (const Region& region : regions) {
        ui::View* view = region.view(screen);
        // ASSERT ends the test at the first missing view, because the checks that follow
        // dereference it.
        ASSERT_NE(view, nullptr) << region.name;
        EXPECT_EQ(view->superview(), screen.view()) << region.name;
        EXPECT_EQ(view->frame(), region.frame) << region.name;
        EXPECT_FALSE(view->isHidden()) << region.name;
    }
}

TEST_F(MainViewLayoutTest, TheFileListFillsTheCentreColumn)
{
    MainViewController& screen = launch();
    ui::NavigationController* list = app.delegate().navigationController();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->view()->superview(), screen.viewForCenterList());
    // The list's frame is in the centre column's own coordinates, so it starts at 0,0 and takes
    // the column's full 320 x 748.
    EXPECT_EQ(list->view()->frame(), QRectF(0, 0, 320, 748));
    EXPECT_EQ(list->parentViewController(), &screen);
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->currentCenterListViewController(), list);
}

TEST_F(MainViewLayoutTest, TheShadowsLieOverTheColumnsAndTheMenusUnderThem)
{
    MainViewController& screen = launch();
    // A higher index in subviews means a view drawn in front of those before it.
    const QList<ui::View*> order = screen.view()->subviews();
    const auto place = [&order](ui::View* view) { return order.indexOf(view); };
    // Index 0 puts the background behind everything else.
    EXPECT_EQ(place(screen.imageViewBackground()), 0);
    EXPECT_LT(place(screen.viewForRightMenu()), place(screen.viewForCenterList()));
    EXPECT_LT(place(screen.viewForLeftMenu()), place(screen.centerListLeftShadow()));
    // Both shadows must come after the centre column, so they draw over its edges.
    EXPECT_LT(place(screen.viewForCenterList()), place(screen.centerListLeftShadow()));
    EXPECT_LT(place(screen.viewForCenterList()), place(screen.centerListRightShadow()));
}

} // namespace
