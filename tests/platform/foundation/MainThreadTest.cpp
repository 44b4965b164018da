#include "platform/foundation/MainThread.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using ns::MainThread;

TEST(MainThread, WorkHandedBackFromAThreadRunsOnTheMainThread)
{
    bool ran = false;
    bool onMain = false;
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::isCurrent());
        ns::onMainThread([&] {
            ran = true;
            onMain = MainThread::isCurrent();
        });
    });
    worker.join();
    EXPECT_FALSE(ran);

    ASSERT_TRUE(MainThread::drain());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

TEST(MainThread, WorkPostedOnTheMainThreadRunsOnTheNextTurnInOrder)
{
    QList<int> order;
    ns::onMainThread([&] {
        order.append(1);
        ns::onMainThread([&] { order.append(3); });
    });
    ns::onMainThread([&] { order.append(2); });
    EXPECT_TRUE(order.isEmpty());

    ASSERT_TRUE(MainThread::drain());
    EXPECT_EQ(order, QList<int>({1, 2, 3}));
}

// Each worker's works arrive in the order it posted them, and what a worker wrote into a
// work before posting it is what the main thread reads.
TEST(MainThread, WorksFromSeveralWorkersKeepEachWorkersOrder)
{
    constexpr int workers = 3;
    constexpr int worksEach = 200;
    QList<QList<int>> arrived(workers);
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&arrived, worker] {
            for (int number = 0; number < worksEach; ++number) {
                auto value = std::make_unique<int>(number);
                ns::onMainThread([&arrived, worker, value = std::shared_ptr<int>(std::move(value))] {
                    arrived[worker].append(*value);
                });
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_TRUE(MainThread::drain());
    QList<int> expected;
    for (int number = 0; number < worksEach; ++number)
        expected.append(number);
    for (int worker = 0; worker < workers; ++worker)
        EXPECT_EQ(arrived[worker], expected) << "worker " << worker;
}

// Runs the loop until a work quits it; false when the bound came first.
bool quitBeforeTheBound(QEventLoop& loop)
{
    bool boundCame = false;
    QTimer::singleShot(10000, &loop, [&loop, &boundCame] {
        boundCame = true;
        loop.quit();
    });
    loop.exec();
    return !boundCame;
}

// Nothing but the work's own wake-up ends the loop: no timer is due and no event comes.
TEST(MainThread, WorkFromAWorkerWakesTheMainThreadAsleepInItsLoop)
{
    QEventLoop loop;
    std::atomic<bool> looping = false;
    bool ran = false;
    std::thread worker([&] {
        while (!looping)
            std::this_thread::yield();
        // By then the main thread has most likely gone to sleep in its loop; the test
        // holds either way.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ns::onMainThread([&] {
            ran = true;
            loop.quit();
        });
    });
    QTimer::singleShot(0, &loop, [&looping] { looping = true; });

    EXPECT_TRUE(quitBeforeTheBound(loop)) << "the work did not wake the loop";
    worker.join();
    EXPECT_TRUE(ran);
}

// A work that opens a loop of its own (a modal question) still gets the works queued
// after it, in their order, whether a worker or the main thread posted them.
TEST(MainThread, WorksQueuedBehindAWorkRunInsideItsNestedLoopInOrder)
{
    QStringList order;
    bool nestedQuit = false;
    ns::onMainThread([&] {
        QEventLoop nested;
        std::thread worker([&] {
            ns::onMainThread([&] {
                order.append(QStringLiteral("from the worker"));
                ns::onMainThread([&] {
                    order.append(QStringLiteral("posted inside"));
                    nested.quit();
                });
            });
        });
        worker.join();
        order.append(QStringLiteral("nested loop"));
        nestedQuit = quitBeforeTheBound(nested);
        order.append(QStringLiteral("after it"));
    });
    ns::onMainThread([&] { order.append(QStringLiteral("queued second")); });

    ASSERT_TRUE(MainThread::drain());
    EXPECT_TRUE(nestedQuit);
    EXPECT_EQ(
        order,
        QStringList({QStringLiteral("nested loop"), QStringLiteral("queued second"), QStringLiteral("from the worker"),
                     QStringLiteral("posted inside"), QStringLiteral("after it")}));
}

TEST(MainThread, WaitingGivesUpAtTheBoundWhenTheConditionNeverHolds)
{
    EXPECT_FALSE(MainThread::waitUntil([] { return false; }, 20));
}

// What a screen that starts a one-off thread looks like: the result comes back through
// a guard, and nothing happens when the screen is gone by then.
class Receiver : public QObject {
public:
    explicit Receiver(int* applied) : applied_(applied) {}
    void apply(int value) { *applied_ = value; }

private:
    int* applied_;
};

TEST(MainThread, AGuardedHandBackDoesNothingOnceTheReceiverIsGone)
{
    int applied = 0;
    auto receiver = std::make_unique<Receiver>(&applied);
    std::thread worker([guard = QPointer<Receiver>(receiver.get())] {
        ns::onMainThread([guard] {
            if (guard)
                guard->apply(42);
        });
    });
    worker.join();
    receiver.reset();

    ASSERT_TRUE(MainThread::drain());
    EXPECT_EQ(applied, 0);
}

TEST(MainThread, AGuardedHandBackReachesALiveReceiver)
{
    int applied = 0;
    Receiver receiver(&applied);
    std::thread worker([guard = QPointer<Receiver>(&receiver)] {
        ns::onMainThread([guard] {
            if (guard)
                guard->apply(42);
        });
    });
    worker.join();

    ASSERT_TRUE(MainThread::drain());
    EXPECT_EQ(applied, 42);
}

} // namespace
