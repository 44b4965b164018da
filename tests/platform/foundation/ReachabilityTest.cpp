/*
 * Drives Reachability against a local QTcpServer whose port the tests can close and reopen,
 * recording each status the monitor posts on the default notification centre. Checks end off the
 * main thread and their results reach observers through the main thread's queue. Each step
 * therefore waits for the check to end and drains that queue before looking. Rechecks are
 * triggered by advancing Scheduler by the recheck interval. The cases cover the first report,
 * posting only on change, stopping, restarting, and destroying the monitor mid-check.
 */
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QThreadPool>

namespace {

using ns::Reachability;

// A monitor of 127.0.0.1 on the port of a server inside the test, and the statuses
// its notifications reported, in order.
class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listens on any free loopback port; the port is kept so reopenPort can listen on the same
        // one.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
        monitor = Reachability::reachabilityWithHostName(QStringLiteral("127.0.0.1"));
        monitor->setPort(port);
        // The fixture itself is the observer identity; the callback checks that the sender is this
        // monitor and records its status at the time of posting.
        ns::NotificationCenter::defaultCenter().addObserver(
            this, QString::fromLatin1(ns::kReachabilityChangedNotification), nullptr,
            [this](const ns::Notification& n) {
                auto* sender = qobject_cast<Reachability*>(n.object());
                ASSERT_EQ(sender, monitor.get());
                reported.append(sender->currentReachabilityStatus());
            });
    }

    // The default centre outlives the fixture and the callback captures this, so the registration
    // must be removed before the fixture goes.
    void TearDown() override { ns::NotificationCenter::defaultCenter().removeObserver(this); }

    // Lets the attempt under way end and its result reach the main thread.
    void settle()
    {
        ASSERT_TRUE(ns::MainThread::waitUntil([this] { return !monitor->isChecking(); }));
        ASSERT_TRUE(ns::MainThread::drain());
    }

    void recheck()
    {
        // One full interval makes the next recheck due, and settle lets it finish and deliver.
        ns::Scheduler::advance(Reachability::defaultRecheckInterval);
        settle();
    }

    void closePort() { server.close(); }
    void reopenPort() { ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port)); }

    QTcpServer server;
    quint16 port = 0;
    std::unique_ptr<Reachability> monitor;
    QList<int> reported;
};

TEST_F(ReachabilityTest, AListeningHostIsReportedReachable)
{
    // Before any check has run the status is NotReachable.
    EXPECT_EQ(monitor->currentReachabilityStatus(), Reachability::NotReachable);
    monitor->startNotifier();
    settle();
    EXPECT_EQ(reported, QList<int>({Reachability::Reachable}));
    EXPECT_FALSE(monitor->connectionRequired());
}

TEST_F(ReachabilityTest, AClosedPortIsReportedNotReachableOnceKnown)
{
    // NotReachable equals the starting status, yet the first completed check still posts it.
    closePort();
    monitor->startNotifier();
    settle();
    EXPECT_EQ(reported, QList<int>({Reachability::NotReachable}));
}

TEST_F(ReachabilityTest, RechecksPostOnlyChanges)
{
    monitor->startNotifier();
    settle();
    // This recheck finds the port still open and posts nothing. Of the two after closing, only the
    // first posts. Reopening and one more recheck posts Reachable, so there are three reports.
    recheck();
    closePort();
    recheck();
    recheck();
    reopenPort();
    recheck();
    EXPECT_EQ(reported, QList<int>({Reachability::Reachable, Reachability::NotReachable, Reachability::Reachable}));
    EXPECT_EQ(monitor->currentReachabilityStatus(), Reachability::Reachable);
}

TEST_F(ReachabilityTest, NothingIsCheckedBeforeTheRecheckFallsDue)
{
    monitor->startNotifier();
    settle();
    closePort();
    // Half an interval is not enough: no check starts, so the closed port goes unnoticed until the
    // full recheck.
    ns::Scheduler::advance(Reachability::defaultRecheckInterval / 2);
    EXPECT_FALSE(monitor->isChecking());
    recheck();
    EXPECT_EQ(reported, QList<int>({Reachability::Reachable, Reachability::NotReachable}));
}

TEST_F(ReachabilityTest, AStoppedNotifierNeitherChecksNorPosts)
{
    monitor->startNotifier();
    // Stopping before the first check settles means its result is never posted, and later
    // intervals start no checks.
    monitor->stopNotifier();
    settle();
    closePort();
    recheck();
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_FALSE(monitor->isChecking());
}

TEST_F(ReachabilityTest, ARestartedNotifierPostsItsFirstStatusAgain)
{
    monitor->startNotifier();
    settle();
    monitor->stopNotifier();
    // A restart forgets the last status, so the unchanged Reachable is posted a second time.
    monitor->startNotifier();
    settle();
    EXPECT_EQ(reported, QList<int>({Reachability::Reachable, Reachability::Reachable}));
}

TEST_F(ReachabilityTest, AMonitorGoneBeforeItsAnswerPostsNothing)
{
    monitor->startNotifier();
    monitor.reset();
    // Waiting for the global thread pool lets any check under way end, and draining delivers
    // anything it queued; with the monitor already gone, nothing may be reported.
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_TRUE(reported.isEmpty());
}

} // namespace
