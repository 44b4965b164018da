#pragma once

#include "platform/foundation/ScheduledCall.h"

#include <functional>
#include <memory>

namespace ns {

// Drives a change over a duration on the scheduler's clock, so that animations move
// with virtual time in tests as they do with real time in the app. After the delay the
// step runs once a frame with the progress, linear in time and above 0; the last step
// gets exactly 1, and then the completion runs with true. The scheduler keeps a running
// animator alive. Main thread only.
class Animator : public std::enable_shared_from_this<Animator> {
public:
    using Step = std::function<void(double progress)>;
    using Completion = std::function<void(bool finished)>;

    // A duration of zero or less makes one step of 1 once the delay has passed.
    static std::shared_ptr<Animator> start(double delay, double duration, Step step, Completion completion);

    // Ends at once without a last step; the completion runs with false.
    void stop();
    // Jumps to the end at once: the step with 1, the completion with true.
    void finish();

    bool isRunning() const;

private:
    Animator(double begin, double duration, Step step, Completion completion);

    void tickAt(double time);
    void tick();
    void runStep(double progress);
    void end(bool finished);

    double begin_;
    double duration_;
    Step step_;
    Completion completion_;
    bool running_ = true;
    ScheduledCall next_;
};

} // namespace ns
