#pragma once

#include "platform/foundation/BackgroundJob.h"
#include "platform/foundation/ScheduledCall.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace ui {
class ViewController;
}

// One slow job of a screen, run on a thread of its own behind the "Please wait" overlay:
// the overlay shows at once, the job starts once it has faded in (or at once, for a job
// that never waited on the overlay, which shows the overlay only when the job is not
// over in a moment), and what it made comes back on the main thread, where `finished`
// runs (and takes the overlay away). The
// screen, its timers and SIGTERM answer meanwhile. The job is asked to stop, waited for
// and its result dropped when the owner goes or the app terminates; it polls the token.
// The job must not touch views or main-thread state. Main thread only.
class WorkBehindOverlay {
public:
    using Job = ns::BackgroundJob::Work;
    using Finished = ns::BackgroundJob::Finished;

    enum class Start {
        OnceOverlayShows,
        // A file's copy: on a worker the overlay draws anyway, and a small file is
        // copied before the overlay would have shown; `finished` then runs inside start().
        AtOnce,
    };

    explicit WorkBehindOverlay(Start start = Start::OnceOverlayShows);
    ~WorkBehindOverlay();
    WorkBehindOverlay(const WorkBehindOverlay&) = delete;
    WorkBehindOverlay& operator=(const WorkBehindOverlay&) = delete;

    // Ignored while a job runs.
    void start(ui::ViewController* controller, Job job, Finished finished);

    // The job's result handed to `finished`.
    template <typename Result>
    void start(ui::ViewController* controller, std::function<Result(std::stop_token)> job,
               std::function<void(Result)> finished)
    {
        auto result = std::make_shared<std::optional<Result>>();
        start(
            controller, [job = std::move(job), result](std::stop_token stop) { *result = job(stop); },
            [finished = std::move(finished), result] { finished(std::move(**result)); });
    }

    // From the start until `finished` has run or the job was dropped.
    bool isRunning() const;

    // Takes the overlay away, when the last start showed one.
    void removeOverlay(ui::ViewController* controller);

private:
    void showOverlay(ui::ViewController* controller);
    void stopAndWait();

    const Start start_;
    ns::ScheduledCall pendingStart_;
    bool waitingForOverlay_ = false;
    bool overlayShown_ = false;
    ns::BackgroundJob job_;
};
