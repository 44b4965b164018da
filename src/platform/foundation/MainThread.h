#pragma once

#include <functional>

namespace ns {

// The application's main thread: views, the scheduler and the app's shared state
// live there. Work done on another thread hands its result back with onMainThread.
class MainThread {
public:
    static bool isCurrent();

    // Queues the work for the main thread's next turn, from any thread (the main
    // thread included: the work never runs inside the call). Without an application
    // there is no main loop and the work is dropped.
    static void post(std::function<void()> work);

    // Runs the main thread's events until the condition holds or the bound passes;
    // answers whether the condition holds. Main thread only; the bound is a safety
    // net, not a measure.
    static bool waitUntil(const std::function<bool()>& condition, int boundMilliseconds = 10000);

    // Runs the main thread's events until every work posted so far, and every work
    // that work posts, has run, and no BackgroundJob is running; false when the bound
    // passed first.
    static bool drain(int boundMilliseconds = 10000);
};

// The hand-back to the main thread (MainThread::post). When the receiver may be gone
// by the time the work runs, capture a QPointer to it and test it in the work.
void onMainThread(std::function<void()> work);

} // namespace ns
