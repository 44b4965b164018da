/*
 * Tests ReachabilityAutoCheck over the shared ReachabilityAutoChecker, with monitors pointed at a
 * local TCP server whose port is opened and closed to change reachability. SetUp starts the server
 * and clears the checker's monitor, status and connection flag, and TearDown clears the monitor
 * again. The tests advance the scheduler by the recheck interval, then wait for the monitor to
 * stop checking and for the main thread to drain before they read an answer.
 */
#include "app/ReachabilityAutoCheck.h"
#include "app/ReachabilityAutoChecker.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

namespace {

using ns::Reachability;

// The shared watch, emptied before each test, over monitors of 127.0.0.1 on the port of
// a server inside the test.
class ReachabilityWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        checker().setReachability(nullptr);
        checker().setNetworkStatus(0);
        checker().setConnectionRequired(false);
    }
    void TearDown() override { checker().setReachability(nullptr); }

    static ReachabilityAutoChecker& checker() { return ReachabilityAutoChecker::sharedChecker(); }

    std::shared_ptr<Reachability> monitorOf(quint16 port) const
    {
        auto monitor = std::make_shared<Reachability>(QStringLiteral("127.0.0.1"));
        monitor->setPort(port);
        return monitor;
    }
    std::shared_ptr<Reachability> listeningMonitor() const { return monitorOf(server.serverPort()); }
    // Gets a free port by listening on it, then closes it, so the monitor points at a port that
    // was not listening when it was made.
    std::shared_ptr<Reachability> closedMonitor()
    {
        QTcpServer closed;
        EXPECT_TRUE(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        return monitorOf(port);
    }

    // Both the wait for the check to end and the drain of queued main-thread work must return
    // true, or the test fails here.
    static void settle(const Reachability& monitor)
    {
        ASSERT_TRUE(ns::MainThread::waitUntil([&monitor] { return !monitor.isChecking(); }));
        ASSERT_TRUE(ns::MainThread::drain());
    }

    // Captures stdout around isReachable so a test can look for its log line.
    static std::string isReachableLogged(bool& answer)
    {
        ::testing::internal::CaptureStdout();
        answer = ReachabilityAutoCheck::isReachable();
        return ::testing::internal::GetCapturedStdout();
    }

    QTcpServer server;
};

TEST_F(ReachabilityWatchTest, WithoutAWatchTheAnswerIsNoAndSaysWhy)
{
    bool answer = true;
    const std::string logged = isReachableLogged(answer);
    EXPECT_FALSE(answer);
    EXPECT_NE(logged.find("Check Reachability With No Reachability has been Set!"), std::string::npos);
}

// SetUp left the status at 0, and before the monitor's first report the log shows that and the
// answer is no.
TEST_F(ReachabilityWatchTest, TheAnswerIsNoUntilTheFirstChangeIsReported)
{
    const auto monitor = listeningMonitor();
    ReachabilityAutoCheck::startCheckWithReachability(monitor);
    bool answer = true;
    const std::string logged = isReachableLogged(answer);
    EXPECT_FALSE(answer);
    EXPECT_NE(logged.find("NetworkStatus 0 connectionRequired 0"), std::string::npos);
    settle(*monitor);
    EXPECT_TRUE(ReachabilityAutoCheck::isReachable());
}

TEST_F(ReachabilityWatchTest, EachReportedStatusReplacesTheAnswer)
{
    const auto monitor = listeningMonitor();
    ReachabilityAutoCheck::startCheckWithReachability(monitor);
    settle(*monitor);
    EXPECT_TRUE(ReachabilityAutoCheck::isReachable());
    EXPECT_EQ(checker().networkStatus(), Reachability::Reachable);

    // The server is reopened on the same port later, because the monitor keeps the port it was
    // given.
    const quint16 port = server.serverPort();
    server.close();
    ns::Scheduler::advance(Reachability::defaultRecheckInterval);
    settle(*monitor);
    EXPECT_FALSE(ReachabilityAutoCheck::isReachable());

    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    ns::Scheduler::advance(Reachability::defaultRecheckInterval);
    settle(*monitor);
    EXPECT_TRUE(ReachabilityAutoCheck::isReachable());
}

// The second watch replaces the first in the checker, and after one interval the first monitor no
// longer checks. A change notification whose object is the first monitor still sets the answer to
// yes.
TEST_F(ReachabilityWatchTest, ASecondWatchStopsTheFirstYetAnyMonitorsReportCounts)
{
    const auto first = listeningMonitor();
    ReachabilityAutoCheck::startCheckWithReachability(first);
    settle(*first);
    const auto second = closedMonitor();
    ReachabilityAutoCheck::startCheckWithReachability(second);
    EXPECT_EQ(checker().reachability(), second);
    settle(*second);
    EXPECT_FALSE(ReachabilityAutoCheck::isReachable());

    ns::Scheduler::advance(Reachability::defaultRecheckInterval);
    EXPECT_FALSE(first->isChecking()) << "the first monitor still checks";
    settle(*second);

    ns::NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(ns::kReachabilityChangedNotification), first.get());
    EXPECT_TRUE(ReachabilityAutoCheck::isReachable());
}

// The status is set to 1 by hand, and notifications whose object is a plain QObject or null must
// leave it at 1. The last settle lets the real monitor's check finish before TearDown.
TEST_F(ReachabilityWatchTest, AChangeAboutSomethingElseIsIgnored)
{
    ReachabilityAutoCheck::startCheckWithReachability(listeningMonitor());
    checker().setNetworkStatus(1);
    QObject stranger;
    ns::NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(ns::kReachabilityChangedNotification), &stranger);
    ns::NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(ns::kReachabilityChangedNotification), nullptr);
    EXPECT_EQ(checker().networkStatus(), 1);
    settle(*checker().reachability());
}

} // namespace
