#pragma once

#include <QPointF>

class QWidget;

// The user's hand on a shown window, as the window system delivers it: the mouse, a
// touchpad's pinch and fingers on a touch screen. Points are in the window's
// coordinates; the scheduler's virtual clock runs on where the gesture has a pause.
namespace gestures {

// Press, ten moves of ten milliseconds and a release: a fling lets go in motion, else
// the pointer rests half a second first. The scroll views then come to rest.
void dragAcross(QWidget* window, const QPointF& from, const QPointF& to, bool fling);
// Two clicks a tenth of a second apart on the scheduler's clock.
void doubleTap(QWidget* window, const QPointF& point);
// A touchpad's zoom gesture over the widget (its own coordinates): begin, ten steps that
// multiply to the scale, end.
void touchpadPinch(QWidget* widget, const QPointF& centre, qreal scale);
// Two fingers spread apart sideways about the centre: from the spread to the spread
// times the scale, in ten moves, then lifted.
void twoFingerPinch(QWidget* window, const QPointF& centre, qreal spread, qreal scale);
// One finger on a touch screen from one point to the other, lifted in motion.
void fingerSwipe(QWidget* window, const QPointF& from, const QPointF& to);

} // namespace gestures
