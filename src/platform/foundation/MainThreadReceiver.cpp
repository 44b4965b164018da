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

MainThreadReceiver::~MainThreadReceiver()
{
    MainThreadReceiver* self = this;
    currentReceiver.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

bool MainThreadReceiver::event(QEvent* event)
{
    if (event->type() != MainThreadWork::eventType())
        return QObject::event(event);
    static_cast<MainThreadWork*>(event)->run();
    return true;
}

} // namespace ns
