#pragma once

#include "platform/foundation/ScheduledCall.h"

#include <functional>

namespace ns {

// The main run loop's clock and its delayed work: one queue, ordered by due time and
// then by order of scheduling. In the app the clock is real time and Qt's event loop
// runs what falls due, nested loops included (a blocking alert runs one); in tests the
// clock is virtual and moves only with advance(). Main thread only: other threads go
// through onMainThread (a delayed call made on another thread is handed to the main
// thread, and its handle is empty).
class Scheduler {
public:
    using Work = std::function<void()>;

    // The tick of frame-driven work such as animations.
    static constexpr double frameInterval = 1.0 / 60.0;

    // Seconds on the scheduler's clock.
    static double now();

    // Runs the work when the clock reaches now() + seconds; zero or less runs it on the
    // next turn of the loop, never inside this call.
    static ScheduledCall performAfterDelay(double seconds, Work work);
    // Runs the work when the clock reaches the time; a past time means the next turn.
    static ScheduledCall performAt(double time, Work work);

    // Virtual time: the clock stands still but for advance(); pending work keeps its times.
    static void useVirtualTime();
    // Real time, the default: the clock goes on from where it stands.
    static void useRealTime();
    static bool isVirtualTime();

    // Virtual time: runs, in order, everything that falls due up to now() + seconds,
    // work scheduled meanwhile included; while a work runs the clock shows its due time,
    // afterwards now() + seconds. Times within a nanosecond of the end count as due.
    // In real time it does nothing: the event loop runs what falls due.
    static void advance(double seconds);

    // Drops all pending work (its timers become invalid) and restarts the clock at 0.
    static void reset();

private:
    friend class ScheduledCall;
    friend class Timer;

    // `dropped` runs when reset() drops the work unrun.
    static ScheduledCall schedule(double time, Work work, Work dropped);
    static void cancel(const std::weak_ptr<ScheduledEntry>& entry);
    static bool isQueued(const std::weak_ptr<ScheduledEntry>& entry);
    static void runDueWork();
    static void armWakeUp();
};

} // namespace ns
