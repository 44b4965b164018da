#include "platform/ui/DoubleTapDetector.h"

#include "platform/foundation/Scheduler.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>

namespace ui {

DoubleTapDetector::DoubleTapDetector(Handler singleTap, Handler doubleTap)
    : singleTap_(std::move(singleTap)), doubleTap_(std::move(doubleTap))
{
}

DoubleTapDetector::~DoubleTapDetector()
{
    pending_.cancel();
}

double DoubleTapDetector::interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0;
}

qreal DoubleTapDetector::distance()
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    return qMax(hints->mouseDoubleClickDistance(), hints->touchDoubleTapDistance());
}

void DoubleTapDetector::tap(const QPointF& point)
{
    const bool waiting = pending_.isPending();
    pending_.cancel();
    const QPointF first = firstPoint_;
    const QPointF apart = point - first;
    if (waiting && std::hypot(apart.x(), apart.y()) <= distance() && ns::Scheduler::now() - firstTime_ <= interval()) {
        doubleTap_(first);
        return;
    }
    firstPoint_ = point;
    firstTime_ = ns::Scheduler::now();
    // The handlers belong to the detector's owner, which cancels the wait before it goes.
    pending_ = ns::Scheduler::performAfterDelay(interval(), [this] { deliverWaitingTap(); });
    // Last, as it may release the owner (whose going cancels the new wait).
    if (waiting)
        singleTap_(first);
}

void DoubleTapDetector::deliverWaitingTap()
{
    singleTap_(firstPoint_);
}

void DoubleTapDetector::cancel()
{
    pending_.cancel();
}

} // namespace ui
