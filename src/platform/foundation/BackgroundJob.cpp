#include "platform/foundation/BackgroundJob.h"

#include "platform/foundation/MainThread.h"

#include <QCoreApplication>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <mutex>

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
    Finished finished;

    // Set by the worker once the work has returned.
    std::mutex workMutex;
    std::condition_variable workEndedChanged;
    bool workEnded = false;

    // True once: the job is no longer counted as running.
    bool end()
    {
        if (!running)
            return false;
        running = false;
        --runningJobs;
        return true;
    }

    void markWorkEnded()
    {
        {
            const std::lock_guard<std::mutex> lock(workMutex);
            workEnded = true;
        }
        workEndedChanged.notify_all();
    }

    bool waitForWork(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(workMutex);
        return workEndedChanged.wait_for(lock, limit, [this] { return workEnded; });
    }

    // Main thread; once, and never for a dropped job.
    void handBack()
    {
        if (!end())
            return;
        // The thread has nothing left but to end: joined now, it waits for no owner to go
        // (an owner that lives to the exit would leave it unjoined).
        owner->thread_.join();
        const Finished done = std::move(finished);
        finished = nullptr;
        if (done)
            done();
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
    state_->finished = std::move(finished);
    ++runningJobs;
    thread_ = std::jthread([state = state_, work = std::move(work)](std::stop_token stop) {
        work(std::move(stop));
        state->markWorkEnded();
        onMainThread([state] { state->handBack(); });
    });
}

bool BackgroundJob::finishWithin(std::chrono::milliseconds limit)
{
    const std::shared_ptr<State> state = state_;
    if (!state->running || !state->waitForWork(limit))
        return false;
    state->handBack();
    return true;
}

void BackgroundJob::stop()
{
    state_->end();
    state_->finished = nullptr;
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
