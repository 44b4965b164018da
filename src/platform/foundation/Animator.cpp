#include "platform/foundation/Animator.h"

#include "platform/foundation/Scheduler.h"

#include <algorithm>

namespace ns {

namespace {

constexpr double endTolerance = 1e-9;

} // namespace

Animator::Animator(double begin, double duration, Step step, Completion completion)
    : begin_(begin)
    , duration_(std::max(0.0, duration))
    , step_(std::move(step))
    , completion_(std::move(completion))
{
}

std::shared_ptr<Animator> Animator::start(double delay, double duration, Step step, Completion completion)
{
    const double begin = Scheduler::now() + std::max(0.0, delay);
    std::shared_ptr<Animator> animator(new Animator(begin, duration, std::move(step), std::move(completion)));
    animator->tickAt(begin + std::min(Scheduler::frameInterval, animator->duration_));
    return animator;
}

void Animator::stop()
{
    if (running_)
        end(false);
}

void Animator::finish()
{
    if (!running_)
        return;
    runStep(1.0);
    if (running_)
        end(true);
}

bool Animator::isRunning() const
{
    return running_;
}

void Animator::tickAt(double time)
{
    next_ = Scheduler::performAt(time, [self = shared_from_this()] { self->tick(); });
}

void Animator::tick()
{
    const double now = Scheduler::now();
    const double finish = begin_ + duration_;
    if (now >= finish - endTolerance) {
        this->finish();
        return;
    }
    runStep((now - begin_) / duration_);
    if (running_)
        tickAt(std::min(now + Scheduler::frameInterval, finish));
}

// The step may stop the animator, which lets go of it: it runs from a copy.
void Animator::runStep(double progress)
{
    const Step step = step_;
    if (step)
        step(progress);
}

// Lets go of the callbacks before the completion runs, so that a completion that
// starts the next animation finds this one ended.
void Animator::end(bool finished)
{
    running_ = false;
    next_.cancel();
    const Completion completion = std::move(completion_);
    step_ = nullptr;
    completion_ = nullptr;
    if (completion)
        completion(finished);
}

} // namespace ns
