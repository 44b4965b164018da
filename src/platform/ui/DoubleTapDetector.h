#pragma once

#include "platform/foundation/ScheduledCall.h"

#include <QPointF>

#include <functional>

namespace ui {

// Tells one tap from two. A tap waits the platform's double-click interval for a second
// one near it (within its double-click distance): two make a double tap at the first
// one's point; a tap that stays alone is handed on once the wait is over, or at once
// when a tap elsewhere follows. The wait runs on the scheduler's clock.
class DoubleTapDetector {
public:
    using Handler = std::function<void(const QPointF&)>;

    DoubleTapDetector(Handler singleTap, Handler doubleTap);
    ~DoubleTapDetector();
    DoubleTapDetector(const DoubleTapDetector&) = delete;
    DoubleTapDetector& operator=(const DoubleTapDetector&) = delete;

    void tap(const QPointF& point);
    // A waiting tap is dropped (the touch turned into something else).
    void cancel();
    bool isWaiting() const { return pending_.isPending(); }

    static double interval();
    static qreal distance();

private:
    void deliverWaitingTap();

    Handler singleTap_;
    Handler doubleTap_;
    QPointF firstPoint_;
    double firstTime_ = 0;
    ns::ScheduledCall pending_;
};

} // namespace ui
