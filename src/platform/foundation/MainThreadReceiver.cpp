#include "platform/foundation/MainThreadReceiver.h"

#include "platform/foundation/Log.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <atomic>
#include <utility>

namespace ns {

namespace {

std::atomic<MainThreadReceiver*> currentReceiver{nullptr};

// The application's destruction calls this before it takes its event dispatcher away,
// so that no work posted from then on wakes a dispatcher that is gone.
void forgetReceiver()
{
    currentReceiver.store(nullptr, std::memory_order_release);
}

} // namespace

MainThreadReceiver* MainThreadReceiver::current()
{
    return currentReceiver.load(std::memory_order_acquire);
}

MainThreadReceiver::MainThreadReceiver(QCoreApplication* application)
    : QObject(application), dispatcher_(QAbstractEventDispatcher::instance(application->thread()))
{
    if (!dispatcher_) {
        NSLOG(QStringLiteral("MainThread: the application has no event dispatcher, works are dropped"));
        return;
    }
    connect(dispatcher_, &QAbstractEventDispatcher::awake, this, &MainThreadReceiver::runQueued);
    qAddPostRoutine(forgetReceiver);
    currentReceiver.store(this, std::memory_order_release);
}

// Works still queued are dropped here, on the main thread, outside the lock: what they
// hold may post as it goes.
MainThreadReceiver::~MainThreadReceiver()
{
    MainThreadReceiver* self = this;
    currentReceiver.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    std::deque<std::function<void()>> dropped;
    const std::lock_guard lock(mutex_);
    dropped.swap(queued_);
}

void MainThreadReceiver::post(std::function<void()> work)
{
    bool wake = false;
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(std::move(work));
        wake = !std::exchange(wakeAsked_, true);
    }
    // The main thread itself wakes its dispatcher too, so that its loop does not sleep
    // with the work queued.
    if (wake)
        dispatcher_->wakeUp();
}

void MainThreadReceiver::runQueued()
{
    std::size_t due = 0;
    {
        const std::lock_guard lock(mutex_);
        wakeAsked_ = false;
        due = queued_.size();
    }
    for (; due > 0; --due) {
        const std::function<void()> work = takeFirst();
        if (!work)
            return; // a nested loop of an earlier work ran the rest
        work();
    }
}

std::function<void()> MainThreadReceiver::takeFirst()
{
    const std::lock_guard lock(mutex_);
    if (queued_.empty())
        return {};
    std::function<void()> work = std::move(queued_.front());
    queued_.pop_front();
    return work;
}

} // namespace ns
