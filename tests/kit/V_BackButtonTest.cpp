/*
 * Checks that sharedBackButton hands out a fresh button on each call, owned by the caller and with
 * a fixed layout. It also checks that addTarget and signAsS2P act on that one button alone.
 */
#include "kit/V_BackButton.h"
#include "support/ScreenTestSupport.h"

#include <QTest>

namespace {

TEST(V_BackButton, EachSharedButtonIsNewWithIconAndTitle)
{
    std::unique_ptr<V_BackButton> first(V_BackButton::sharedBackButton());
    std::unique_ptr<V_BackButton> second(V_BackButton::sharedBackButton());

    EXPECT_NE(first.get(), second.get());
    // The frame is 65 × 30 at x −10; the 10 × 20 icon is centred vertically, (30 − 20) / 2 = 5.
    EXPECT_EQ(second->frame(), QRectF(-10, 0, 65, 30));
    EXPECT_TRUE(second->isHighlighted());
    EXPECT_EQ(second->backIcon()->frame(), QRectF(0, 5, 10, 20));
    EXPECT_FALSE(second->backIcon()->image().isNull());
    EXPECT_EQ(second->backTitle()->frame(), QRectF(0, 0, 55, 30));
    EXPECT_EQ(second->backTitle()->textColor(), QColor(Qt::white));
    EXPECT_EQ(second->backTitle()->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(second->backTitle()->font().pixelSize(), 16);
}

TEST(V_BackButton, AnEarlierButtonKeepsItsActionAfterANewOneIsMade)
{
    int backs = 0;
    QObject target;
    std::unique_ptr<V_BackButton> first(V_BackButton::sharedBackButton());
    // addTarget returns the same button for chaining and sets its title; making a second button
    // leaves the first one's action and title alone.
    EXPECT_EQ(first->addTarget(&target, [&backs](ui::Control*) { ++backs; }, ui::Control::TouchUpInside,
                               QStringLiteral("  Back")),
              first.get());
    std::unique_ptr<V_BackButton> second(V_BackButton::sharedBackButton());

    first->sendActionsForControlEvents(ui::Control::TouchUpInside);

    EXPECT_EQ(backs, 1);
    EXPECT_EQ(first->backTitle()->text(), QStringLiteral("  Back"));
    EXPECT_EQ(second->backTitle()->text(), QString());
}

TEST(V_BackButton, SignAsS2PMovesItToTheRectanglesHeightCentringItsParts)
{
    std::unique_ptr<V_BackButton> button(V_BackButton::sharedBackButton());

    // Only the rectangle's y and height are taken, while x becomes 15 and width 75 whatever was
    // passed. The icon's y is (44 − 20) / 2 = 12 and the title's y is (44 − 30) / 2 = 7.
    button->signAsS2P(QRectF(100, 7, 300, 44));

    EXPECT_EQ(button->frame(), QRectF(15, 7, 75, 44));
    EXPECT_EQ(button->backIcon()->frame(), QRectF(0, 12, 10, 20));
    EXPECT_EQ(button->backTitle()->frame(), QRectF(0, 7, 55, 30));
}

} // namespace
