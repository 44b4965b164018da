/*
 * Checks Animator against the Scheduler's clock, which moves only when a test advances it. An
 * animation waits out its delay, then calls its step with a progress that climbs to 1 each frame,
 * and calls its completion with true when the end was reached or false when it was stopped.
 * AnimationLog records every step with its progress and time, and when the completion came and
 * with what.
 */
#include "platform/foundation/Animator.h"
#include "platform/foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <QList>

#include <optional>

namespace {

using ns::Animator;
using ns::Scheduler;

// Records the steps and the completion of one animation.
struct AnimationLog {
    QList<double> progress;
    QList<double> stepTimes;
    // Empty until the completion is called, so an animation that has not ended shows no value at
    // all.
    std::optional<bool> finished;
    double finishedAt = -1;

    std::shared_ptr<Animator> start(double delay, double duration)
    {
        return Animator::start(
            delay, duration,
            [this](double p) {
                progress.append(p);
                stepTimes.append(Scheduler::now());
            },
            [this](bool done) {
                finished = done;
                finishedAt = Scheduler::now();
            });
    }
};

TEST(Animator, StepsEveryFrameAfterTheDelayAndEndsAtOne)
{
    AnimationLog log;
    // Delay 0.2 and duration 0.5, so the end falls at 0.7.
    const auto animator = log.start(0.2, 0.5);
    Scheduler::advance(0.2);
    EXPECT_TRUE(log.progress.isEmpty());

    // The clock reaches 0.8, past the end at 0.7.
    Scheduler::advance(0.6);

    ASSERT_FALSE(log.progress.isEmpty());
    EXPECT_EQ(log.progress.last(), 1.0);
    for (int i = 1; i < log.progress.size(); ++i) {
        EXPECT_GT(log.progress[i], log.progress[i - 1]);
        // Steps follow each other at most one frame apart; the 1e-9 lets the float sums through.
        EXPECT_LE(log.stepTimes[i] - log.stepTimes[i - 1], Scheduler::frameInterval + 1e-9);
    }
    EXPECT_GT(log.progress.first(), 0.0);
    EXPECT_EQ(log.finished, true);
    // 0.2 of delay plus 0.5 of running.
    EXPECT_DOUBLE_EQ(log.finishedAt, 0.7);
    EXPECT_FALSE(animator->isRunning());
}

TEST(Animator, ProgressFollowsTheClockHalfWay)
{
    AnimationLog log;
    log.start(0, 1);
    Scheduler::advance(0.5);
    ASSERT_FALSE(log.progress.isEmpty());
    // Halfway through a one-second run the progress is 0.5, give or take one frame.
    EXPECT_NEAR(log.progress.last(), 0.5, Scheduler::frameInterval);
    EXPECT_FALSE(log.finished.has_value());
}

TEST(Animator, StoppingEndsWithoutALastStep)
{
    AnimationLog log;
    const auto animator = log.start(0, 1);
    Scheduler::advance(0.3);
    const qsizetype steps = log.progress.size();

    // After stopping no step comes, the completion says false, and neither a second stop nor a
    // finish calls it again with true.
    animator->stop();
    Scheduler::advance(2);

    EXPECT_EQ(log.progress.size(), steps);
    EXPECT_EQ(log.finished, false);
    animator->stop();
    animator->finish();
    EXPECT_EQ(log.finished, false);
}

TEST(Animator, FinishingJumpsToTheEnd)
{
    AnimationLog log;
    const auto animator = log.start(0, 1);
    // Finishing at time 0 gives one step with progress 1 and a true completion at once; later
    // frames add nothing.
    animator->finish();
    EXPECT_EQ(log.progress, QList<double>({1.0}));
    EXPECT_EQ(log.finished, true);
    EXPECT_DOUBLE_EQ(log.finishedAt, 0.0);
    Scheduler::advance(2);
    EXPECT_EQ(log.progress.size(), 1);
}

TEST(Animator, ZeroDurationMakesOneStepOnTheNextTurn)
{
    AnimationLog log;
    // With no duration, nothing runs inside start; the single step with 1 comes when the clock is
    // next advanced, even by zero.
    log.start(0, 0);
    EXPECT_TRUE(log.progress.isEmpty());
    Scheduler::advance(0);
    EXPECT_EQ(log.progress, QList<double>({1.0}));
    EXPECT_EQ(log.finished, true);
}

TEST(Animator, AStepMayStopItsOwnAnimation)
{
    AnimationLog log;
    std::shared_ptr<Animator> animator;
    // Stopping from inside its own step ends the animation with false.
    animator = Animator::start(
        0, 1, [&](double) { animator->stop(); }, [&](bool done) { log.finished = done; });
    Scheduler::advance(2);
    EXPECT_EQ(log.finished, false);
}

TEST(Animator, ACompletionMayStartTheNextAnimation)
{
    AnimationLog second;
    std::optional<bool> firstFinished;
    // The step may be null; the first run ends at 0.5, and the second, started from its
    // completion, ends at 1.0.
    Animator::start(
        0, 0.5, nullptr, [&](bool done) {
            firstFinished = done;
            second.start(0, 0.5);
        });
    Scheduler::advance(1);
    EXPECT_EQ(firstFinished, true);
    EXPECT_EQ(second.finished, true);
    EXPECT_DOUBLE_EQ(second.finishedAt, 1.0);
}

} // namespace
