/*
 * Turns touchpad zoom gestures and two-finger touches into one stream of began, changed and ended
 * steps. begin and end set and clear the shared state, active_, the scale and the centre, for both
 * sources. A native zoom multiplies the scale step by step, while a touch computes it afresh as
 * the distance between the first two points over their distance at the start.
 */
#include "platform/ui/PinchTracker.h"

#include <QNativeGestureEvent>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace ui {

PinchTracker::Step PinchTracker::begin(const QPointF& centre, qreal distance)
{
    active_ = true;
    scale_ = 1;
    startDistance_ = distance;
    centre_ = centre;
    return {Phase::Began, scale_, centre_};
}

PinchTracker::Step PinchTracker::end()
{
    // Ending with no pinch under way gives a None step, so repeated lifts end the pinch only once.
    if (!active_)
        return {};
    active_ = false;
    return {Phase::Ended, scale_, centre_};
}

PinchTracker::Step PinchTracker::nativeGesture(const QNativeGestureEvent& event)
{
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        // A touchpad reports no finger distance; startDistance_ is read only by touch.
        return begin(event.position(), 0);
    case Qt::ZoomNativeGesture: {
        // Some touchpads send no begin: the first step begins the pinch.
        Step step = active_ ? Step{Phase::Changed, scale_, centre_} : begin(event.position(), 0);
        // The value is the change since the last event: 0.1 then -0.05 gives 1.1, then 1.045.
        scale_ *= 1 + event.value();
        centre_ = event.position();
        step.scale = scale_;
        step.centre = centre_;
        return step;
    }
    case Qt::EndNativeGesture:
        return end();
    default:
        return {};
    }
}

PinchTracker::Step PinchTracker::touch(const QTouchEvent& event)
{
    const QList<QEventPoint>& points = event.points();
    const bool lifted = event.type() == QEvent::TouchEnd || event.type() == QEvent::TouchCancel
        || std::any_of(points.cbegin(), points.cend(),
                       [](const QEventPoint& point) { return point.state() == QEventPoint::Released; });
    // Any point lifting, or fewer than two points, ends the pinch; with none under way that is a
    // None step.
    if (lifted || points.size() < 2)
        return end();
    const QPointF first = points.at(0).position();
    const QPointF second = points.at(1).position();
    const QPointF centre = (first + second) / 2;
    const qreal distance = std::hypot(second.x() - first.x(), second.y() - first.y());
    // The first event with two points begins the pinch at scale 1 and keeps their distance.
    if (!active_)
        return begin(centre, distance);
    // A start distance of 0, both fingers on one spot, keeps the scale at 1 instead of dividing by
    // zero.
    scale_ = startDistance_ > 0 ? distance / startDistance_ : 1;
    centre_ = centre;
    return {Phase::Changed, scale_, centre_};
}

} // namespace ui
