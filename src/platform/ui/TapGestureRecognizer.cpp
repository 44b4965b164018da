/*
 * Turns the mouse and touch events of a view and of the widgets inside it into taps, through a
 * filter installed on the whole application. Each watched event is reduced to began, moved or
 * ended with a point in window coordinates. began stores a start point once, if the delegate
 * allows it. moved drops that point when the pointer strays more than allowableMovement from it.
 * ended runs the action if the point survived and the target still exists. start_ is the only
 * state a tap in progress keeps: disabling, a cancel or a second finger clears it, and every event
 * still goes on to its receiver.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>

namespace ui {

namespace {

// The view that a touch on this widget lands on.
View* viewOf(QWidget* widget)
{
    // Walks up from the receiving widget to the nearest View, so a press on a plain Qt child is
    // credited to the View holding it; null when there is none.
    for (QWidget* each = widget; each; each = each->parentWidget()) {
        if (auto* view = qobject_cast<View*>(each))
            return view;
    }
    return nullptr;
}

} // namespace

TapGestureRecognizer::TapGestureRecognizer(View* view, QObject* target, Action action)
    : QObject(view), viewWidget_(view), target_(target), action_(std::move(action))
{
    // The touches of the views inside go to those views; only the application sees them all.
    QCoreApplication::instance()->installEventFilter(this);
}

TapGestureRecognizer::~TapGestureRecognizer()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void TapGestureRecognizer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Dropping the start point means a press made before disabling and released after re-enabling
    // never fires.
    if (!enabled)
        start_.reset();
}

QPointF TapGestureRecognizer::locationInView(const View* view) const
{
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}

QPointF TapGestureRecognizer::windowLocation(const QPointF& globalPoint) const
{
    View* const view = this->view();
    // The widget point is shifted by the bounds origin into the view's own coordinates before
    // going to the window; with bounds origin (0, 100), widget point (5, 5) becomes (5, 105).
    return view->convertPointToView(view->mapFromGlobal(globalPoint) + view->bounds().topLeft(), nullptr);
}

bool TapGestureRecognizer::watches(QObject* receiver) const
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    View* const view = this->view();
    // view() reads null once the widget is gone or is no longer a View, so events stop being
    // watched then.
    return enabled_ && view && widget && (widget == view || view->isAncestorOf(widget));
}

// A press that a view passes on to its superview comes by again: only the first counts.
void TapGestureRecognizer::began(QWidget* receiver, const QPointF& locationInWindow)
{
    if (start_)
        return;
    const Touch touch(Touch::mouseIdentity, Touch::Phase::Began, locationInWindow, 1, viewOf(receiver));
    // A refusal leaves start_ empty, so the moves and release that follow do nothing.
    if (delegate_ && !delegate_->gestureRecognizerShouldReceiveTouch(*this, touch))
        return;
    start_ = locationInWindow;
}

void TapGestureRecognizer::moved(const QPointF& locationInWindow)
{
    // Measured from the start point: start (0, 0) to (6, 8) is 10 and still a tap; (7, 8) is about
    // 10.6 and cancels it.
    if (start_ && QLineF(*start_, locationInWindow).length() > allowableMovement)
        start_.reset();
}

void TapGestureRecognizer::ended(const QPointF& locationInWindow)
{
    // The release point is checked like a move, so a release far from the press cancels even with
    // no moves reported in between.
    moved(locationInWindow);
    if (!start_)
        return;
    start_.reset();
    location_ = locationInWindow;
    // target_ is a QPointer: once the target is destroyed it reads null and the tap is dropped,
    // though location_ is already updated.
    if (target_)
        action_(*this);
}

bool TapGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (!watches(watched))
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        watchMouseEvent(receiver, event);
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        watchTouchEvent(receiver, event);
        break;
    default:
        break;
    }
    return false;
}

void TapGestureRecognizer::watchMouseEvent(QWidget* receiver, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF location = windowLocation(mouse->globalPosition());
    // Moves count whatever buttons are held; moved() only acts while a tap is pending. A
    // double-click is treated as a press.
    if (event->type() == QEvent::MouseMove)
        moved(location);
    else if (mouse->button() != Qt::LeftButton)
        return;
    else if (event->type() == QEvent::MouseButtonRelease)
        ended(location);
    else
        began(receiver, location);
}

// A tap is one finger: a second one makes it something else.
void TapGestureRecognizer::watchTouchEvent(QWidget* receiver, QEvent* event)
{
    auto* touch = static_cast<QTouchEvent*>(event);
    // After a reset the rest of that touch finds no start point, so it ends without a tap.
    if (event->type() == QEvent::TouchCancel || touch->points().size() != 1) {
        start_.reset();
        return;
    }
    const QPointF location = windowLocation(touch->points().first().globalPosition());
    if (event->type() == QEvent::TouchBegin)
        began(receiver, location);
    else if (event->type() == QEvent::TouchEnd)
        ended(location);
    else
        moved(location);
}

} // namespace ui
