#pragma once

#include <QEvent>

#include <atomic>
#include <functional>

namespace ns {

// One work handed to the main thread: an event posted to MainThreadReceiver. The work
// is built on the posting thread and run on the main one. The lock that orders the two
// sits inside Qt's event queue, where the thread sanitizer cannot see it, so the
// hand-over is also a release and the run an acquire of our own.
class MainThreadWork : public QEvent {
public:
    static QEvent::Type eventType();

    explicit MainThreadWork(std::function<void()> work);

    // On the posting thread, once the work is whole and just before the event is posted.
    void handOver();

    // On the main thread; a work that was never handed over does not run.
    void run();

private:
    std::function<void()> work_;
    std::atomic<bool> handedOver_{false};
};

} // namespace ns
