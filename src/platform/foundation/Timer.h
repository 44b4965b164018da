#pragma once

#include "platform/foundation/ScheduledCall.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace ns {

// A one-shot or repeating timer on the scheduler's clock. The scheduler keeps a
// scheduled timer alive until it is invalidated, whoever else holds it. A repeating
// timer keeps its rhythm: each firing is due one interval after the previous due time,
// and firings missed while the loop was busy are skipped, not made up. Main thread only.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Action = std::function<void(Timer&)>;

    // Shorter intervals, zero and negative ones included, are raised to this.
    static constexpr double minimumInterval = 0.0001;

    // Scheduled to fire first one interval from now.
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Action action);

    // Runs the action now. A repeating timer keeps its schedule; a one-shot timer is
    // invalidated. Nothing happens on an invalid timer.
    void fire();

    // The timer never fires again and lets go of its action.
    void invalidate();

    bool isValid() const;
    double timeInterval() const;
    bool repeats() const;

private:
    Timer(double interval, bool repeats, Action action);

    void scheduleNext();
    void fireWhenDue();

    double interval_;
    bool repeats_;
    Action action_;
    double start_ = 0;
    quint64 firings_ = 0;
    bool valid_ = true;
    ScheduledCall next_;
};

} // namespace ns
