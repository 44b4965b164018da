/*
 * Checks LargeImageView, a zooming scroll view that loads a picture file in the background behind
 * a dimmed overlay with a spinner, then fits the picture into its bounds. The fixture places a 300
 * x 400 view inside a 375 x 667 parent. loaded() polls the main thread until the overlay is gone,
 * which marks the end of a load. Later tests drive zoom, frame changes and removal from the
 * superview, and IntegralRect pins the rectangle the picture is fitted to.
 */
#include "ImageTestSupport.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "viewer/LargeImageView.h"

#include <memory>

namespace {

using namespace ImageFixtures;

class LargeImageViewTest : public ImageFileTest {
protected:
    // view is a raw pointer added to parent. The removal test takes it into a unique_ptr before
    // detaching it, so it is freed then.
    LargeImageViewTest() : parent(QRectF(0, 0, 375, 667)), view(new LargeImageView(QRectF(0, 0, 300, 400)))
    {
        parent.addSubview(view);
    }

    // Returns what waitUntil returns, so a load that never ends fails the ASSERT instead of
    // letting the test read a half-loaded view.
    bool loaded() { return ns::MainThread::waitUntil([this] { return !view->pV_loading(); }); }

    ui::View parent;
    LargeImageView* view;
};

TEST_F(LargeImageViewTest, StartsEmptyAndZoomsUpToFour)
{
    // Before any load, the content view fills the 300 x 400 bounds, and the view is its own
    // delegate, zooming its content view from 1 to 4.
    EXPECT_EQ(view->pVimg_content()->frame(), QRectF(0, 0, 300, 400));
    EXPECT_TRUE(view->pVimg_content()->image().isNull());
    EXPECT_EQ(view->minimumZoomScale(), 1);
    EXPECT_EQ(view->maximumZoomScale(), 4);
    EXPECT_TRUE(view->bounces());
    EXPECT_FALSE(view->showsVerticalScrollIndicator());
    EXPECT_FALSE(view->showsHorizontalScrollIndicator());
    EXPECT_EQ(view->delegate(), view);
    EXPECT_EQ(view->viewForZoomingInScrollView(*view), view->pVimg_content());
}

TEST_F(LargeImageViewTest, LoadsThePictureBehindAnOverlay)
{
    const QString path = writePng(QStringLiteral("wide.png"), quartered(800, 600));
    view->setImgPath(path);
    EXPECT_EQ(view->imgPath(), path);
    ASSERT_NE(view->pV_loading(), nullptr);
    // While loading, the overlay covers the bounds at alpha 0.7, and the spinner sits at the
    // middle of 300 x 400.
    EXPECT_EQ(view->pV_loading()->frame(), view->bounds());
    EXPECT_EQ(view->pV_loading()->alpha(), 0.7);
    EXPECT_EQ(view->pV_loading()->backgroundColor(), QColor(Qt::black));
    ASSERT_NE(view->pV_act(), nullptr);
    EXPECT_TRUE(view->pV_act()->isAnimating());
    EXPECT_EQ(view->pV_act()->center(), QPointF(150, 200));

    ASSERT_TRUE(loaded());
    // Once loaded, the spinner is gone. 800 x 600 fitted to width 300 is 225 high, placed at (400
    // - 225) / 2 = 87.5.
    EXPECT_EQ(view->pV_act(), nullptr);
    EXPECT_EQ(view->pVimg_content()->frame(), QRectF(0, 87.5, 300, 225));
    EXPECT_EQ(quartersOf(view->pVimg_content()->image()), kUpright);
}

TEST_F(LargeImageViewTest, ViewOffScreenDoesNotShowTheResult)
{
    const QString path = writePng(QStringLiteral("a.png"), quartered(80, 60));
    LargeImageView offScreen(QRectF(0, 0, 300, 400));
    offScreen.setImgPath(path);
    // The same load, started later, tells when the first one has had its turn.
    view->setImgPath(path);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_TRUE(offScreen.pVimg_content()->image().isNull());
    EXPECT_NE(offScreen.pV_loading(), nullptr);
}

TEST_F(LargeImageViewTest, OnlyTheLatestPathIsShown)
{
    // Two loads in a row: the one started last must be the one shown, whichever finishes first.
    view->setImgPath(writePng(QStringLiteral("small.png"), quartered(40, 80)));
    view->setImgPath(writePng(QStringLiteral("large.png"),
                              quartered(2000, 2000, {Colour::Red, Colour::Red, Colour::Red, Colour::Red})));
    ASSERT_TRUE(loaded());
    // 2000 x 2000 fits as 300 x 300, centred at y = 50.
    EXPECT_EQ(view->pVimg_content()->frame(), QRectF(0, 50, 300, 300));
    EXPECT_EQ(quartersOf(view->pVimg_content()->image()),
              (Quarters{Colour::Red, Colour::Red, Colour::Red, Colour::Red}));
}

TEST_F(LargeImageViewTest, WhatIsNoPictureEndsTheLoadingShowingNothing)
{
    view->setImgPath(write(QStringLiteral("notes.png"), QByteArray("text")));
    ASSERT_TRUE(loaded());
    // A failed decode still clears the overlay, so loaded() succeeds with no image.
    EXPECT_TRUE(view->pVimg_content()->image().isNull());
}

TEST_F(LargeImageViewTest, ZoomKeepsASmallPictureInTheMiddle)
{
    view->setImgPath(writePng(QStringLiteral("wide.png"), quartered(800, 600)));
    ASSERT_TRUE(loaded());
    // At zoom 2, the 600 x 450 content exceeds the bounds both ways, so its centre is half the
    // content size.
    view->setZoomScale(2);
    EXPECT_EQ(view->pVimg_content()->frame().size(), QSizeF(600, 450));
    EXPECT_EQ(view->contentSize(), QSizeF(600, 450));
    EXPECT_EQ(view->pVimg_content()->center(), QPointF(300, 225));
    // At 1.1 the picture is 330 x 247.5. Its height is less than the 400 bounds, so the content
    // size keeps 400 and the picture stays centred at y = 200.
    view->setZoomScale(1.1);
    EXPECT_EQ(view->contentSize(), QSizeF(330, 400));
    EXPECT_EQ(view->pVimg_content()->center(), QPointF(165, 200));
}

TEST_F(LargeImageViewTest, NewFrameLaysThePictureOutAgain)
{
    view->setImgPath(writePng(QStringLiteral("wide.png"), quartered(800, 600)));
    ASSERT_TRUE(loaded());
    view->setZoomScale(3);
    view->setFrame(QRectF(0, 0, 200, 600));
    // The relayout waits for the frame animation. After it, the zoom is back to 1, and the picture
    // is refitted to 200 wide and 150 high at (600 - 150) / 2 = 225.
    ns::Scheduler::advance(LargeImageView::kFrameAnimationDuration);
    EXPECT_EQ(view->zoomScale(), 1);
    // The shown picture is the fitted 300 x 225.
    EXPECT_EQ(view->pVimg_content()->frame(), QRectF(0, 225, 200, 150));
    EXPECT_EQ(view->contentSize(), QSizeF(200, 600));
}

TEST_F(LargeImageViewTest, LeavingTheSuperviewResetsTheZoom)
{
    view->setImgPath(writePng(QStringLiteral("wide.png"), quartered(800, 600)));
    ASSERT_TRUE(loaded());
    view->setZoomScale(2);
    // Taken before removal so the view is deleted at the end of the test.
    std::unique_ptr<LargeImageView> removed(view);
    view->removeFromSuperview();
    EXPECT_EQ(view->zoomScale(), 1);
}

// A picture size (empty for none), a frame, and the rectangle IntegralRectInFrame should give.
struct IntegralCase {
    const char* label;
    QSize picture;
    QRectF frame;
    QRectF result;
};

std::ostream& operator<<(std::ostream& out, const IntegralCase& integralCase)
{
    return out << integralCase.label;
}

class IntegralRect : public ::testing::TestWithParam<IntegralCase> {};

TEST_P(IntegralRect, FollowsThePictureProportions)
{
    const IntegralCase& integralCase = GetParam();
    LargeImageView view(QRectF(0, 0, 300, 400));
    if (!integralCase.picture.isEmpty())
        view.pVimg_content()->setImage(ui::Image(quartered(integralCase.picture.width(), integralCase.picture.height())));
    EXPECT_EQ(view.IntegralRectInFrame(integralCase.frame), integralCase.result);
}

// The frame's origin is dropped. 1000 x 2000 in 300 x 400.7 takes the height cut to 400 and half
// of it, 200, as width.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegralRect,
    ::testing::Values(
        IntegralCase{"LargePictureTakesTheFrameHeight", {1000, 2000}, {5, 5, 300, 400.7}, {0, 0, 200, 400}},
        // A picture narrower than that width is laid out across the frame's width instead,
        // even past the frame's height.
        IntegralCase{"SmallPictureTakesTheFrameWidth", {100, 100}, {0, 0, 300, 200}, {0, 0, 300, 300}},
        IntegralCase{"NoPictureTakesTheFrameSize", {}, {10, 10, 300, 200}, {0, 0, 300, 200}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
