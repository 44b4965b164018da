/*
 * Checks that a view's top safe-area inset is the part of it under the shown status bar: 20 for a
 * full view, 10 for one starting at y 10, none for a view below it, none once the bar is hidden,
 * and none for null.
 */
#include "platform/ui/SafeArea.h"
#include "support/ScreenTestSupport.h"

namespace {

class SafeAreaTest : public ScreenTest {};

TEST_F(SafeAreaTest, OnlyTheShownStatusBarCoversTheTop)
{
    auto* root = new ui::View(window().bounds());
    auto* below = new ui::View(QRectF(0, 64, 375, 100));
    auto* half = new ui::View(QRectF(0, 10, 375, 100));
    window().addSubview(root);
    root->addSubview(below);
    root->addSubview(half);

    EXPECT_EQ(ui::SafeArea::insetsOf(root), QMarginsF(0, 20, 0, 0));
    EXPECT_EQ(ui::SafeArea::insetsOf(below), QMarginsF());
    EXPECT_EQ(ui::SafeArea::insetsOf(half), QMarginsF(0, 10, 0, 0));
    window().setStatusBarHidden(true);
    EXPECT_EQ(ui::SafeArea::insetsOf(root), QMarginsF());
    EXPECT_EQ(ui::SafeArea::insetsOf(nullptr), QMarginsF());
}

} // namespace
