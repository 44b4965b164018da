#pragma once

#include "platform/foundation/Notification.h"
#include "platform/foundation/Reachability.h"

#include <memory>

// Keeps the last answer of the app-wide reachability watch: every reachability
// change, from whichever monitor, replaces the stored status. One shared instance
// for the life of the process. Main thread only.
class ReachabilityAutoChecker {
public:
    // Made on first use; observes every reachability change from then on.
    static ReachabilityAutoChecker& sharedChecker();

    ReachabilityAutoChecker(const ReachabilityAutoChecker&) = delete;
    ReachabilityAutoChecker& operator=(const ReachabilityAutoChecker&) = delete;

    // The notification's object is the monitor whose state changed.
    void reachabilityChanged(const ns::Notification& notification);

    bool connectionRequired() const { return connectionRequired_; }
    void setConnectionRequired(bool required) { connectionRequired_ = required; }
    // The monitor's status: 0 not reachable, any other value reachable.
    qint32 networkStatus() const { return networkStatus_; }
    void setNetworkStatus(qint32 status) { networkStatus_ = status; }
    const std::shared_ptr<ns::Reachability>& reachability() const { return reachability_; }
    void setReachability(std::shared_ptr<ns::Reachability> reachability) { reachability_ = std::move(reachability); }

private:
    ReachabilityAutoChecker();

    bool connectionRequired_ = false;
    qint32 networkStatus_ = 0;
    std::shared_ptr<ns::Reachability> reachability_;
};
