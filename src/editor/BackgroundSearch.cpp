#include "editor/BackgroundSearch.h"

#include "platform/foundation/MainThread.h"

BackgroundSearch::~BackgroundSearch()
{
    stop();
}

void BackgroundSearch::start(Work work)
{
    stop();
    run_ = std::make_shared<Run>();
    thread_ = std::thread([run = run_, work = std::move(work)] {
        Answer answer = work(run->cancelled);
        ns::onMainThread([run, answer = std::move(answer)] {
            const bool cancelled = run->cancelled;
            run->ended = true;
            if (!cancelled)
                answer();
        });
    });
}

// The cancelled expression ends at its next step, so the wait is short.
void BackgroundSearch::stop()
{
    if (run_) {
        run_->cancelled = true;
        run_->ended = true;
    }
    if (thread_.joinable())
        thread_.join();
}

bool BackgroundSearch::isRunning() const
{
    return run_ && !run_->ended;
}
