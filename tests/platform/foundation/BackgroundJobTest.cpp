/*
 * Checks BackgroundJob from the main thread. Work runs on another thread with a std::stop_token,
 * and its result goes to a finished step that runs on the main thread on a later turn of the event
 * loop. MainThread::drain and MainThread::waitUntil turn that loop so posted hand-backs can run,
 * and drain is expected to wait for any running job. The tests cover the static running count and
 * three ways of giving up a job: stop(), destroying the job, or starting another one. They also
 * cover finishWithin, which can run the finished step inside the wait itself.
 */
#include "platform/foundation/BackgroundJob.h"

#include "platform/foundation/MainThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace {

using ns::BackgroundJob;
using ns::MainThread;

// A job that runs until it is asked to stop, and tells that it saw the stop.
struct UntilStopped {
    // Both flags are shared pointers, so the lambda from work() keeps them alive on the worker
    // thread even if this UntilStopped goes away first.
    std::shared_ptr<std::atomic<bool>> started = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> sawStop = std::make_shared<std::atomic<bool>>(false);

    BackgroundJob::Work work() const
    {
        // Captures copies of the shared pointers rather than this, so the job may outlive the
        // object that made it.
        return [started = started, sawStop = sawStop](std::stop_token stop) {
            *started = true;
            // The loop ends only on a stop request, so a test can rely on a stop being the only
            // way out.
            while (!stop.stop_requested())
                std::this_thread::yield();
            *sawStop = true;
        };
    }
};

TEST(BackgroundJob, TheResultMadeOnAnotherThreadComesBackOnTheMainThread)
{
    BackgroundJob job;
    std::optional<std::thread::id> workedOn;
    std::optional<int> received;
    bool finishedOnMain = false;
    // start<int> takes work that returns an int and a finished step that takes that int. workedOn
    // is written on the worker and read only after drain has waited for the job.
    job.start<int>(
        [&workedOn](std::stop_token) {
            workedOn = std::this_thread::get_id();
            return 42;
        },
        [&](int result) {
            received = result;
            finishedOnMain = MainThread::isCurrent();
        });
    EXPECT_TRUE(job.isRunning());
    EXPECT_EQ(BackgroundJob::runningCount(), 1);
    EXPECT_FALSE(received) << "the result is handed back on a later turn, never inside start()";

    ASSERT_TRUE(MainThread::drain()) << "draining waits for the running job";
    EXPECT_EQ(received, 42);
    EXPECT_TRUE(finishedOnMain);
    ASSERT_TRUE(workedOn);
    // The work ran on a thread other than the test's main thread.
    EXPECT_NE(*workedOn, std::this_thread::get_id());
    EXPECT_FALSE(job.isRunning());
    EXPECT_EQ(BackgroundJob::runningCount(), 0);
}

TEST(BackgroundJob, TheMainThreadAnswersItsEventsWhileTheJobRuns)
{
    BackgroundJob job;
    auto answered = std::make_shared<std::atomic<bool>>(false);
    bool finished = false;
    // The job ends only once the main thread has served a timer.
    job.start(
        [answered](std::stop_token stop) {
            // Ends once the timer below has run on the main thread, or on a stop. If the main
            // thread were blocked waiting for the job, the timer could never fire and waitUntil
            // would fail.
            while (!*answered && !stop.stop_requested())
                std::this_thread::yield();
        },
        [&] { finished = true; });
    // A zero-delay timer fires only when the main event loop turns, so answered becoming true
    // shows the loop kept serving events while the job ran.
    QTimer::singleShot(0, QCoreApplication::instance(), [answered] { *answered = true; });

    ASSERT_TRUE(MainThread::waitUntil([&] { return finished; }));
    EXPECT_TRUE(*answered);
}

// Each way a job is given up: it is asked to stop, waited for, and its result dropped.
struct GivingUp {
    const char* name;
    // Takes the owner by reference so that one way can reset it and destroy the job.
    void (*giveUp)(std::unique_ptr<BackgroundJob>& job);
};

const GivingUp givingUps[] = {
    {"Stop", [](std::unique_ptr<BackgroundJob>& job) { job->stop(); }},
    {"DroppingTheOwner", [](std::unique_ptr<BackgroundJob>& job) { job.reset(); }},
    {"AnotherStart", [](std::unique_ptr<BackgroundJob>& job) { job->start([](std::stop_token) {}, [] {}); }},
};

class BackgroundJobGivenUp : public ::testing::TestWithParam<GivingUp> {};

TEST_P(BackgroundJobGivenUp, StopsWaitsAndDropsTheResult)
{
    auto job = std::make_unique<BackgroundJob>();
    UntilStopped running;
    bool finished = false;
    job->start(running.work(), [&] { finished = true; });
    // Waits until the worker is inside its loop, so the giving up meets work that is really
    // running and not one that has not begun.
    ASSERT_TRUE(MainThread::waitUntil([&] { return running.started->load(); }));

    GetParam().giveUp(job);
    EXPECT_TRUE(*running.sawStop) << "the job has ended when the call returns";
    ASSERT_TRUE(MainThread::drain());
    // After draining, any hand-back already posted has run, so finished staying false shows the
    // result was dropped, not delayed.
    EXPECT_FALSE(finished);
    EXPECT_EQ(BackgroundJob::runningCount(), 0);
}

// The name callback gives each case its name field as a suffix, e.g.
// Ways/BackgroundJobGivenUp.StopsWaitsAndDropsTheResult/Stop.
INSTANTIATE_TEST_SUITE_P(Ways, BackgroundJobGivenUp, ::testing::ValuesIn(givingUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackgroundJob, AStopAfterTheWorkEndedStillDropsAResultNotYetHandedBack)
{
    BackgroundJob job;
    auto done = std::make_shared<std::atomic<bool>>(false);
    bool finished = false;
    job.start([done](std::stop_token) { *done = true; }, [&] { finished = true; });
    // Busy-waits on the test thread without turning the event loop, so the hand-back may be posted
    // but cannot have run before stop().
    while (!*done)
        std::this_thread::yield();
    job.stop();
    ASSERT_TRUE(MainThread::drain());
    EXPECT_FALSE(finished);
}

TEST(BackgroundJob, TheFinishedStepMayStartTheNextJob)
{
    BackgroundJob job;
    QList<int> results;
    job.start<int>([](std::stop_token) { return 1; },
                   [&](int first) {
                       results.append(first);
                       // The first job is already over when its step runs, so starting from inside
                       // it must work. drain then waits for the second job too, giving 1 then 2.
                       job.start<int>([](std::stop_token) { return 2; }, [&](int second) { results.append(second); });
                   });
    ASSERT_TRUE(MainThread::drain());
    EXPECT_EQ(results, QList<int>({1, 2}));
}

// A job that ends within the wait finishes inside it, and its hand-back runs nothing more.
TEST(BackgroundJob, AJobThatEndsWithinTheWaitFinishesInsideIt)
{
    BackgroundJob job;
    int finishedCount = 0;
    job.start<int>([](std::stop_token) { return 7; }, [&](int result) {
        EXPECT_EQ(result, 7);
        ++finishedCount;
    });
    // The work ends well within ten seconds, so finishWithin returns true after running the
    // finished step once.
    ASSERT_TRUE(job.finishWithin(std::chrono::seconds(10)));
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(job.isRunning());
    EXPECT_EQ(BackgroundJob::runningCount(), 0);
    ASSERT_TRUE(MainThread::drain());
    EXPECT_EQ(finishedCount, 1) << "the hand-back that was already posted finds the job ended";
}

// A job still running when the wait ends goes on and comes back as usual; a stopped or
// never started job answers false at once.
TEST(BackgroundJob, AWaitThatEndsFirstLeavesTheJobToComeBackLater)
{
    BackgroundJob idle;
    EXPECT_FALSE(idle.finishWithin(std::chrono::seconds(10)));

    BackgroundJob job;
    auto gate = std::make_shared<std::atomic<bool>>(false);
    bool finished = false;
    job.start([gate](std::stop_token) {
        while (!*gate)
            std::this_thread::yield();
    }, [&] { finished = true; });
    // The gate is still closed, so the 20 ms wait runs out and returns false while the job goes on
    // and its step has not run.
    EXPECT_FALSE(job.finishWithin(std::chrono::milliseconds(20)));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(job.isRunning());
    *gate = true;
    ASSERT_TRUE(MainThread::drain());
    EXPECT_TRUE(finished);

    UntilStopped endless;
    // Reuses the same job for work that ends only on a stop; the finished step fails the test if
    // it ever runs.
    job.start(endless.work(), [&] { ADD_FAILURE() << "a stopped job never finishes"; });
    job.stop();
    EXPECT_FALSE(job.finishWithin(std::chrono::seconds(10)));
}

} // namespace
