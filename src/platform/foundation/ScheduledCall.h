#pragma once

#include <memory>

namespace ns {

struct ScheduledEntry;

// The handle of one piece of delayed work on the scheduler. Dropping the handle does
// not cancel the work; an empty handle (default, or made off the main thread) does
// nothing.
class ScheduledCall {
public:
    ScheduledCall() = default;

    // The work will not run; nothing happens when it has run or was cancelled.
    void cancel();

    // True until the work starts running or is cancelled.
    bool isPending() const;

private:
    friend class Scheduler;
    explicit ScheduledCall(std::weak_ptr<ScheduledEntry> entry);

    std::weak_ptr<ScheduledEntry> entry_;
};

} // namespace ns
