/*
 * Turns Qt touch points and left-button mouse events into tracked touches and four phase
 * callbacks. Each source builds a Change, which maps an identity to a phase and a window location,
 * and passes it to apply. apply admits new touches, updates tracked_ and builds the list of all
 * the view's touches. It then calls deliver once per phase in a fixed order. deliver drops lifted
 * touches from tracked_ and records the last tap before calling the subclass. The static
 * touchedViews list is shared by all instances and read by the exclusive-touch check, and
 * noteTouchedState keeps it current around delivery.
 */
#include "platform/ui/MultiTouchView.h"

#include "platform/foundation/Scheduler.h"

#include <QGuiApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTouchEvent>

namespace ui {

namespace {

// Pressed, Updated and Released map to their phases, and every other state, a stationary point
// included, becomes Stationary. So no point arrives as Cancelled from here: cancellation comes
// only from TouchCancel in handleTouchEvent.
Touch::Phase phaseOf(QEventPoint::State state)
{
    switch (state) {
    case QEventPoint::State::Pressed:
        return Touch::Phase::Began;
    case QEventPoint::State::Updated:
        return Touch::Phase::Moved;
    case QEventPoint::State::Released:
        return Touch::Phase::Ended;
    default:
        return Touch::Phase::Stationary;
    }
}

// The style hint is in milliseconds and is divided into seconds, so 400 becomes 0.4.
// tapCountForTouchAt compares it with a difference of two ns::Scheduler::now() values.
double multipleTapInterval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0;
}

} // namespace

MultiTouchView::MultiTouchView(const QRectF& frame) : View(frame)
{
    // Without this attribute Qt sends the widget no touch events, and event would see only mouse
    // input.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

MultiTouchView::~MultiTouchView()
{
    // The shared list must not keep a destroyed view, because mayBeginTouch on other views
    // dereferences every entry.
    touchedViews().removeAll(this);
}

QList<MultiTouchView*>& MultiTouchView::touchedViews()
{
    // A function-local static: one list for every MultiTouchView, created on first use.
    static QList<MultiTouchView*> views;
    return views;
}

// A view that already tracks a touch admits another only when multiple touch is enabled. An
// untouched view is refused if any other touched view is exclusive, or if this view is exclusive
// while any other view is touched. Example: exclusive A holds a finger, and a press on
// non-exclusive B returns false because of A.
bool MultiTouchView::mayBeginTouch() const
{
    if (!tracked_.isEmpty())
        return multipleTouchEnabled_;
    for (const MultiTouchView* other : std::as_const(touchedViews())) {
        if (other != this && (other->exclusiveTouch_ || exclusiveTouch_))
            return false;
    }
    return true;
}

void MultiTouchView::noteTouchedState()
{
    // Removing first and appending only when touches remain keeps the view in the list at most
    // once, and exactly while tracked_ is non-empty.
    touchedViews().removeAll(this);
    if (!tracked_.isEmpty())
        touchedViews().append(this);
}

QPointF MultiTouchView::windowLocation(const QPointF& widgetPoint) const
{
    // The bounds' top-left is added before converting with a null target view. deliver reads
    // lastTapLocation_ through locationInView with the same null, so both ends of the tap distance
    // share one space.
    return convertPointToView(widgetPoint + bounds().topLeft(), nullptr);
}

int MultiTouchView::tapCountForTouchAt(const QPointF& locationInWindow) const
{
    // lastTapTime_ starts at -1, so before any touch has ended no new touch counts as soon.
    // Example: the last tap ended 0.2 s ago at (100,100) with count 1, and the interval is 0.4. A
    // touch at (110,110) is 14.1 away, within 30, and gets count 2; one at (140,100) is 40 away
    // and gets 1.
    const bool soon = lastTapTime_ >= 0 && ns::Scheduler::now() - lastTapTime_ <= multipleTapInterval();
    const bool near = QLineF(lastTapLocation_, locationInWindow).length() <= multipleTapDistance;
    return soon && near ? lastTapCount_ + 1 : 1;
}

// Records the change, then sends the callbacks for it: began, moved, then ended or
// cancelled, each with the touches of that phase.
void MultiTouchView::apply(const Change& change)
{
    // One list of identities per phase, indexed by int(phase), with room for five phase values.
    QList<int> identities[5];
    for (auto it = change.cbegin(); it != change.cend(); ++it) {
        const auto [phase, location] = it.value();
        // A Began for an identity already tracked is handled like any other update, so its tap
        // count is kept. A touch refused here never enters tracked_, so its later moves and end
        // are skipped by the next branch too.
        if (phase == Touch::Phase::Began && !tracked_.contains(it.key())) {
            if (!mayBeginTouch())
                continue;
            // Inserting at once means a second Began in the same change sees this view as touched,
            // so it passes only with multiple touch enabled.
            tracked_.insert(it.key(), {location, tapCountForTouchAt(location)});
        } else if (!tracked_.contains(it.key())) {
            continue;
        }
        tracked_[it.key()].locationInWindow = location;
        identities[int(phase)].append(it.key());
    }
    // viewTouches holds every tracked touch, including those about to end, each with its phase
    // from this change or Stationary. The same list goes to all four callbacks even though deliver
    // removes lifted touches from tracked_.
    QList<Touch> viewTouches;
    for (auto it = tracked_.cbegin(); it != tracked_.cend(); ++it) {
        const auto changed = change.constFind(it.key());
        const Touch::Phase phase = changed == change.cend() ? Touch::Phase::Stationary : changed->first;
        viewTouches.append(Touch(it.key(), phase, it->locationInWindow, it->tapCount, this));
    }
    // Registering before the callbacks lets other views' exclusive-touch checks see this view
    // while its callbacks run.
    noteTouchedState();
    // A callback may destroy the view. The QPointer then turns null and the loop returns before
    // touching any member.
    const QPointer<MultiTouchView> self(this);
    for (const Touch::Phase phase : {Touch::Phase::Began, Touch::Phase::Moved, Touch::Phase::Ended,
                                     Touch::Phase::Cancelled}) {
        deliver(phase, identities[int(phase)], viewTouches);
        if (!self)
            return;
    }
    // Lifted touches are now gone from tracked_, so this drops the view from touchedViews when
    // none remain.
    noteTouchedState();
}

// Picks the touches of this phase out of viewTouches, in that list's order. Stationary identities
// are collected by apply but never delivered, because apply's loop does not include that phase.
// For Ended, each touch overwrites the last-tap record, so the last one in the list wins. Ended
// and Cancelled touches leave tracked_ before the callback runs. The default branch serves
// Cancelled.
void MultiTouchView::deliver(Touch::Phase phase, const QList<int>& identities, const QList<Touch>& viewTouches)
{
    if (identities.isEmpty())
        return;
    QList<Touch> touches;
    for (const Touch& touch : viewTouches) {
        if (identities.contains(touch.identity()))
            touches.append(touch);
    }
    const bool lifts = phase == Touch::Phase::Ended || phase == Touch::Phase::Cancelled;
    for (const Touch& touch : std::as_const(touches)) {
        if (phase == Touch::Phase::Ended) {
            lastTapTime_ = ns::Scheduler::now();
            lastTapLocation_ = touch.locationInView(nullptr);
            lastTapCount_ = touch.tapCount();
        }
        if (lifts)
            tracked_.remove(touch.identity());
    }
    switch (phase) {
    case Touch::Phase::Began:
        touchesBegan(touches, viewTouches);
        break;
    case Touch::Phase::Moved:
        touchesMoved(touches, viewTouches);
        break;
    case Touch::Phase::Ended:
        touchesEnded(touches, viewTouches);
        break;
    default:
        touchesCancelled(touches, viewTouches);
        break;
    }
}

bool MultiTouchView::event(QEvent* event)
{
    // Every touch event is consumed here and reported as handled; anything else goes to View.
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        handleTouchEvent(event);
        return true;
    default:
        return View::event(event);
    }
}

void MultiTouchView::handleTouchEvent(QEvent* event)
{
    auto* touchEvent = static_cast<QTouchEvent*>(event);
    // Accepting TouchBegin is what makes Qt keep sending this sequence's updates to the widget.
    touchEvent->accept();
    Change change;
    // A cancel applies to every tracked touch at its last recorded location, whatever points the
    // event carries.
    if (event->type() == QEvent::TouchCancel) {
        for (auto it = tracked_.cbegin(); it != tracked_.cend(); ++it)
            change.insert(it.key(), {Touch::Phase::Cancelled, it->locationInWindow});
    } else {
        for (const QEventPoint& point : touchEvent->points())
            addChange(change, point);
    }
    apply(change);
}

// A finger that stays put keeps its place; the widget's own position of a point can be
// stale once the view moves, so the screen's position is mapped instead.
void MultiTouchView::addChange(Change& change, const QEventPoint& point) const
{
    const Touch::Phase phase = phaseOf(point.state());
    const auto tracked = tracked_.constFind(point.id());
    const QPointF location = phase == Touch::Phase::Stationary && tracked != tracked_.cend()
        ? tracked->locationInWindow
        : windowLocation(mapFromGlobal(point.globalPosition()));
    // Points this view does not track still enter the change; apply drops any that are not a new
    // Began.
    change.insert(point.id(), {phase, location});
}

void MultiTouchView::mousePressEvent(QMouseEvent* event)
{
    // Accepted for every button, so the press does not propagate to the parent widget.
    event->accept();
    if (event->button() == Qt::LeftButton)
        apply({{Touch::mouseIdentity, {Touch::Phase::Began, windowLocation(event->position())}}});
}

// The second press of a double click: the tap count says it is one.
void MultiTouchView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void MultiTouchView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // The move is checked with buttons(), the held state, because button() names no button during
    // a move. Moves of a mouse touch that was refused are dropped in apply.
    if (event->buttons() & Qt::LeftButton)
        apply({{Touch::mouseIdentity, {Touch::Phase::Moved, windowLocation(event->position())}}});
}

void MultiTouchView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A release of a press that was never admitted is dropped in apply, because the identity is
    // not tracked.
    if (event->button() == Qt::LeftButton)
        apply({{Touch::mouseIdentity, {Touch::Phase::Ended, windowLocation(event->position())}}});
}

} // namespace ui
