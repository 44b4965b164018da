/*
 * Builds each gesture from synthetic Qt events: ten evenly spaced steps between the end points,
 * mouse events through the window handle, touch events from one shared test touch device, and
 * native zoom events sent straight to the widget. Drags and swipes then advance the scheduler's
 * virtual clock two seconds so that scrolling settles.
 */
#include "support/PointerGestures.h"

#include "platform/foundation/Scheduler.h"

#include <QCoreApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace gestures {

namespace {

constexpr int steps = 10;
constexpr int stepMs = 10;
constexpr double settleSeconds = 2;

QPointF along(const QPointF& from, const QPointF& to, int step)
{
    // Step 0 is the start, step 10 the end, and step 5 lies halfway.
    return from + (to - from) * (qreal(step) / steps);
}

QPointingDevice* touchScreen()
{
    // Created on first use and shared by every later touch gesture.
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

void sendNative(QWidget* widget, Qt::NativeGestureType type, const QPointF& centre, qreal value)
{
    const QPointF global = widget->mapToGlobal(centre);
    // Reports two fingers; the value is the zoom change carried by this one event.
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, centre, centre, global, value,
                              QPointF());
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

void dragAcross(QWidget* window, const QPointF& from, const QPointF& to, bool fling)
{
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(window->windowHandle(), along(from, to, step).toPoint(), stepMs);
    // A fling lets go ten milliseconds after the last move, still in motion; otherwise the pointer
    // rests 500 ms first.
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to.toPoint(), fling ? stepMs : 500);
    ns::Scheduler::advance(settleSeconds);
}

void doubleTap(QWidget* window, const QPointF& point)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point.toPoint());
    // The pause passes on the scheduler's virtual clock only.
    ns::Scheduler::advance(0.1);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point.toPoint());
}

void touchpadPinch(QWidget* widget, const QPointF& centre, qreal scale)
{
    sendNative(widget, Qt::BeginNativeGesture, centre, 0);
    // Ten equal factors whose product is the scale. For a scale of 2 each factor is about 1.072,
    // sent as a change of 0.072.
    const qreal perStep = std::pow(scale, 1.0 / steps);
    for (int step = 0; step < steps; ++step)
        sendNative(widget, Qt::ZoomNativeGesture, centre, perStep - 1);
    sendNative(widget, Qt::EndNativeGesture, centre, 0);
}

void twoFingerPinch(QWidget* window, const QPointF& centre, qreal spread, qreal scale)
{
    const QPointF half(spread / 2, 0);
    QTest::touchEvent(window, touchScreen()).press(0, (centre - half).toPoint()).press(1, (centre + half).toPoint());
    for (int step = 1; step <= steps; ++step) {
        // The half distance grows linearly. With spread 100 and scale 2, step 5 puts each finger
        // 75 from the centre.
        const QPointF now = half * (1 + (scale - 1) * qreal(step) / steps);
        QTest::touchEvent(window, touchScreen()).move(0, (centre - now).toPoint()).move(1, (centre + now).toPoint());
    }
    const QPointF last = half * scale;
    QTest::touchEvent(window, touchScreen()).release(0, (centre - last).toPoint()).release(1, (centre + last).toPoint());
}

void fingerSwipe(QWidget* window, const QPointF& from, const QPointF& to)
{
    QTest::touchEvent(window, touchScreen()).press(0, from.toPoint());
    for (int step = 1; step <= steps; ++step)
        QTest::touchEvent(window, touchScreen()).move(0, along(from, to, step).toPoint());
    QTest::touchEvent(window, touchScreen()).release(0, to.toPoint());
    ns::Scheduler::advance(settleSeconds);
}

} // namespace gestures
