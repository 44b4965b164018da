// Taps told from double taps on the scheduler's clock, and the zoom about a point: by
// pinch (a touchpad's gesture or two fingers), by the wheel and animated from code.
#include "ZoomPagesSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/DoubleTapDetector.h"
#include "support/PointerGestures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

// One two-tap scenario: how far away and how late the second tap comes, and the exact lines the
// page must log.
struct TapCase {
    const char* name;
    QPointF secondApart;  // where the second tap lands from the first
    // This gap is in scheduler seconds; the cases below use 0.1 as soon and 0.6 as late.
    double gapSeconds;
    QStringList log;
};

class TapsAndDoubleTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapsAndDoubleTaps, ASecondTapSoonAndNearMakesADoubleTap)
{
    const TapCase& c = GetParam();
    ZoomPagesWindow screen;
    ZoomPage* page = screen.pages.first();
    // With double-tap recognition on, a first tap is held back. Without it, a tap is logged at
    // once, as the next test shows.
    page->setRecognizesDoubleTap(true);
    const QPointF first = ZoomPagesWindow::inWindow(50, 60);
    QTest::mouseClick(screen.window->windowHandle(), Qt::LeftButton, {}, first.toPoint());
    EXPECT_TRUE(page->log.isEmpty()) << "a tap waits for a second one";
    // The scheduler's clock, not wall time, separates the two taps, so the gap is exact.
    ns::Scheduler::advance(c.gapSeconds);
    QTest::mouseClick(screen.window->windowHandle(), Qt::LeftButton, {}, (first + c.secondApart).toPoint());
    // Two double-tap intervals are enough for any held tap to time out and be logged before the
    // log is compared.
    ns::Scheduler::advance(2 * ui::DoubleTapDetector::interval());
    EXPECT_EQ(c.log, page->log);
}

// A second tap 2,1 away after 0.1 seconds gives one double tap, logged at the first tap's point
// 50,60. A second tap that comes late, or 60 points away, leaves two single taps, each logged at
// its own point.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapsAndDoubleTaps,
    ::testing::Values(TapCase{"SoonAndNear", QPointF(2, 1), 0.1, {QStringLiteral("double 50,60")}},
                      TapCase{"Late", QPointF(0, 0), 0.6, {QStringLiteral("tap 50,60"), QStringLiteral("tap 50,60")}},
                      TapCase{"FarApart", QPointF(60, 0), 0.1,
                              {QStringLiteral("tap 50,60"), QStringLiteral("tap 110,60")}}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST(TapsAndDoubleTaps, WithoutDoubleTapsATapComesAtOnce)
{
    ZoomPagesWindow screen;
    QTest::mouseClick(screen.window->windowHandle(), Qt::LeftButton, {}, ZoomPagesWindow::inWindow(50, 60).toPoint());
    EXPECT_EQ(QStringList{QStringLiteral("tap 50,60")}, screen.pages.first()->log);
}

enum class PinchInput { Touchpad, TwoFingers };

struct PinchCase {
    const char* name;
    QPointF centre;  // on the page
    qreal scale;
    qreal zoomAfter;
    QPointF offsetAfter;
};

class Pinch : public ::testing::TestWithParam<std::tuple<PinchInput, PinchCase>> {};

// The content under the fingers' centre stays there, as far as the edges allow.
TEST_P(Pinch, ZoomsAboutTheCentreWithinTheLimits)
{
    // Every pinch case runs once per input: a touchpad pinch sent to the page, and a two-finger
    // pinch in the window about the same point. Both must give the same zoom and offset.
    const auto& [input, c] = GetParam();
    ZoomPagesWindow screen;
    ZoomPage* page = screen.pages.first();
    if (input == PinchInput::Touchpad)
        gestures::touchpadPinch(page, c.centre, c.scale);
    else
        gestures::twoFingerPinch(screen.window.get(), ZoomPagesWindow::inWindow(c.centre.x(), c.centre.y()), 40,
                                 c.scale);
    EXPECT_NEAR(c.zoomAfter, page->zoomScale(), 1e-9);
    EXPECT_NEAR(c.offsetAfter.x(), page->contentOffset().x(), 1e-6);
    EXPECT_NEAR(c.offsetAfter.y(), page->contentOffset().y(), 1e-6);
    // Exactly one end line with the final scale is expected, so the many updates of a pinch must
    // not each end a zoom.
    EXPECT_EQ(QStringList{QStringLiteral("end zoom %1").arg(c.zoomAfter)}, page->log) << "one zoom, ended once";
    EXPECT_FALSE(page->isZooming());
    // The page sits inside a pager, and a pinch must leave the pager's sideways offset at 0.
    EXPECT_EQ(0, screen.pager->contentOffset().x()) << "a pinch does not page";
}

INSTANTIATE_TEST_SUITE_P(
    Pinches, Pinch,
    ::testing::Combine(::testing::Values(PinchInput::Touchpad, PinchInput::TwoFingers),
                       ::testing::Values(PinchCase{"InAtTheMiddle", QPointF(100, 100), 2, 2, QPointF(100, 100)},
                                         PinchCase{"InOffCentre", QPointF(50, 80), 2, 2, QPointF(50, 80)},
                                         PinchCase{"PastTheMaximum", QPointF(100, 100), 8, 4, QPointF(300, 300)},
                                         PinchCase{"OutBelowTheMinimum", QPointF(100, 100), 0.5, 1, QPointF()})),
    [](const ::testing::TestParamInfo<std::tuple<PinchInput, PinchCase>>& info) {
        return std::string(std::get<0>(info.param) == PinchInput::Touchpad ? "Touchpad" : "TwoFingers")
            + std::get<1>(info.param).name;
    });

TEST(ZoomAboutAPoint, TheControlWheelZoomsAboutThePointer)
{
    ZoomPagesWindow screen;
    ZoomPage* page = screen.pages.first();
    // Two wheel notches of 120 with Control held. The expected 1.5625 is 1.25 squared, and the
    // offset (50,80) × 0.5625 keeps the point under the pointer.
    QWheelEvent event(QPointF(50, 80), page->mapToGlobal(QPointF(50, 80)), QPoint(), QPoint(0, 2 * 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page, &event);
    EXPECT_DOUBLE_EQ(1.5625, page->zoomScale());
    EXPECT_EQ(QPointF(50 * 0.5625, 80 * 0.5625), page->contentOffset());
}

TEST(ZoomAboutAPoint, AnAnimatedZoomRunsOnTheClockAndEndsOnce)
{
    ZoomPagesWindow screen;
    ZoomPage* page = screen.pages.first();
    page->setZoomScale(3, QPointF(50, 80), true);
    // Halfway through the animation the zoom is between 1 and 3, and nothing has been logged yet
    // because the zoom has not ended.
    ns::Scheduler::advance(ui::ScrollView::scrollAnimationDuration / 2);
    EXPECT_TRUE(page->isZooming());
    EXPECT_GT(page->zoomScale(), 1);
    EXPECT_LT(page->zoomScale(), 3);
    EXPECT_TRUE(page->log.isEmpty());
    ns::Scheduler::advance(ui::ScrollView::scrollAnimationDuration);
    EXPECT_EQ(3, page->zoomScale());
    // Zooming to 3 about 50,80 gives an offset of (50,80) × (3 − 1) = (100,160).
    EXPECT_EQ(QPointF(100, 160), page->contentOffset()) << "the point stays where it shows";

    page->setZoomScale(1, QPointF(150, 240), true);
    // A press during the second animation jumps the zoom to its target, zoom 1 at offset 0, and
    // logs its end. The release that follows is not reported as a tap.
    QTest::mousePress(screen.window->windowHandle(), Qt::LeftButton, {}, ZoomPagesWindow::inWindow(10, 10).toPoint());
    EXPECT_EQ(1, page->zoomScale()) << "a press ends the zoom where it was going";
    EXPECT_EQ(QPointF(0, 0), page->contentOffset());
    EXPECT_EQ((QStringList{QStringLiteral("end zoom 3"), QStringLiteral("end zoom 1")}), page->log);
    QTest::mouseRelease(screen.window->windowHandle(), Qt::LeftButton, {}, ZoomPagesWindow::inWindow(10, 10).toPoint());
    EXPECT_EQ(2, page->log.size()) << "the press that stopped the zoom is no tap";
}

} // namespace
