/*
 * Polls whether a host's port accepts a TCP connection, and posts a change notification on the
 * main thread when the answer changes. startNotifier schedules a repeating timer and checks at
 * once; each check runs a blocking connect on the global pool and hands the result back through
 * onMainThread. Attempts are numbered, so stopNotifier can discard those already under way and
 * applyResult can ignore results older than one already applied.
 */
#include "platform/foundation/Reachability.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PoolWork.h"

#include <QPointer>
#include <QTcpSocket>
#include <QThreadPool>

namespace ns {

namespace {

Reachability::NetworkStatus attemptConnection(const QString& host, quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    const bool connected = socket.waitForConnected(Reachability::connectTimeoutMilliseconds);
    // Closes the socket at once, without waiting for a graceful close.
    socket.abort();
    return connected ? Reachability::Reachable : Reachability::NotReachable;
}

} // namespace

std::unique_ptr<Reachability> Reachability::reachabilityWithHostName(const QString& host)
{
    return std::make_unique<Reachability>(host);
}

Reachability::Reachability(const QString& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

Reachability::~Reachability()
{
    stopNotifier();
}

void Reachability::setPort(quint16 port)
{
    port_ = port;
}

void Reachability::setRecheckInterval(double seconds)
{
    recheckInterval_ = seconds;
}

void Reachability::startNotifier()
{
    // Starting again while a valid timer runs does nothing.
    if (recheckTimer_ && recheckTimer_->isValid())
        return;
    // Forgetting the status makes the first result after a start post a notification, even when it
    // matches the old status.
    statusKnown_ = false;
    recheckTimer_ = Timer::scheduledTimer(recheckInterval_, true, [this](Timer&) { check(); });
    check();
}

void Reachability::stopNotifier()
{
    if (recheckTimer_)
        recheckTimer_->invalidate();
    recheckTimer_.reset();
    // Example: after three attempts have started, firstAcceptedAttempt_ becomes 4, so results 1 to
    // 3 that still arrive are counted down but never applied.
    firstAcceptedAttempt_ = attemptsStarted_ + 1;
}

Reachability::NetworkStatus Reachability::currentReachabilityStatus() const
{
    return status_;
}

bool Reachability::connectionRequired() const
{
    return false;
}

bool Reachability::isChecking() const
{
    return attemptsUnderWay_ > 0;
}

// The attempt runs on the application's pool, whose threads the application waits
// for when it ends; the result comes back only while this monitor still exists.
void Reachability::check()
{
    const quint64 attempt = ++attemptsStarted_;
    ++attemptsUnderWay_;
    PoolWork::start(
        *QThreadPool::globalInstance(),
        [host = host_, port = port_, attempt, receiver = QPointer<Reachability>(this)] {
            const NetworkStatus status = attemptConnection(host, port);
            onMainThread([receiver, attempt, status] {
                if (receiver)
                    receiver->applyResult(attempt, status);
            });
        });
}

// Attempts can overlap on a slow host; only a newer result than the last one counts.
void Reachability::applyResult(quint64 attempt, NetworkStatus status)
{
    // Counted down before the filters, so isChecking falls even for results that are discarded.
    --attemptsUnderWay_;
    // Example: attempts 5 and 6 overlap and 6 answers first and is applied; when 5 arrives, 5 ≤ 6
    // and it is ignored.
    if (attempt < firstAcceptedAttempt_ || attempt <= lastAppliedAttempt_)
        return;
    lastAppliedAttempt_ = attempt;
    if (statusKnown_ && status == status_)
        return;
    statusKnown_ = true;
    status_ = status;
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kReachabilityChangedNotification),
                                                             this);
}

} // namespace ns
