#pragma once

#include "platform/foundation/Reachability.h"

#include <memory>

// The app-wide reachability watch, asked before online content is opened.
class ReachabilityAutoCheck {
public:
    ReachabilityAutoCheck() = delete;

    // Watches the monitor from now on: a monitor watched before is stopped and
    // dropped, the new one's notifier started.
    static void startCheckWithReachability(std::shared_ptr<ns::Reachability> reachability);
    // Whether the watched host was reachable at the last change reported; NO until the
    // first change, and NO when no watch was started.
    static bool isReachable();
};
