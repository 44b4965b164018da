#include "platform/foundation/MainThreadReceiver.h"

#include "platform/foundation/MainThreadWork.h"

#include <QCoreApplication>

#include <atomic>

namespace ns {

namespace {

std::atomic<MainThreadReceiver*> currentReceiver{nullptr};

// Runs inside the construction of every application, on the main thread, before any
// work can be posted to it.
void makeReceiverForApplication()
{
    new MainThreadReceiver(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(makeReceiverForApplication)

MainThreadReceiver* MainThreadReceiver::current()
{
    return currentReceiver.load(std::memory_order_acquire);
}

MainThreadReceiver::MainThreadReceiver(QCoreApplication* application) : QObject(application)
{
    currentReceiver.store(this, std::memory_order_release);
}

// The base destructor drops the works still queued, on the main thread.
MainThreadReceiver::~MainThreadReceiver()
{
    MainThreadReceiver* self = this;
    currentReceiver.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    handOver_.acquire();
}

void MainThreadReceiver::post(std::function<void()> work)
{
    auto* event = new MainThreadWork(std::move(work));
    handOver_.release();
    QCoreApplication::postEvent(this, event);
}

bool MainThreadReceiver::event(QEvent* event)
{
    handOver_.acquire();
    if (event->type() != MainThreadWork::eventType())
        return QObject::event(event);
    static_cast<MainThreadWork*>(event)->run();
    return true;
}

} // namespace ns
