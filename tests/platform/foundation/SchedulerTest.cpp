/*
 * Exercises a scheduler whose clock is virtual by default. performAfterDelay and performAt queue
 * work, advance moves the clock forward and runs what falls due in order of due time, then of
 * scheduling, and reset clears the queue and sets the clock back to zero. The Recorder's closures
 * share its lists with each test, and the RealTimeScheduler fixture lets the Qt event loop run due
 * work instead of advance.
 */
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QStringList>

#include <thread>

namespace {

using ns::Scheduler;

// Records which work ran, and the clock each one saw.
struct Recorder {
    // Names in the order the work ran; times holds, at the same index, the clock each one saw.
    QStringList ran;
    QList<double> times;

    // The closure captures this, so the Recorder must still exist whenever the work runs.
    Scheduler::Work note(const QString& name)
    {
        return [this, name] {
            ran.append(name);
            // Reading the clock inside the work shows the time it was run at, not the time it was
            // scheduled.
            times.append(Scheduler::now());
        };
    }
};

TEST(Scheduler, RunsDueWorkInOrderOfTimeThenOfScheduling)
{
    Recorder recorder;
    Scheduler::performAfterDelay(0.3, recorder.note("c"));
    Scheduler::performAfterDelay(0.1, recorder.note("a"));
    Scheduler::performAfterDelay(0.2, recorder.note("b1"));
    Scheduler::performAfterDelay(0.2, recorder.note("b2"));

    // From 0 to 0.25, a (0.1), b1 and b2 (0.2) fall due and c (0.3) does not; the recorded times
    // show the clock is set to each work's due time while it runs, and b1 precedes b2 because it
    // was scheduled first.
    Scheduler::advance(0.25);
    EXPECT_EQ(recorder.ran, QStringList({"a", "b1", "b2"}));
    EXPECT_EQ(recorder.times, QList<double>({0.1, 0.2, 0.2}));
    EXPECT_DOUBLE_EQ(Scheduler::now(), 0.25);

    // 0.25 + 0.05 reaches c's due time of 0.3 exactly, so work due at the end of an advance runs
    // in it.
    Scheduler::advance(0.05);
    EXPECT_EQ(recorder.ran, QStringList({"a", "b1", "b2", "c"}));
}

TEST(Scheduler, ZeroDelayWorkWaitsForTheNextTurn)
{
    Recorder recorder;
    Scheduler::performAfterDelay(0, recorder.note("zero"));
    // A negative delay and a past time are treated like zero: nothing runs while scheduling, and
    // the clock never goes back to a past due time, so all three see 0.0.
    Scheduler::performAfterDelay(-5, recorder.note("negative"));
    Scheduler::performAt(Scheduler::now() - 1, recorder.note("past"));
    EXPECT_TRUE(recorder.ran.isEmpty());

    Scheduler::advance(0);
    EXPECT_EQ(recorder.ran, QStringList({"zero", "negative", "past"}));
    EXPECT_EQ(recorder.times, QList<double>({0.0, 0.0, 0.0}));
}

TEST(Scheduler, WorkScheduledByWorkRunsInTheSameAdvanceWhenItFallsDue)
{
    Recorder recorder;
    Scheduler::performAfterDelay(1, [&] {
        recorder.note("outer")();
        // Scheduled at clock 1.0: delay 0 runs at once in this advance, 0.5 falls due at 1.5
        // before the advance ends at 2, and 2 is due at 3 and waits.
        Scheduler::performAfterDelay(0, recorder.note("now"));
        Scheduler::performAfterDelay(0.5, recorder.note("inside"));
        Scheduler::performAfterDelay(2, recorder.note("later"));
    });

    Scheduler::advance(2);
    EXPECT_EQ(recorder.ran, QStringList({"outer", "now", "inside"}));
    EXPECT_EQ(recorder.times, QList<double>({1.0, 1.0, 1.5}));

    Scheduler::advance(1);
    EXPECT_EQ(recorder.ran.last(), "later");
    EXPECT_DOUBLE_EQ(recorder.times.last(), 3.0);
}

TEST(Scheduler, CancelledWorkNeverRuns)
{
    Recorder recorder;
    ns::ScheduledCall kept = Scheduler::performAfterDelay(1, recorder.note("kept"));
    ns::ScheduledCall cancelled = Scheduler::performAfterDelay(1, recorder.note("cancelled"));
    ns::ScheduledCall cancelledByWork = Scheduler::performAfterDelay(2, recorder.note("cancelled by work"));
    // This work runs at 1.5, so its cancel reaches the call due at 2 within the same advance.
    Scheduler::performAfterDelay(1.5, [&] { cancelledByWork.cancel(); });
    EXPECT_TRUE(cancelled.isPending());

    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    Scheduler::advance(3);

    EXPECT_EQ(recorder.ran, QStringList({"kept"}));
    // A call that has run is no longer pending; cancelling it, or a default handle, must do
    // nothing.
    EXPECT_FALSE(kept.isPending());
    kept.cancel();
    ns::ScheduledCall().cancel();
    EXPECT_FALSE(ns::ScheduledCall().isPending());
}

TEST(Scheduler, DroppingTheHandleKeepsTheWork)
{
    Recorder recorder;
    { Scheduler::performAfterDelay(1, recorder.note("fire and forget")); }
    Scheduler::advance(1);
    EXPECT_EQ(recorder.ran, QStringList({"fire and forget"}));
}

TEST(Scheduler, AdvanceWithinAnAdvanceKeepsTheClockMovingForward)
{
    Recorder recorder;
    // The outer advance(2) runs this at 1, the nested advance(5) moves the clock to 6 and runs
    // inner at 3; the outer advance then leaves the clock at 6 instead of pulling it back to 2.
    Scheduler::performAfterDelay(1, [&] { Scheduler::advance(5); });
    Scheduler::performAfterDelay(3, recorder.note("inner"));
    Scheduler::performAfterDelay(7, recorder.note("after both"));

    Scheduler::advance(2);
    EXPECT_EQ(recorder.ran, QStringList({"inner"}));
    EXPECT_DOUBLE_EQ(Scheduler::now(), 6.0);
    Scheduler::advance(1);
    EXPECT_EQ(recorder.ran, QStringList({"inner", "after both"}));
}

TEST(Scheduler, ResetDropsPendingWorkAndInvalidatesTimers)
{
    Recorder recorder;
    Scheduler::performAfterDelay(1, recorder.note("dropped"));
    const auto timer = ns::Timer::scheduledTimer(1, true, [&](ns::Timer&) { recorder.note("timer")(); });
    Scheduler::advance(0.5);

    // Reset at 0.5 drops the call due at 1 and the timer; advancing 10 afterwards proves nothing
    // is left.
    Scheduler::reset();
    EXPECT_DOUBLE_EQ(Scheduler::now(), 0.0);
    EXPECT_FALSE(timer->isValid());
    Scheduler::advance(10);
    EXPECT_TRUE(recorder.ran.isEmpty());
}

TEST(Scheduler, WorkScheduledFromAnotherThreadIsHandedToTheMainThread)
{
    bool ranOnMainThread = false;
    std::thread worker([&] {
        // Scheduled off the main thread the call is not pending yet; only after drain hands it
        // over can advance run it, on the main thread.
        const ns::ScheduledCall call = Scheduler::performAfterDelay(1, [&] { ranOnMainThread = ns::MainThread::isCurrent(); });
        EXPECT_FALSE(call.isPending());
    });
    worker.join();
    ASSERT_TRUE(ns::MainThread::drain());

    Scheduler::advance(1);
    EXPECT_TRUE(ranOnMainThread);
}

// Real time: the event loop runs what falls due, in order, also inside a nested loop
// such as the one a blocking alert runs.
class RealTimeScheduler : public ::testing::Test {
protected:
    void SetUp() override { Scheduler::useRealTime(); }
    // Returning to a virtual clock at zero keeps real-time work out of later tests.
    void TearDown() override
    {
        Scheduler::reset();
        Scheduler::useVirtualTime();
    }
};

TEST_F(RealTimeScheduler, TheEventLoopRunsDueWorkInOrder)
{
    Recorder recorder;
    Scheduler::performAfterDelay(0.03, recorder.note("third"));
    Scheduler::performAfterDelay(0.01, recorder.note("first"));
    Scheduler::performAfterDelay(0.02, recorder.note("second"));
    // With the real clock, advance runs nothing, even past every due time.
    Scheduler::advance(100);
    EXPECT_TRUE(recorder.ran.isEmpty());

    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return recorder.ran.size() == 3; }));
    EXPECT_EQ(recorder.ran, QStringList({"first", "second", "third"}));
    EXPECT_LE(recorder.times[0], recorder.times[1]);
    EXPECT_LE(recorder.times[1], recorder.times[2]);
}

TEST_F(RealTimeScheduler, ANestedLoopStillServesDueWork)
{
    Recorder recorder;
    // Work run by the event loop starts a nested loop; the inner work must be served by that
    // nested loop and quit it, so answer is recorded before alert returned.
    Scheduler::performAfterDelay(0, [&] {
        QEventLoop nested;
        Scheduler::performAfterDelay(0.01, [&] {
            recorder.note("answer")();
            nested.quit();
        });
        nested.exec();
        recorder.note("alert returned")();
    });
    ASSERT_TRUE(ns::MainThread::waitUntil([&] { return recorder.ran.size() == 2; }));
    EXPECT_EQ(recorder.ran, QStringList({"answer", "alert returned"}));
}

TEST_F(RealTimeScheduler, SwitchingClocksNeverTurnsTimeBack)
{
    // Switching from a virtual clock at 1000 to real time must not give a smaller reading, and
    // switching back must not drop below the real reading.
    Scheduler::useVirtualTime();
    Scheduler::advance(1000);
    Scheduler::useRealTime();
    EXPECT_GE(Scheduler::now(), 1000.0);
    const double real = Scheduler::now();
    Scheduler::useVirtualTime();
    EXPECT_GE(Scheduler::now(), real);
}

} // namespace
