/*
 * Drives Timer through the Scheduler's clock: Scheduler::advance moves now() forward, and the
 * tests require that timers due within that span fire, so callbacks can record now() and compare
 * it with exact multiples of the interval. The cases fix the repeating schedule, one-shot
 * invalidation and calls to fire() by hand. They also fix that once invalidate() is called,
 * nothing keeps the timer or its captured action alive.
 */
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using ns::Scheduler;
using ns::Timer;

// Interval and advance are in seconds, and firings is how many callbacks the advance must produce;
// for example, interval 30 over an advance of 100 fires at 30, 60 and 90, so three.
struct RepeatCase {
    double interval;
    double advance;
    int firings;
};

class RepeatingTimer : public ::testing::TestWithParam<RepeatCase> {};

// A long advance fires the timer once per interval, without drift from rounding; an
// interval of zero is raised to the minimum instead of spinning.
TEST_P(RepeatingTimer, FiresOncePerIntervalOverALongAdvance)
{
    const RepeatCase& c = GetParam();
    QList<double> firedAt;
    const auto timer = Timer::scheduledTimer(c.interval, true, [&](Timer&) { firedAt.append(Scheduler::now()); });

    Scheduler::advance(c.advance);

    ASSERT_EQ(firedAt.size(), c.firings);
    // Compares against timeInterval() rather than c.interval, so the zero-interval row is checked
    // against the raised minimum; ten firings within 0.001 requires a minimum no larger than
    // 0.0001.
    for (int i = 0; i < firedAt.size(); ++i)
        EXPECT_NEAR(firedAt[i], (i + 1) * timer->timeInterval(), 1e-9);
    EXPECT_TRUE(timer->isValid());
}

INSTANTIATE_TEST_SUITE_P(Intervals, RepeatingTimer,
                         ::testing::Values(RepeatCase{30, 100, 3}, RepeatCase{30, 90, 3}, RepeatCase{0.1, 1, 10},
                                           RepeatCase{0.3, 3, 10}, RepeatCase{1.0 / 60, 10, 600},
                                           RepeatCase{0, 0.001, 10}));

TEST(Timer, OneShotFiresOnceAndBecomesInvalid)
{
    int firings = 0;
    const auto timer = Timer::scheduledTimer(2, false, [&](Timer&) { ++firings; });
    Scheduler::advance(1.9);
    EXPECT_EQ(firings, 0);
    Scheduler::advance(10);
    EXPECT_EQ(firings, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(Timer, FiringARepeatingTimerByHandKeepsItsSchedule)
{
    QList<double> firedAt;
    const auto timer = Timer::scheduledTimer(30, true, [&](Timer&) { firedAt.append(Scheduler::now()); });
    timer->fire();
    Scheduler::advance(20);
    timer->fire();
    Scheduler::advance(40);
    // The manual fire at 20 does not shift the schedule: the automatic firings stay at 30 and 60
    // rather than moving to 50.
    EXPECT_EQ(firedAt, QList<double>({0, 20, 30, 60}));
}

TEST(Timer, FiringAOneShotByHandInvalidatesIt)
{
    int firings = 0;
    const auto timer = Timer::scheduledTimer(1, false, [&](Timer&) { ++firings; });
    timer->fire();
    EXPECT_FALSE(timer->isValid());
    Scheduler::advance(5);
    timer->fire();
    EXPECT_EQ(firings, 1);
}

TEST(Timer, AnInvalidatedTimerNeverFiresAgain)
{
    int firings = 0;
    const auto timer = Timer::scheduledTimer(1, true, [&](Timer& self) {
        if (++firings == 2)
            self.invalidate();
    });
    Scheduler::advance(10);
    EXPECT_EQ(firings, 2);
    EXPECT_FALSE(timer->isValid());
}

TEST(Timer, TheSchedulerKeepsATimerAliveUntilItIsInvalidated)
{
    int firings = 0;
    // Only a weak reference is held here, so the timer stays alive solely through the scheduler
    // until invalidate() releases it.
    std::weak_ptr<Timer> weak = Timer::scheduledTimer(1, true, [&](Timer&) { ++firings; });
    Scheduler::advance(3);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(firings, 3);

    weak.lock()->invalidate();
    EXPECT_TRUE(weak.expired());
}

TEST(Timer, InvalidatingLetsGoOfTheAction)
{
    auto captured = std::make_shared<int>(0);
    const auto timer = Timer::scheduledTimer(1, true, [captured](Timer&) {});
    EXPECT_EQ(captured.use_count(), 2);
    timer->invalidate();
    EXPECT_EQ(captured.use_count(), 1);
}

} // namespace
