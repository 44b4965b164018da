/*
 * Runs a timer through Scheduler calls. scheduledTimer records the start time and books the first
 * due time; each due call runs fireWhenDue, which fires the action and, while the timer stays
 * valid, books the next time. The booked call holds a shared pointer, which keeps the timer alive.
 * invalidate cancels that booking through next_ and drops the action, while the other callback
 * passed to schedule holds only a weak pointer.
 */
#include "platform/foundation/Timer.h"

#include "platform/foundation/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace ns {

Timer::Timer(double interval, bool repeats, Action action)
    : interval_(std::max(interval, minimumInterval))
    , repeats_(repeats)
    , action_(std::move(action))
{
}

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Action action)
{
    // Built with new because the constructor is private.
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(action)));
    timer->start_ = Scheduler::now();
    timer->scheduleNext();
    return timer;
}

void Timer::fire()
{
    if (!valid_)
        return;
    // The action may drop every other reference, or invalidate and so release the booked call;
    // keepAlive holds the timer until fire returns.
    const std::shared_ptr<Timer> keepAlive = shared_from_this();
    // Copied so that an invalidate inside the action, which clears action_, does not destroy the
    // function while it runs.
    const Action action = action_;
    action(*this);
    if (!repeats_)
        invalidate();
}

void Timer::invalidate()
{
    valid_ = false;
    next_.cancel();
    action_ = nullptr;
}

bool Timer::isValid() const
{
    return valid_;
}

double Timer::timeInterval() const
{
    return interval_;
}

bool Timer::repeats() const
{
    return repeats_;
}

// The next due time is counted from the start, so that rounding does not drift.
void Timer::scheduleNext()
{
    const double now = Scheduler::now();
    ++firings_;
    const double due = start_ + double(firings_) * interval_;
    if (due <= now)
        firings_ = quint64(std::floor((now - start_) / interval_)) + 1;
    const std::weak_ptr<Timer> weak = weak_from_this();
    next_ = Scheduler::schedule(
        start_ + double(firings_) * interval_, [self = shared_from_this()] { self->fireWhenDue(); },
        [weak] {
            if (const std::shared_ptr<Timer> timer = weak.lock())
                timer->invalidate();
        });
}

void Timer::fireWhenDue()
{
    fire();
    if (valid_)
        scheduleNext();
}

} // namespace ns
