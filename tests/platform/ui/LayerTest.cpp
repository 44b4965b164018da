/*
 * Checks that layer animations change only the presentation values as scheduler time passes, while
 * the model position and transform stay put. An ended animation keeps showing its end only when
 * kept. Animations under different keys and delays overlap, and one added under a used key
 * replaces the old one.
 */
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Layer.h"

#include <gtest/gtest.h>

namespace {

// Builds a linear move to position with the given timing; the transform stays default unless a
// test sets it.
ui::LayerAnimation moveTo(const QPointF& position, double duration, double delay, bool kept)
{
    ui::LayerAnimation animation;
    animation.position = position;
    animation.duration = duration;
    animation.delay = delay;
    animation.keptAfterEnd = kept;
    return animation;
}

TEST(LayerTest, AnEndedAnimationShowsItsEndOnlyWhenKeptAndTheModelNeverMoves)
{
    for (const bool kept : {true, false}) {
        ui::Layer layer{ui::Image()};
        layer.setPosition(QPointF(10, 10));
        ui::LayerAnimation turn = moveTo(QPointF(110, 60), 1, 0, kept);
        turn.transform = ui::LayerTransform{2, 1.5};
        layer.addAnimation(turn, QStringLiteral("turn"));
        ns::Scheduler::advance(0.5);
        // Half of one second from (10,10) to (110,60) gives (60,35); scale moves 1 to 2 and
        // rotation 0 to 1.5, giving 1.5 and 0.75.
        EXPECT_EQ(layer.presentationPosition(), QPointF(60, 35)) << "linear, half way";
        EXPECT_NEAR(layer.presentationTransform().scale, 1.5, 1e-9);
        EXPECT_NEAR(layer.presentationTransform().rotation, 0.75, 1e-9) << "the angle itself moves";
        // At 1.5 seconds the animation is over, so only keptAfterEnd decides what shows.
        ns::Scheduler::advance(1);
        EXPECT_EQ(layer.presentationPosition(), kept ? QPointF(110, 60) : QPointF(10, 10)) << kept;
        EXPECT_EQ(layer.presentationTransform(), kept ? (ui::LayerTransform{2, 1.5}) : ui::LayerTransform()) << kept;
        EXPECT_EQ(layer.animationKeys(), kept ? QStringList{"turn"} : QStringList()) << kept;
        EXPECT_EQ(layer.position(), QPointF(10, 10));
        EXPECT_EQ(layer.transform(), ui::LayerTransform());
    }
}

TEST(LayerTest, ALaterAnimationShowsOverAnEarlierOneOnceItBeginsAndSetsOutFromWhatShows)
{
    ui::Layer layer{ui::Image()};
    layer.addAnimation(moveTo(QPointF(100, 0), 1, 0, true), QStringLiteral("out"));
    layer.addAnimation(moveTo(QPointF(0, 0), 1, 0.5, true), QStringLiteral("back"));
    ns::Scheduler::advance(0.5);
    EXPECT_EQ(layer.presentationPosition(), QPointF(50, 0)) << "the delayed one has not begun";
    ns::Scheduler::advance(0.5);
    const QPointF setOut = layer.presentationPosition();
    EXPECT_GT(setOut.x(), 0);
    // At one second "back" is half way through, having set out at 0.5 seconds from the 50 that
    // "out" showed then, so it lies below 50 but above 0.
    EXPECT_LT(setOut.x(), 50) << "on its way back from about 50";
    ns::Scheduler::advance(1);
    EXPECT_EQ(layer.presentationPosition(), QPointF(0, 0));

    // Reusing the key "out" replaces that animation and moves it after "back", so it shows over
    // back and ends at (30,30).
    layer.addAnimation(moveTo(QPointF(30, 30), 0.2, 0, true), QStringLiteral("out"));
    EXPECT_EQ(layer.animationKeys(), (QStringList{"back", "out"})) << "the new one replaced the old under its key";
    ns::Scheduler::advance(1);
    EXPECT_EQ(layer.presentationPosition(), QPointF(30, 30));
    layer.removeAllAnimations();
    // With no animations left, the unchanged model position (0,0) shows.
    EXPECT_EQ(layer.presentationPosition(), QPointF(0, 0));
}

} // namespace
