#include "platform/foundation/MainThreadWork.h"

namespace ns {

QEvent::Type MainThreadWork::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MainThreadWork::MainThreadWork(std::function<void()> work) : QEvent(eventType()), work_(std::move(work)) {}

void MainThreadWork::handOver()
{
    handedOver_.store(true, std::memory_order_release);
}

void MainThreadWork::run()
{
    if (!handedOver_.load(std::memory_order_acquire))
        return;
    work_();
}

} // namespace ns
