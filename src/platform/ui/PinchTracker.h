#pragma once

#include <QPointF>

class QNativeGestureEvent;
class QTouchEvent;

namespace ui {

// Follows a pinch as the scale since it began and the point between the fingers (in
// the receiving widget's coordinates). A touchpad reports it as a zoom gesture, a
// touch screen as two touch points; with the first two points of a touch screen the
// pinch begins, and it ends when one of them lifts.
class PinchTracker {
public:
    enum class Phase { None, Began, Changed, Ended };
    struct Step {
        Phase phase = Phase::None;
        qreal scale = 1;
        QPointF centre;
    };

    // Phase None for an event that is no part of a pinch.
    Step nativeGesture(const QNativeGestureEvent& event);
    Step touch(const QTouchEvent& event);
    bool isActive() const { return active_; }

private:
    Step begin(const QPointF& centre, qreal distance);
    Step end();

    bool active_ = false;
    qreal scale_ = 1;
    qreal startDistance_ = 0;
    QPointF centre_;
};

} // namespace ui
