#pragma once

#include <QObject>

class QCoreApplication;

namespace ns {

// The object on the main thread that MainThread::post's works are posted to. Each
// application makes one as its child when it is constructed, so works still queued when
// the application goes are dropped with it, as its own queued calls are.
class MainThreadReceiver : public QObject {
public:
    // The receiver of the application that exists; null when there is none. Any thread.
    static MainThreadReceiver* current();

    explicit MainThreadReceiver(QCoreApplication* application);
    ~MainThreadReceiver() override;

    bool event(QEvent* event) override;
};

} // namespace ns
