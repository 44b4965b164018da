#include "platform/foundation/BackgroundJob.h"

#include "platform/foundation/MainThread.h"

#include <QCoreApplication>
#include <QList>

#include <atomic>

namespace ns {

namespace {

std::atomic<int> runningJobs{0};

// Every owner's job, for the quit; main thread only.
QList<BackgroundJob*>& liveJobs()
{
    static QList<BackgroundJob*> jobs;
    return jobs;
}

} // namespace

// Shared with the hand-back, which may arrive after the job was dropped.
struct BackgroundJob::State {
    bool running = false;
    BackgroundJob* owner = nullptr; // there while running

    // True once: the job is no longer counted as running.
    bool end()
    {
        if (!running)
            return false;
        running = false;
        --runningJobs;
        return true;
    }
};

BackgroundJob::BackgroundJob() : state_(std::make_shared<State>())
{
    liveJobs().append(this);
}

BackgroundJob::~BackgroundJob()
{
    liveJobs().removeOne(this);
    stop();
}

void BackgroundJob::start(Work work, Finished finished)
{
    stop();
    // A quit does not wait for a job to end on its own.
    static const bool stopsAtQuit = [] {
        if (QCoreApplication* core = QCoreApplication::instance())
            QObject::connect(core, &QCoreApplication::aboutToQuit, core, &BackgroundJob::stopEveryJob);
        return true;
    }();
    Q_UNUSED(stopsAtQuit);
    state_ = std::make_shared<State>();
    state_->running = true;
    state_->owner = this;
    ++runningJobs;
    thread_ = std::jthread([state = state_, work = std::move(work),
                            finished = std::move(finished)](std::stop_token stop) {
        work(std::move(stop));
        onMainThread([state, finished] {
            if (!state->end())
                return;
            // The thread has nothing left but to end: joined now, it waits for no owner
            // to go (an owner that lives to the exit would leave it unjoined).
            state->owner->thread_.join();
            finished();
        });
    });
}

void BackgroundJob::stop()
{
    state_->end();
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

bool BackgroundJob::isRunning() const
{
    return state_->running;
}

int BackgroundJob::runningCount()
{
    return runningJobs.load();
}

void BackgroundJob::stopEveryJob()
{
    for (BackgroundJob* job : liveJobs())
        job->stop();
}

} // namespace ns
