#pragma once

#include "platform/foundation/Timer.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ns {

inline constexpr char kReachabilityChangedNotification[] = "kNetworkReachabilityChangedNotification";

// Watches whether one host can be reached. A desktop has no route monitor to ask, so
// the watch tries a TCP connection to the host (port 443 unless set otherwise) on a
// worker thread, at the start of the notifier and then at every re-check on the
// scheduler's clock. On the main thread it posts kReachabilityChangedNotification,
// with itself as the object, once its first status is known and at every change.
// Main thread only, but for the connection attempts.
class Reachability : public QObject {
    Q_OBJECT

public:
    enum NetworkStatus { NotReachable = 0, Reachable = 1 };

    static constexpr quint16 defaultPort = 443;
    static constexpr double defaultRecheckInterval = 30.0;
    static constexpr int connectTimeoutMilliseconds = 5000;

    static std::unique_ptr<Reachability> reachabilityWithHostName(const QString& host);

    explicit Reachability(const QString& host, QObject* parent = nullptr);
    ~Reachability() override;

    void setPort(quint16 port);
    void setRecheckInterval(double seconds);

    // Starting a running notifier, or stopping a stopped one, does nothing. Each start
    // posts its first status again; results of attempts started before a stop are ignored.
    void startNotifier();
    void stopNotifier();

    // The last known status; NotReachable until the first attempt has ended.
    NetworkStatus currentReachabilityStatus() const;
    // Always false: a TCP attempt either connects or fails; there is no connection
    // to bring up first.
    bool connectionRequired() const;

    // Whether a connection attempt is still under way.
    bool isChecking() const;

private:
    void check();
    void applyResult(quint64 attempt, NetworkStatus status);

    QString host_;
    quint16 port_ = defaultPort;
    double recheckInterval_ = defaultRecheckInterval;
    std::shared_ptr<Timer> recheckTimer_;
    NetworkStatus status_ = NotReachable;
    bool statusKnown_ = false;
    quint64 attemptsStarted_ = 0;
    quint64 firstAcceptedAttempt_ = 0;
    quint64 lastAppliedAttempt_ = 0;
    int attemptsUnderWay_ = 0;
};

} // namespace ns
