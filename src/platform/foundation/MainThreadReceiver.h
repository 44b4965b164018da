#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

class QAbstractEventDispatcher;
class QCoreApplication;

namespace ns {

// The main thread's queue of MainThread::post's works. Each application gets one as its
// child while it is constructed (MainThread.cpp), so works still queued when the
// application goes are dropped with it.
//
// The works stay off Qt's event queue: a worker pushes its work under a standard mutex,
// which the thread sanitizer sees, and wakes the main thread's event dispatcher; the
// main thread runs the queue each time its dispatcher wakes, in every event loop, the
// nested ones too. So no event made on a worker is read on the main thread, where the
// application's event filters would read it before any lock ordered it.
class MainThreadReceiver : public QObject {
public:
    // The receiver of the application that exists; null when there is none. Any thread.
    static MainThreadReceiver* current();

    explicit MainThreadReceiver(QCoreApplication* application);
    ~MainThreadReceiver() override;

    // Queues the work for the main thread's next turn. Any thread.
    void post(std::function<void()> work);

private:
    // On the main thread: the works queued when it starts; those they post wait for the
    // next wake, so that a work that posts itself again cannot hold the loop.
    void runQueued();
    std::function<void()> takeFirst();

    QAbstractEventDispatcher* dispatcher_;
    std::mutex mutex_;
    std::deque<std::function<void()>> queued_;
    bool wakeAsked_ = false;
};

} // namespace ns
