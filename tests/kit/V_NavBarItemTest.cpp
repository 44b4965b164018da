/*
 * Checks that sharedNavBarItem returns a new caller-owned item on each call: a 70 × 40 control
 * holding a white, left-aligned title label in the 16-pixel system font. It also checks that
 * addTarget titles the item and wires only the given event.
 */
#include "kit/V_NavBarItem.h"

#include "platform/ui/FontRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(V_NavBarItemTest, EachCallMakesAWhiteTitledItem)
{
    const std::unique_ptr<V_NavBarItem> item(V_NavBarItem::sharedNavBarItem());
    const std::unique_ptr<V_NavBarItem> other(V_NavBarItem::sharedNavBarItem());
    ASSERT_NE(item.get(), other.get());
    ui::Label* title = item->itemTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->superview(), item.get());
    EXPECT_EQ(item->frame(), QRectF(0, 0, 70, 40));
    EXPECT_EQ(title->frame(), QRectF(0, 0, 70, 40));
    EXPECT_EQ(title->textColor(), QColor(Qt::white));
    EXPECT_EQ(title->textAlignment(), ui::TextAlignment::Left);
    EXPECT_EQ(title->font().pixelSize(), ui::FontRegistry::systemFont(16).pixelSize());
}

TEST(V_NavBarItemTest, TheTargetHearsTheEventAndTheRightButtonAlignsRight)
{
    const std::unique_ptr<V_NavBarItem> item(V_NavBarItem::sharedNavBarItem());
    QObject target;
    int pressed = 0;
    EXPECT_EQ(item->addTarget(&target, [&pressed](ui::Control*) { ++pressed; }, ui::Control::TouchUpInside,
                              QStringLiteral("Close")),
              item.get());
    EXPECT_EQ(item->itemTitleLabel()->text(), QStringLiteral("Close"));
    // signAsRightButton right-aligns the title and resets the frame to 0, 0, 70 × 40, undoing this
    // setFrame.
    item->setFrame(QRectF(5, 5, 20, 20));
    item->signAsRightButton();
    EXPECT_EQ(item->itemTitleLabel()->textAlignment(), ui::TextAlignment::Right);
    EXPECT_EQ(item->frame(), QRectF(0, 0, 70, 40));
    item->sendActionsForControlEvents(ui::Control::TouchUpInside);
    // Touch down is not the registered event, so pressed stays at one.
    item->sendActionsForControlEvents(ui::Control::TouchDown);
    EXPECT_EQ(pressed, 1);
}

} // namespace
