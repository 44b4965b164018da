#pragma once

#include "platform/foundation/HandOver.h"

#include <QObject>

#include <functional>

class QCoreApplication;

namespace ns {

// The object on the main thread that MainThread::post's works are posted to. Each
// application makes one as its child when it is constructed, so works still queued when
// the application goes are dropped with it, as its own queued calls are.
//
// A work is built on the posting thread and run on the main one, which acquires the
// hand-over before it reads an event or drops one.
class MainThreadReceiver : public QObject {
public:
    // The receiver of the application that exists; null when there is none. Any thread.
    static MainThreadReceiver* current();

    explicit MainThreadReceiver(QCoreApplication* application);
    ~MainThreadReceiver() override;

    // Queues the work for the main thread's next turn. Any thread.
    void post(std::function<void()> work);

    bool event(QEvent* event) override;

private:
    HandOver handOver_;
};

} // namespace ns
