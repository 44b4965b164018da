#pragma once

#include <QEvent>

#include <functional>

namespace ns {

// One work handed to the main thread: the event MainThreadReceiver posts to itself.
class MainThreadWork : public QEvent {
public:
    static QEvent::Type eventType();

    explicit MainThreadWork(std::function<void()> work);

    // On the main thread.
    void run();

private:
    std::function<void()> work_;
};

} // namespace ns
