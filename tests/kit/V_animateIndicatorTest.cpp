/*
 * Checks the indicator's arrow-ring outline by testing sample points inside and outside it, and
 * its spin on the scheduler's clock. Once started, it is half a turn round at 0.6 seconds, still
 * animating after another 1.2, and stopping ends it.
 */
#include "kit/V_animateIndicator.h"
#include "platform/foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <numbers>

namespace {

struct PointCase {
    const char* name;
    QPointF point;
    bool filled;
};

class ArrowRing : public ::testing::TestWithParam<PointCase> {};

TEST_P(ArrowRing, FillsTheRingAndTheArrowHeadOnly)
{
    EXPECT_EQ(V_animateIndicator::arrowRingPath().contains(GetParam().point), GetParam().filled);
}

// The lambda names each case by its name field, so a failure reads as
// Points/ArrowRing.GapUpperRight and so on.
INSTANTIATE_TEST_SUITE_P(Points, ArrowRing,
                         ::testing::Values(PointCase{"Centre", QPointF(10, 10), false},
                                           PointCase{"RingBottom", QPointF(10, 17), true},
                                           PointCase{"RingLeft", QPointF(3, 10), true},
                                           PointCase{"GapUpperRight", QPointF(15, 6), false},
                                           PointCase{"ArrowHead", QPointF(13, 3), true},
                                           PointCase{"OutsideTheRing", QPointF(1, 1), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V_animateIndicator, TurnsOnceEvery1_2SecondsUntilStopped)
{
    V_animateIndicator indicator(QRectF(0, 0, 20, 20));
    EXPECT_FALSE(indicator.isAnimating());

    indicator.startAnimating();
    ns::Scheduler::advance(0.6);
    // Half of a 1.2-second turn is 0.6 seconds, so the rotation is half of 2π, that is π, within
    // 0.1 radians.
    EXPECT_NEAR(indicator.presentationRotation(), std::numbers::pi, 0.1);
    ns::Scheduler::advance(1.2);
    EXPECT_TRUE(indicator.isAnimating());  // it starts again at every end

    indicator.stopAnimating();
    EXPECT_FALSE(indicator.isAnimating());
}

} // namespace
