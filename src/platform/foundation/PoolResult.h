#pragma once

#include "platform/foundation/PoolWork.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ns {

// The result of a work started on a Qt thread pool, awaited on the thread that started
// it. It goes through PoolWork and a standard mutex, so the thread sanitizer sees the
// order both ways, where a QtConcurrent task's state is ordered by Qt's own locks, which
// it cannot see. A default-made one holds no work (isValid). The pool's waitForDone
// still waits for the work.
template <typename T>
class PoolResult {
public:
    PoolResult() = default;

    static PoolResult start(QThreadPool& pool, std::function<T()> work)
    {
        PoolResult started;
        started.state_ = std::make_shared<State>();
        PoolWork::start(pool, [state = started.state_, work = std::move(work)] {
            T value = work();
            const std::lock_guard lock(state->mutex);
            state->value = std::move(value);
            state->done.notify_all();
        });
        return started;
    }

    bool isValid() const { return state_ != nullptr; }

    // Whether the work has ended, without waiting.
    bool isReady() const
    {
        const std::lock_guard lock(state_->mutex);
        return state_->value.has_value();
    }

    // Waits until the work has ended.
    T& result()
    {
        std::unique_lock lock(state_->mutex);
        state_->done.wait(lock, [this] { return state_->value.has_value(); });
        return *state_->value;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<T> value;
    };

    std::shared_ptr<State> state_;
};

} // namespace ns
