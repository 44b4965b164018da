/*
 * Checks where ORVAToolBarItem lays out its icon, caption and covering button, and how its icon
 * swaps between a normal and a selected picture during a touch. It also checks what ORVAToolBar
 * shows and where its frames are placed. Time is driven by ns::Scheduler::advance, so delayed
 * flips and fades are checked at exact moments. The item's button runs the handler given at
 * construction, and that handler calls event_didTouchUpSide to finish the picture cycle.
 */
#include "kit/ORVAToolBar.h"
#include "kit/ORVAToolBarItem.h"
#include "support/ScreenTestSupport.h"

#include <QTest>

namespace {

// A 25 × 25 picture of one colour, so the normal and selected icons compare unequal.
ui::Image solid(const QColor& colour)
{
    QImage image(25, 25, QImage::Format_ARGB32);
    image.fill(colour);
    return ui::Image(image);
}

// Item size and the icon and caption frames expected inside it.
struct FrameCase {
    const char* name;
    QSizeF size;
    QRectF icon;
    QRectF caption;
};

class ToolBarItemFrames : public ::testing::TestWithParam<FrameCase> {};

// The expected values fit an icon at x = (width − 25) / 2 and y = (height − 36) / 2, with a
// 21-high caption on the bottom edge. Width 64 gives x 19.5, and height 49 gives y 6.5 and caption
// y 28. After resizing to 100 × 60 they become x 37.5, y 12 and caption y 39. The button covers
// the whole item and is the last subview, so it lies on top.
TEST_P(ToolBarItemFrames, PlaceTheIconAboveTheCaptionUnderTheButton)
{
    const FrameCase& test = GetParam();
    ORVAToolBarItem item(QRectF(QPointF(10, 0), test.size), QStringLiteral("Edit"), {}, nullptr);

    EXPECT_EQ(item.imageViewLogo()->frame(), test.icon);
    EXPECT_EQ(item.labelBottomTitle()->frame(), test.caption);
    EXPECT_EQ(item.buttonClickable()->frame(), QRectF(QPointF(), test.size));
    EXPECT_EQ(item.subviews().last(), item.buttonClickable());

    item.resizeFrame(QRectF(0, 0, 100, 60));
    EXPECT_EQ(item.imageViewLogo()->frame(), QRectF(37.5, 12, 25, 25));
    EXPECT_EQ(item.labelBottomTitle()->frame(), QRectF(0, 39, 100, 21));
    EXPECT_EQ(item.buttonClickable()->frame(), QRectF(0, 0, 100, 60));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ToolBarItemFrames,
                         ::testing::Values(FrameCase{"Item64", QSizeF(64, 49), QRectF(19.5, 6.5, 25, 25),
                                                     QRectF(0, 28, 64, 21)},
                                           FrameCase{"Item80", QSizeF(80, 49), QRectF(27.5, 6.5, 25, 25),
                                                     QRectF(0, 28, 80, 21)}),
                         [](const auto& info) { return std::string(info.param.name); });

class ORVAToolBarItemTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The handler counts each delivered action and, when completesTap is set, calls
        // event_didTouchUpSide on the item that owns the button.
        item = new ORVAToolBarItem(QRectF(0, 600, 64, 49), QStringLiteral("Edit"),
                                   [this](ui::Control* sender) {
                                       ++taps;
                                       if (completesTap)
                                           static_cast<ORVAToolBarItem*>(sender->superview())->event_didTouchUpSide(sender);
                                   },
                                   &target);
        item->setImageItemIcon(normal);
        item->setImageItemIcon_Select(selected);
        window().addSubview(item);
    }

    ui::Button* button() { return item->buttonClickable(); }
    bool showsSelected() const
    {
        return item->imageViewLogo()->image() == selected && item->imageViewLogo()->tag() == ORVAToolBarItem::selectedIconTag;
    }
    bool showsNormal() const
    {
        return item->imageViewLogo()->image() == normal && item->imageViewLogo()->tag() == ORVAToolBarItem::normalIconTag;
    }
    // The point (30, 20) falls inside the 64 × 49 button.
    void tap() { QTest::mouseClick(button(), Qt::LeftButton, {}, QPoint(30, 20)); }

    const ui::Image normal = solid(Qt::white);
    const ui::Image selected = solid(Qt::yellow);
    QObject target;
    ORVAToolBarItem* item = nullptr;
    int taps = 0;
    bool completesTap = true;
};

// The lifted rectangle is the icon frame moved up 3, from y 6.5 to 3.5; alpha starts at 0.1 and
// reaches 1 after one scheduled second.
TEST_F(ORVAToolBarItemTest, ATouchDownShowsTheSelectedIconFadingInAndLiftsItsRectangle)
{
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(30, 20));

    EXPECT_TRUE(showsSelected());
    EXPECT_EQ(item->rect_begin(), QRectF(19.5, 6.5, 25, 25));
    EXPECT_EQ(item->rect_end(), QRectF(19.5, 3.5, 25, 25));
    EXPECT_DOUBLE_EQ(item->imageViewLogo()->presentationAlpha(), 0.1);
    ns::Scheduler::advance(1);
    EXPECT_DOUBLE_EQ(item->imageViewLogo()->presentationAlpha(), 1);
}

// The selected picture lasts a full second: still shown at 0.9, normal at 1.0.
TEST_F(ORVAToolBarItemTest, ACompletedTapSendsTheActionAndTheIconReturnsASecondLater)
{
    tap();

    EXPECT_EQ(taps, 1);
    ns::Scheduler::advance(0.9);
    EXPECT_TRUE(showsSelected());
    ns::Scheduler::advance(0.1);
    EXPECT_TRUE(showsNormal());
}

// Dragging to y −60 leaves the button, so no action is sent, yet the delayed return still runs.
TEST_F(ORVAToolBarItemTest, ATouchLiftedOutsideSendsNothingAndTheIconReturnsASecondLater)
{
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseMove(button(), QPoint(30, -60));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(30, -60));

    EXPECT_EQ(taps, 0);
    ns::Scheduler::advance(0.9);
    EXPECT_TRUE(showsSelected());
    ns::Scheduler::advance(0.1);
    EXPECT_TRUE(showsNormal());
}

TEST_F(ORVAToolBarItemTest, TwoQuickTapsEndOnThePictureShownBefore)
{
    tap();
    ns::Scheduler::advance(0.3);
    tap();
    EXPECT_TRUE(showsNormal());  // the second touch down flipped it back

    ns::Scheduler::advance(0.7);
    EXPECT_TRUE(showsSelected());  // the first delayed flip
    ns::Scheduler::advance(0.3);
    EXPECT_TRUE(showsNormal());
    EXPECT_EQ(taps, 2);
}

// Without event_didTouchUpSide the selected picture stays after settling, and only the next touch
// down flips it back.
TEST_F(ORVAToolBarItemTest, AHandlerThatDoesNotCompleteTheTapLeavesTheSelectedIcon)
{
    completesTap = false;
    tap();
    settle();
    EXPECT_TRUE(showsSelected());

    tap();
    EXPECT_TRUE(showsNormal());
}

// Deleting the target stops delivery even though the item and its handler live on.
TEST(ORVAToolBarItem, AGoneTargetGetsNoAction)
{
    int taps = 0;
    auto* target = new QObject;
    ORVAToolBarItem item(QRectF(0, 0, 64, 49), QStringLiteral("Edit"), [&taps](ui::Control*) { ++taps; }, target);
    delete target;

    item.buttonClickable()->sendActionsForControlEvents(ui::Control::TouchUpInside);

    EXPECT_EQ(taps, 0);
}

class ORVAToolBarTest : public ScreenTest {};

TEST_F(ORVAToolBarTest, ShowsTheBarPictureOverItsWholeFrame)
{
    // A fresh bar has a background image filling its own bounds and no item yet.
    ORVAToolBar bar(QRectF(0, 618, 375, 49));

    ASSERT_NE(bar.imageViewBG(), nullptr);
    EXPECT_EQ(bar.imageViewBG()->frame(), QRectF(0, 0, 375, 49));
    EXPECT_FALSE(bar.imageViewBG()->image().isNull());
    EXPECT_EQ(bar.orvaToolBarItem(), nullptr);
}

TEST_F(ORVAToolBarTest, OlderLayoutFramesSitAtTheFootOfTheDevicesScreen)
{
    // On a tablet the phone frame is still 320 wide, placed 20 + 44 + 49 above the 768 height; the
    // centred tablet frame ignores its flag.
    EXPECT_EQ(ORVAToolBar::newFrameForiPhone(), QRectF(0, 455, 320, 49));  // a phone above 960 pixels
    showWindow(ui::DeviceProfile::tablet());
    EXPECT_EQ(ORVAToolBar::newFrameForiPhone(), QRectF(0, 768 - 20 - 44 - 49, 320, 49));
    EXPECT_EQ(ORVAToolBar::newFrameForiPad_Center(true), ORVAToolBar::newFrameForiPad_Center(false));
}

} // namespace
