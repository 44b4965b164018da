#include "app/ReachabilityAutoChecker.h"

#include "platform/foundation/NotificationCenter.h"

// Never destroyed: the watch lasts until the process ends, and a monitor released
// during static destruction would reach for a scheduler already gone.
ReachabilityAutoChecker& ReachabilityAutoChecker::sharedChecker()
{
    static ReachabilityAutoChecker* const checker = new ReachabilityAutoChecker;
    return *checker;
}

ReachabilityAutoChecker::ReachabilityAutoChecker()
{
    ns::NotificationCenter::defaultCenter().addObserver(
        static_cast<const void*>(this), QString::fromLatin1(ns::kReachabilityChangedNotification), nullptr,
        [this](const ns::Notification& notification) { reachabilityChanged(notification); });
}

void ReachabilityAutoChecker::reachabilityChanged(const ns::Notification& notification)
{
    const auto* monitor = qobject_cast<const ns::Reachability*>(notification.object());
    if (!monitor)
        return;
    networkStatus_ = monitor->currentReachabilityStatus();
    connectionRequired_ = monitor->connectionRequired();
}
