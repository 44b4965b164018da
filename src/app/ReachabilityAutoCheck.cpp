/*
 * Static front over the shared checker: it installs the reachability monitor being watched and
 * reads back the status that change notifications stored.
 */
#include "app/ReachabilityAutoCheck.h"

#include "app/ReachabilityAutoChecker.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"

void ReachabilityAutoCheck::startCheckWithReachability(std::shared_ptr<ns::Reachability> reachability)
{
    ReachabilityAutoChecker& checker = ReachabilityAutoChecker::sharedChecker();
    // The previous monitor's notifier is stopped before that monitor is replaced and released.
    if (checker.reachability()) {
        checker.reachability()->stopNotifier();
        checker.setReachability(nullptr);
    }
    checker.setReachability(reachability);
    if (reachability)
        reachability->startNotifier();
}

bool ReachabilityAutoCheck::isReachable()
{
    const ReachabilityAutoChecker& checker = ReachabilityAutoChecker::sharedChecker();
    if (!checker.reachability()) {
        NSLOG(QStringLiteral("Check Reachability With No Reachability has been Set!"));
        return false;
    }
    NSLOG(ns::StringFormat::with(QStringLiteral("NetworkStatus %d connectionRequired %d"), checker.networkStatus(),
                                 int(checker.connectionRequired())));
    // Only the stored status is read, not the monitor itself, so the answer reflects the last
    // change notification received.
    return checker.networkStatus() != 0;
}
