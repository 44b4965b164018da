/*
 * Forwards a handle's cancel and pending queries to the scheduler, which owns the entry the handle
 * only weakly refers to.
 */
#include "platform/foundation/ScheduledCall.h"

#include "platform/foundation/Scheduler.h"

namespace ns {

ScheduledCall::ScheduledCall(std::weak_ptr<ScheduledEntry> entry)
    : entry_(std::move(entry))
{
}

void ScheduledCall::cancel()
{
    Scheduler::cancel(entry_);
}

bool ScheduledCall::isPending() const
{
    return Scheduler::isQueued(entry_);
}

} // namespace ns
