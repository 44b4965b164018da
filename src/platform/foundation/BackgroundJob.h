#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

namespace ns {

// One slow job of a screen, run on a thread of its own; what it made comes back on the
// main thread, where `finished` runs. The main thread answers its events meanwhile.
//
// Starting another job, stop(), dropping the owner's BackgroundJob and the application's
// quit each ask a running job to stop, wait for it and drop its result: `finished` never
// runs for it. The wait lasts as long as the job takes to see its stop token, so a long
// job polls the token between pieces of its work. The job must not touch views or
// main-thread state. MainThread::drain() waits for running jobs too. Main thread only.
class BackgroundJob {
public:
    using Work = std::function<void(std::stop_token)>;
    using Finished = std::function<void()>;

    BackgroundJob();
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    void start(Work work, Finished finished);

    // The work's result handed to `finished`.
    template <typename Result>
    void start(std::function<Result(std::stop_token)> work, std::function<void(Result)> finished)
    {
        auto result = std::make_shared<std::optional<Result>>();
        start([work = std::move(work), result](std::stop_token stop) { *result = work(stop); },
              [finished = std::move(finished), result] { finished(std::move(**result)); });
    }

    void stop();

    // Waits here up to `limit` for the work to end. When it did, `finished` runs now (not
    // again at the hand-back) and true is answered; a quick job then shows no sign of
    // having been slow.
    bool finishWithin(std::chrono::milliseconds limit);

    // From the start until `finished` has run or the job was dropped.
    bool isRunning() const;

    // Jobs of every owner that are running.
    static int runningCount();

private:
    struct State;
    static void stopEveryJob();

    std::shared_ptr<State> state_;
    std::jthread thread_;
};

} // namespace ns
