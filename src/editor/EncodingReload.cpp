/*
 * Runs each read on its own thread and posts the answer to the main thread. The object and every
 * posted answer share one State, so an answer that arrives after the object is gone finds alive
 * cleared and is dropped.
 */
#include "editor/EncodingReload.h"

#include "encoding/PickEncodingOperation.h"
#include "platform/foundation/MainThread.h"

#include <atomic>

struct EncodingReload::State {
    std::atomic<bool> alive = true;
    std::atomic<int> running = 0;
};

EncodingReload::EncodingReload() : state_(std::make_shared<State>()) {}

EncodingReload::~EncodingReload()
{
    // Cleared before the join, so an answer the joined thread queues is dropped, not handed to a
    // callback of a destroyed owner.
    state_->alive = false;
    if (thread_.joinable())
        thread_.join();
}

void EncodingReload::start(const QString& path, const EncodeObj& encode, Loaded loaded)
{
    startReading([path, encode] { return PickEncodingOperation::decodeFile(encode, path); }, std::move(loaded));
}

void EncodingReload::startReading(Read read, Loaded loaded)
{
    // Waits for the previous read to finish; its answer may still be queued and is delivered after
    // this one starts.
    if (thread_.joinable())
        thread_.join();
    // Counted before the thread exists and only uncounted on the main thread, so isRunning stays
    // true until the answer is handed back.
    ++state_->running;
    thread_ = std::thread([state = state_, read = std::move(read), loaded = std::move(loaded)] {
        std::optional<DecodedFile> file = read();
        ns::onMainThread([state, loaded, file = std::move(file)] {
            --state->running;
            if (state->alive)
                loaded(file);
        });
    });
}

bool EncodingReload::isRunning() const
{
    return state_->running > 0;
}
