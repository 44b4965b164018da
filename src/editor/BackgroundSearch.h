#pragma once

#include "platform/foundation/BackgroundJob.h"

#include <atomic>
#include <functional>

// Runs one of the editor's searches (the counting, Replace All) on a thread of its own,
// so that the screen and the signals stay answered, and hands its answer back on the
// main thread. A new search, stop() or the end of this object cancels the running one
// (its expression checks the flag between two of its steps) and drops its answer. Main
// thread only.
class BackgroundSearch {
public:
    // Run on the main thread with what the work found.
    using Answer = std::function<void()>;
    // Run on the thread; answers its hand-back.
    using Work = std::function<Answer(const std::atomic<bool>& cancelled)>;

    void start(Work work);
    void stop() { job_.stop(); }
    // From the start until the answer has been handed back or dropped.
    bool isRunning() const { return job_.isRunning(); }

private:
    ns::BackgroundJob job_;
};
