/*
 * Runs a job on a worker thread behind a loading overlay, then calls a finish callback on the main
 * thread. start shows the overlay and, after the overlay's fade time, launch spawns the thread. A
 * State shared with the thread's lambda outlives the owner, so the main-thread hand-back can see
 * that a stop happened and skip the callback. stopAndWait, run on destruction or on the
 * application's terminate notification, cancels a pending start, marks the state dead, requests a
 * stop through the job's stop token and joins the thread.
 */
#include "editor/WorkBehindOverlay.h"

#include "kit/ORVALoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"

namespace {

constexpr qint64 overlayTag = 1;
constexpr qint32 overlayOnUpperThird = 1;

} // namespace

// Shared with the hand-back, which may arrive after the owner has gone.
struct WorkBehindOverlay::State {
    bool alive = true;
    bool running = false;
};

WorkBehindOverlay::WorkBehindOverlay() : state_(std::make_shared<State>())
{
    // A quit does not wait for the job to end on its own.
    ns::NotificationCenter::defaultCenter().addObserver(static_cast<const void*>(this),
                                                        ui::Application::willTerminateNotification, nullptr,
                                                        [this](const ns::Notification&) { stopAndWait(); });
}

WorkBehindOverlay::~WorkBehindOverlay()
{
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    stopAndWait();
}

void WorkBehindOverlay::stopAndWait()
{
    pendingStart_.cancel();
    state_->alive = false;
    state_->running = false;
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

bool WorkBehindOverlay::isRunning() const
{
    return state_->running;
}

void WorkBehindOverlay::start(ui::ViewController* controller, Job job, Finished finished)
{
    // A start while a run is in progress is ignored, and its job and callback are dropped.
    if (state_->running)
        return;
    ORVALoadingView::showLoadingView(controller, overlayTag, ns::localized("Please wait"), QString(),
                                     overlayOnUpperThird);
    // Each run gets a fresh State, so a late hand-back from an earlier run touches only its own
    // state and cannot clear running for this one.
    state_ = std::make_shared<State>();
    state_->running = true;
    pendingStart_ = ns::Scheduler::performAfterDelay(ORVALoadingView::fadeSeconds,
                                                     [this, job = std::move(job), finished = std::move(finished)] {
                                                         launch(job, finished);
                                                     });
}

void WorkBehindOverlay::launch(Job job, Finished finished)
{
    // Joins a previous worker before it is replaced; its job has already returned, but this keeps
    // the wait explicit.
    if (thread_.joinable())
        thread_.join();
    thread_ = std::jthread([state = state_, job = std::move(job), finished = std::move(finished)](std::stop_token stop) {
        job(stop);
        ns::onMainThread([state, finished] {
            if (!state->alive)
                return;
            state->running = false;
            finished();
        });
    });
}
