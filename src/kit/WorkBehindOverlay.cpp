/*
 * Runs one job on a background job behind the loading overlay. In at-once mode the job starts at
 * once, and the overlay shows only if the job runs past 50 ms. In the other mode the overlay shows
 * first and the start is scheduled after its fade time; waitingForOverlay_ covers that gap so
 * isRunning stays true. stopAndWait, called on quit and on destruction, cancels the pending start
 * and stops the job.
 */
#include "kit/WorkBehindOverlay.h"

#include "kit/ORVALoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"

namespace {

constexpr qint64 overlayTag = 1;
constexpr qint32 overlayOnUpperThird = 1;
// Short enough to pass for no wait; long enough for a small file's copy and its flush.
constexpr std::chrono::milliseconds momentWithoutOverlay{50};

} // namespace

WorkBehindOverlay::WorkBehindOverlay(Start start) : start_(start)
{
    // A quit does not wait for the job to end on its own.
    ns::NotificationCenter::defaultCenter().addObserver(static_cast<const void*>(this),
                                                        ui::Application::willTerminateNotification, nullptr,
                                                        [this](const ns::Notification&) { stopAndWait(); });
}

WorkBehindOverlay::~WorkBehindOverlay()
{
    // The observer is removed before the stop, so a later quit notification is not delivered to
    // this object.
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    stopAndWait();
}

void WorkBehindOverlay::stopAndWait()
{
    pendingStart_.cancel();
    waitingForOverlay_ = false;
    job_.stop();
}

bool WorkBehindOverlay::isRunning() const
{
    return waitingForOverlay_ || job_.isRunning();
}

void WorkBehindOverlay::showOverlay(ui::ViewController* controller)
{
    overlayShown_ = true;
    ORVALoadingView::showLoadingView(controller, overlayTag, ns::localized("Please wait"), QString(),
                                     overlayOnUpperThird);
}

void WorkBehindOverlay::start(ui::ViewController* controller, Job job, Finished finished)
{
    if (isRunning())
        return;
    // Cleared for each run, so removeOverlay acts only on an overlay that this run showed.
    overlayShown_ = false;
    if (start_ == Start::AtOnce) {
        job_.start(std::move(job), std::move(finished));
        // If the job is not over after 50 ms the overlay is shown; otherwise no overlay appears
        // for this run.
        if (!job_.finishWithin(momentWithoutOverlay))
            showOverlay(controller);
        return;
    }
    showOverlay(controller);
    waitingForOverlay_ = true;
    pendingStart_ = ns::Scheduler::performAfterDelay(ORVALoadingView::fadeSeconds,
                                                     [this, job = std::move(job), finished = std::move(finished)] {
                                                         // Cleared before the job starts, so that from here
                                                         // on isRunning rests on the job alone.
                                                         waitingForOverlay_ = false;
                                                         job_.start(job, finished);
                                                     });
}

void WorkBehindOverlay::removeOverlay(ui::ViewController* controller)
{
    if (!overlayShown_)
        return;
    overlayShown_ = false;
    ORVALoadingView::removeLoadingView(controller);
}
