#include "platform/foundation/MainThread.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>

#include <memory>
#include <thread>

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
