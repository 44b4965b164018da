/*
 * Tests view animation built on a split between model and presentation values. Inside
 * View::animate the model value changes at once, while the presentation value moves over the
 * duration along a timing curve. The completion reports true on a natural end and false when the
 * animation is cut off. Scheduler::advance drives time, so each test can check exact values part
 * way through. The fixture holds a host view and a child it reaches by reference and adds to the
 * host in SetUp; the final test checks TimingCurve on its own.
 */
#include "platform/foundation/Scheduler.h"
#include "platform/ui/TimingCurve.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using ns::Scheduler;
using ui::View;
using ui::ViewAnimation;

class ViewAnimationTest : public ::testing::Test {
protected:
    View host{QRectF(0, 0, 500, 500)};
    // Created with new and held by reference; SetUp adds it to host.
    View& view = *new View(QRectF(0, 0, 100, 100));
    // Stays empty until the completion runs, so a test can tell "not yet" apart from false.
    std::optional<bool> finished;

    void SetUp() override { host.addSubview(&view); }

    ViewAnimation::Completion record()
    {
        return [this](bool value) { finished = value; };
    }

    static ViewAnimation::Options linear()
    {
        ViewAnimation::Options options;
        options.curve = ui::TimingCurve::Kind::Linear;
        return options;
    }
};

TEST_F(ViewAnimationTest, FrameMovesOverTheDurationWhileTheModelHasItsEndAtOnce)
{
    // This overload takes a delay and options, here a linear curve; the shorter overload is
    // expected to ease in and out, as the next test shows.
    View::animate(1.0, 0, linear(), [this] { view.setFrame(QRectF(100, 0, 200, 100)); }, record());
    EXPECT_EQ(view.frame(), QRectF(100, 0, 200, 100));
    EXPECT_EQ(view.presentationFrame(), QRectF(0, 0, 100, 100));
    Scheduler::advance(0.5);
    // Halfway along a linear curve, x goes from 0 to 100 and reads 50, and the width goes from 100
    // to 200 and reads 150.
    EXPECT_NEAR(view.presentationFrame().x(), 50, 1e-6);
    EXPECT_NEAR(view.presentationFrame().width(), 150, 1e-6);
    EXPECT_FALSE(finished.has_value());
    Scheduler::advance(0.5);
    EXPECT_EQ(view.presentationFrame(), QRectF(100, 0, 200, 100));
    EXPECT_EQ(view.geometry(), QRect(100, 0, 200, 100)) << "the widget shows what the screen shows";
    ASSERT_TRUE(finished.has_value());
    EXPECT_TRUE(*finished);
}

TEST_F(ViewAnimationTest, AlphaFollowsTheEaseInOutCurve)
{
    View::animate(0.4, [this] { view.setAlpha(0); }, record());
    EXPECT_EQ(view.alpha(), 0.0);
    EXPECT_FALSE(view.takesTouches()) << "touches follow the model value";
    Scheduler::advance(0.1);
    // Alpha runs from 1 to 0, so at a quarter of the time it reads 1 minus the curve's value at
    // 0.25.
    const double quarter = 1 - ui::TimingCurve(ui::TimingCurve::Kind::EaseInOut).valueAt(0.25);
    EXPECT_NEAR(view.presentationAlpha(), quarter, 1e-6);
    EXPECT_GT(view.presentationAlpha(), 0.75) << "ease-in starts slowly";
    Scheduler::advance(0.1);
    // At half the duration the test expects exactly 0.5.
    EXPECT_NEAR(view.presentationAlpha(), 0.5, 1e-6);
    Scheduler::advance(0.2);
    EXPECT_EQ(view.presentationAlpha(), 0.0);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST_F(ViewAnimationTest, ReplacedAnimationReportsNotFinishedAndTheNewOneStartsWhereTheScreenIs)
{
    std::optional<bool> second;
    View::animate(1.0, 0, linear(), [this] { view.setFrame(QRectF(100, 0, 100, 100)); }, record());
    Scheduler::advance(0.5);
    // Started at 0.5 s, the second animation takes over from the drawn x of 50, not from the first
    // animation's model value of 100.
    View::animate(1.0, 0, linear(), [this] { view.setFrame(QRectF(0, 0, 100, 100)); },
                  [&second](bool value) { second = value; });
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_NEAR(view.presentationFrame().x(), 50, 1e-6);
    Scheduler::advance(0.5);
    // Halfway through the new linear run, going from 50 toward 0 gives 25.
    EXPECT_NEAR(view.presentationFrame().x(), 25, 1e-6);
    Scheduler::advance(0.5);
    EXPECT_EQ(second, std::optional<bool>(true));
}

TEST_F(ViewAnimationTest, SettingTheValueWithoutAnimationCutsTheAnimationOff)
{
    View::animate(1.0, [this] { view.setAlpha(0.2); }, record());
    Scheduler::advance(0.3);
    // Setting alpha outside animate ends the animation with false, and the drawn value jumps
    // straight to the new one.
    view.setAlpha(1);
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_EQ(view.presentationAlpha(), 1.0);
    Scheduler::advance(1.0);
    EXPECT_EQ(view.presentationAlpha(), 1.0);
}

TEST_F(ViewAnimationTest, RemovingAnimationsShowsTheEndAndReportsNotFinished)
{
    View::animate(1.0, [this] { view.setFrame(QRectF(0, 300, 100, 100)); }, record());
    Scheduler::advance(0.2);
    // removeAllAnimations snaps the drawn frame to the model value and reports false.
    view.removeAllAnimations();
    EXPECT_EQ(view.presentationFrame(), QRectF(0, 300, 100, 100));
    EXPECT_EQ(finished, std::optional<bool>(false));
}

TEST_F(ViewAnimationTest, DelayKeepsTheStartThenMoves)
{
    View::animate(0.5, 0.5, linear(), [this] { view.setRotation(1.0); }, record());
    Scheduler::advance(0.4);
    EXPECT_EQ(view.presentationRotation(), 0.0);
    // At 0.75 s the run is 0.25 s into its 0.5 s after the 0.5 s delay, so half of 1.0 gives 0.5.
    Scheduler::advance(0.35);
    EXPECT_NEAR(view.presentationRotation(), 0.5, 1e-6);
    Scheduler::advance(0.25);
    EXPECT_EQ(view.presentationRotation(), 1.0);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST_F(ViewAnimationTest, ContentOffsetMovesTheSubviews)
{
    auto* child = new View(QRectF(0, 0, 10, 10));
    view.addSubview(child);
    // Moving the bounds origin to y 40 shifts the child's widget up by the drawn offset, -20
    // halfway, while the child's frame stays at 0.
    View::animate(1.0, 0, linear(), [this] { view.setBounds(QRectF(0, 40, 100, 100)); }, record());
    Scheduler::advance(0.5);
    EXPECT_NEAR(view.presentationBoundsOrigin().y(), 20, 1e-6);
    EXPECT_EQ(child->geometry().top(), -20);
    Scheduler::advance(0.5);
    EXPECT_EQ(child->geometry().top(), -40);
    EXPECT_EQ(child->frame().top(), 0.0);
}

TEST_F(ViewAnimationTest, AnimationsWithoutDurationApplyAtOnceAndCompleteOnTheNextTurn)
{
    // Zero duration sets the drawn value at once, but the completion waits for the next scheduler
    // turn, which advance(0) runs.
    View::animate(0, [this] { view.setAlpha(0.3); }, record());
    EXPECT_EQ(view.presentationAlpha(), 0.3);
    EXPECT_FALSE(finished.has_value());
    Scheduler::advance(0);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST_F(ViewAnimationTest, BlockThatChangesNothingCompletesAfterItsDuration)
{
    // Nothing changes, yet the completion still waits the full second.
    View::animate(1.0, [] {}, record());
    Scheduler::advance(0.9);
    EXPECT_FALSE(finished.has_value());
    Scheduler::advance(0.1);
    EXPECT_EQ(finished, std::optional<bool>(true));
}

TEST_F(ViewAnimationTest, RepeatingAnimationRunsUntilRemoved)
{
    ViewAnimation::Options options = linear();
    options.repeats = true;
    // Repeating and linear, 1.5 s into a 1 s cycle toward 6 gives 3; removing the animation then
    // shows the end value 6 and reports false.
    View::animate(1.0, 0, options, [this] { view.setRotation(6.0); }, record());
    Scheduler::advance(1.5);
    EXPECT_NEAR(view.presentationRotation(), 3.0, 1e-6);
    EXPECT_FALSE(finished.has_value());
    view.removeAllAnimations();
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_EQ(view.presentationRotation(), 6.0);
}

TEST_F(ViewAnimationTest, DestroyedViewEndsItsAnimation)
{
    auto* doomed = new View(QRectF(0, 0, 10, 10));
    // Deleting the animated view ends its animation at once with false.
    View::animate(1.0, [doomed] { doomed->setAlpha(0); }, record());
    delete doomed;
    EXPECT_EQ(finished, std::optional<bool>(false));
    EXPECT_FALSE(ViewAnimation::hasAnimations(doomed));
}

TEST(TimingCurve, LinearIsTheIdentityAndEveryCurveRunsFromZeroToOne)
{
    // Each curve must start at 0, end at 1, and not fall between 0.3 and 0.6.
    for (const auto kind : {ui::TimingCurve::Kind::EaseInOut, ui::TimingCurve::Kind::EaseIn,
                            ui::TimingCurve::Kind::EaseOut, ui::TimingCurve::Kind::Linear}) {
        const ui::TimingCurve curve(kind);
        EXPECT_EQ(curve.valueAt(0), 0.0);
        EXPECT_EQ(curve.valueAt(1), 1.0);
        EXPECT_LE(curve.valueAt(0.3), curve.valueAt(0.6));
    }
    EXPECT_NEAR(ui::TimingCurve(ui::TimingCurve::Kind::Linear).valueAt(0.3), 0.3, 1e-9);
    // At 0.3, ease-in lags behind linear and ease-out runs ahead of it.
    EXPECT_LT(ui::TimingCurve(ui::TimingCurve::Kind::EaseIn).valueAt(0.3), 0.3);
    EXPECT_GT(ui::TimingCurve(ui::TimingCurve::Kind::EaseOut).valueAt(0.3), 0.3);
}

} // namespace
