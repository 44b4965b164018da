/*
 * Wraps one work in a QEvent whose type is registered once for the process, and runs that work
 * when asked.
 */
#include "platform/foundation/MainThreadWork.h"

namespace ns {

QEvent::Type MainThreadWork::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

MainThreadWork::MainThreadWork(std::function<void()> work) : QEvent(eventType()), work_(std::move(work)) {}

void MainThreadWork::run()
{
    work_();
}

} // namespace ns
