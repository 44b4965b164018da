/*
 * Scrolls and zooms a content area by turning pointer, touch, wheel and pinch input into the
 * bounds origin, which is the content offset. A press starts a pending gesture; past the drag
 * threshold it becomes a drag, which may share sideways movement with an enclosing pager, a
 * horizontal swipe handed to the subclass, or nothing, and a release without movement is a tap. A
 * drag ends at rest, in a deceleration run by two ScrollMomentum axes on a frame timer, or in an
 * animation to a page, and the delegate hears each stage. Zooming resizes the delegate's view for
 * zooming and keeps a chosen point under an anchor. stopMotion ends every running animator and
 * timer before new motion starts.
 */
#include "platform/ui/ScrollView.h"

#include "platform/foundation/Animator.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/DoubleTapDetector.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TimingCurve.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace ui {

namespace {

constexpr qreal indicatorThickness = 3;
constexpr qreal indicatorMargin = 3;
constexpr qreal indicatorMinimumLength = 36;
constexpr double indicatorFadeDelay = 0.5;
constexpr double indicatorFadeDuration = 0.25;
// Only the moves of the last tenth of a second before a release give its velocity.
constexpr qint64 velocityWindowMs = 100;
// A faster release is scaled down to this speed, keeping its direction.
constexpr qreal maximumReleaseSpeed = 5000;
// Units of angleDelta in one wheel notch.
constexpr qreal wheelUnitsPerNotch = 120;

qreal lerp(qreal from, qreal to, double progress)
{
    return from + (to - from) * progress;
}

QColor indicatorColor(ScrollView::IndicatorStyle style)
{
    switch (style) {
    case ScrollView::IndicatorStyle::White:
        return QColor(255, 255, 255, 150);
    case ScrollView::IndicatorStyle::Black:
        return QColor(0, 0, 0, 150);
    default:
        return QColor(0, 0, 0, 90);
    }
}

View* makeIndicator()
{
    auto* indicator = new View;
    indicator->setBackgroundColor(indicatorColor(ScrollView::IndicatorStyle::Default));
    indicator->setCornerRadius(indicatorThickness / 2);
    indicator->setUserInteractionEnabled(false);
    // Indicators start invisible; showIndicators brings them in.
    indicator->setAlpha(0);
    return indicator;
}

// Where an indicator of the visible part sits along its track, and how long it is; it
// shortens while the content is pulled past an edge.
std::pair<qreal, qreal> indicatorSpan(qreal offset, qreal minimum, qreal maximum, qreal visible, qreal content,
                                      qreal track)
{
    // Content shorter than the view counts as the view's length, so the indicator then fills its
    // track.
    const qreal total = qMax(content, visible);
    // In proportion to the visible part: a track of 200 with 400 of 1600 visible gives 50; never
    // under indicatorMinimumLength.
    qreal length = qMax(indicatorMinimumLength, track * visible / total);
    const qreal overshoot = offset < minimum ? minimum - offset : offset > maximum ? offset - maximum : 0;
    // Each point pulled past an edge takes a point off the length, down to twice the thickness.
    length = qMax(indicatorThickness * 2, length - overshoot);
    const qreal range = maximum - minimum;
    // The offset as a fraction of the scroll range, clamped, so while pulled past an edge the
    // indicator stays at that end of the track; with no range it sits at the start.
    const qreal fraction = range > 0 ? qBound<qreal>(0, (offset - minimum) / range, 1) : 0;
    return {fraction * (track - length), length};
}

} // namespace

ScrollView::ScrollView(const QRectF& frame)
    : View(frame), verticalIndicator_(makeIndicator()), horizontalIndicator_(makeIndicator())
{
    // Both indicators are ordinary subviews; subviewOrderChanged raises them back above the
    // content.
    addSubview(verticalIndicator_);
    addSubview(horizontalIndicator_);
}

ScrollView::~ScrollView()
{
    // Gone, the view tells nobody that its zoom ended.
    if (zoomAnimator_)
        zoomAnimator_->stop();
    stopMotion();
    // The scheduled wheel rest and fade are cancelled; their callbacks also check a guarded
    // pointer.
    wheelRest_.cancel();
    indicatorFade_.cancel();
}

void ScrollView::setContentSize(const QSizeF& size)
{
    contentSize_ = size;
    // A content size change while at rest pulls an offset that is now past the limits back at
    // once; during motion the motion deals with it.
    settleIfResting();
    layoutIndicators();
}

void ScrollView::setContentOffset(const QPointF& offset)
{
    // Setting the offset directly ends any glide, page animation or zoom animation.
    stopMotion();
    applyOffset(offset);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    // An unanimated set, or a target equal to the current offset, is done at once.
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    stopMotion();
    animateOffset(offset, false);
}

void ScrollView::applyOffset(const QPointF& offset)
{
    // An unchanged offset lays nothing out, shows no indicators and tells the delegate nothing.
    if (offset == contentOffset())
        return;
    // The offset is the bounds' origin; the size stays the frame's.
    setBounds(QRectF(offset, frame().size()));
    layoutSubviews();
    showIndicators();
    if (delegate_)
        delegate_->scrollViewDidScroll(*this);
}

void ScrollView::setContentInset(const EdgeInsets& insets)
{
    contentInset_ = insets;
    settleIfResting();
    layoutIndicators();
}

void ScrollView::setScrollIndicatorInsets(const EdgeInsets& insets)
{
    indicatorInsets_ = insets;
    layoutIndicators();
}

QPointF ScrollView::minimumContentOffset() const
{
    // The leading insets let the offset go negative: a top inset of 64 allows -64.
    return QPointF(-contentInset_.left, -contentInset_.top);
}

QPointF ScrollView::maximumContentOffset() const
{
    const QSizeF size = frame().size();
    const QPointF minimum = minimumContentOffset();
    // Content plus the trailing inset minus the frame, never below the minimum. With a top inset
    // of 64, no bottom inset, content 1000 tall and a frame 400 tall, the range is -64 to 600;
    // content shorter than the frame gives a maximum equal to the minimum.
    return QPointF(qMax(minimum.x(), contentSize_.width() + contentInset_.right - size.width()),
                   qMax(minimum.y(), contentSize_.height() + contentInset_.bottom - size.height()));
}

QPointF ScrollView::clampedOffset(const QPointF& offset) const
{
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    return QPointF(qBound(minimum.x(), offset.x(), maximum.x()), qBound(minimum.y(), offset.y(), maximum.y()));
}

bool ScrollView::isOutsideLimits() const
{
    // True when the offset lies past an edge on either axis.
    return clampedOffset(contentOffset()) != contentOffset();
}

bool ScrollView::canScrollVertically() const
{
    // Strictly greater: content that exactly fills the frame cannot scroll.
    return maximumContentOffset().y() > minimumContentOffset().y();
}

bool ScrollView::canScrollHorizontally() const
{
    return maximumContentOffset().x() > minimumContentOffset().x();
}

void ScrollView::settleIfResting()
{
    // Settling waits while input or motion may still move the offset; that motion ends with its
    // own settle or spring-back.
    const bool moving = tracking_ || dragging_ || decelerating_ || zooming_
        || (offsetAnimator_ && offsetAnimator_->isRunning());
    if (!moving && isOutsideLimits())
        applyOffset(clampedOffset(contentOffset()));
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated)
{
    const QSizeF size = frame().size();
    QPointF offset = contentOffset();
    // The bottom and right edges are tried first, then the top and left, so a rectangle larger
    // than the view shows its top-left corner.
    if (rect.bottom() > offset.y() + size.height())
        offset.setY(rect.bottom() - size.height());
    if (rect.top() < offset.y())
        offset.setY(rect.top());
    if (rect.right() > offset.x() + size.width())
        offset.setX(rect.right() - size.width());
    if (rect.left() < offset.x())
        offset.setX(rect.left());
    setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::stopMotion()
{
    // A zoom stopped half way ends where it was going, so that it ends as every zoom does.
    if (const std::shared_ptr<ns::Animator> zoom = std::move(zoomAnimator_))
        zoom->finish();
    if (offsetAnimator_) {
        offsetAnimator_->stop();
        offsetAnimator_.reset();
    }
    if (decelerationTimer_) {
        decelerationTimer_->invalidate();
        decelerationTimer_.reset();
    }
    // Cleared here as well, since a page animation sets it without a timer.
    decelerating_ = false;
}

void ScrollView::animateOffset(const QPointF& target, bool asDeceleration)
{
    const QPointF from = contentOffset();
    // Page animations ease out like a fling; other animated offsets ease in and out.
    const TimingCurve curve(asDeceleration ? TimingCurve::Kind::EaseOut : TimingCurve::Kind::EaseInOut);
    const QPointer<ScrollView> self(this);
    // A page animation counts as decelerating, so the indicators stay shown and its end is a
    // deceleration end for the delegate.
    decelerating_ = asDeceleration;
    offsetAnimator_ = ns::Animator::start(
        0, scrollAnimationDuration,
        [self, from, target, curve](double progress) {
            if (!self)
                return;
            const double t = curve.valueAt(progress);
            self->applyOffset(QPointF(lerp(from.x(), target.x(), t), lerp(from.y(), target.y(), t)));
        },
        [self, asDeceleration](bool finished) {
            // A stopped animation does nothing here: what stopped it decides what follows.
            if (!self || !finished)
                return;
            self->offsetAnimator_.reset();
            if (asDeceleration) {
                self->finishDeceleration();
                return;
            }
            self->scheduleIndicatorFade();
            if (self->delegate_)
                self->delegate_->scrollViewDidEndScrollingAnimation(*self);
        });
}

// The mouse, and one finger on a touch screen.

bool ScrollView::event(QEvent* event)
{
    // Native gestures go to the pinch tracker and are consumed only when this view followed the
    // pinch; touch events are always taken here.
    switch (event->type()) {
    case QEvent::NativeGesture:
        if (followPinch(pinch_.nativeGesture(*static_cast<QNativeGestureEvent*>(event)))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // Touch events come only while the widget accepts them, which updateTouchAcceptance ties
        // to zooming.
        touchEvent(static_cast<QTouchEvent*>(event));
        return true;
    default:
        break;
    }
    return View::event(event);
}

void ScrollView::touchEvent(QTouchEvent* event)
{
    event->accept();
    // Each new touch sequence forgets an earlier pinch.
    if (event->type() == QEvent::TouchBegin)
        touchPinched_ = false;
    const PinchTracker::Step step = pinch_.touch(*event);
    if (step.phase == PinchTracker::Phase::Began) {
        touchPinched_ = true;
        // What the first finger began, a pending tap or a drag, ends before the zoom takes over.
        cancelPointer();
    }
    if (step.phase != PinchTracker::Phase::None) {
        followPinch(step);
        return;
    }
    // What is left of a pinch is no drag.
    if (touchPinched_ || event->points().size() != 1)
        return;
    // Exactly one point here, so touches with more fingers and no pinch are ignored.
    const QEventPoint& finger = event->points().constFirst();
    // The timestamp is in milliseconds, as the velocity window expects.
    const qint64 time = qint64(event->timestamp());
    switch (event->type()) {
    case QEvent::TouchBegin:
        pointerPressed(finger.position(), finger.globalPosition(), time);
        break;
    case QEvent::TouchUpdate:
        pointerMoved(finger.globalPosition(), time);
        break;
    case QEvent::TouchEnd:
        pointerReleased(finger.globalPosition(), time);
        break;
    default:
        // TouchCancel drops the press without a tap.
        cancelPointer();
        break;
    }
}

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        pointerPressed(event->position(), event->globalPosition(), qint64(event->timestamp()));
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    pointerMoved(event->globalPosition(), qint64(event->timestamp()));
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        pointerReleased(event->globalPosition(), qint64(event->timestamp()));
}

void ScrollView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Accepted and otherwise ignored, so it goes no further.
    event->accept();
}

// The pointer's moves are measured on the screen: inside a pager this view moves under
// the pointer as the pager moves.
void ScrollView::pointerPressed(const QPointF& point, const QPointF& global, qint64 time)
{
    // A press that stops a glide, page animation or zoom is only a stop: the subclass hears no
    // touch and its release delivers no tap.
    pressStoppedMotion_ = decelerating_ || zooming_ || (offsetAnimator_ && offsetAnimator_->isRunning());
    stopMotion();
    wheelRest_.cancel();
    wheelDragging_ = false;
    tracking_ = true;
    gesture_ = Gesture::Pending;
    pressPoint_ = point;
    pressGlobal_ = lastGlobal_ = global;
    // The samples restart at the press, in screen coordinates.
    samples_ = {{time, global}};
    // The subclass gets the press in content coordinates.
    if (!pressStoppedMotion_)
        touchBegan(pressPoint_ + contentOffset());
}

void ScrollView::pointerMoved(const QPointF& global, qint64 time)
{
    if (!tracking_)
        return;
    const QPointF travelled = global - pressGlobal_;
    if (gesture_ == Gesture::Pending) {
        // Below the threshold, measured as a straight-line distance, nothing moves and the press
        // can still become a tap.
        if (std::hypot(travelled.x(), travelled.y()) < dragThreshold)
            return;
        // Past the threshold the subclass hears its touch cancelled before the gesture is chosen.
        touchCancelled();
        const bool sideways = std::abs(travelled.x()) > std::abs(travelled.y());
        // A sideways start on content that cannot scroll sideways becomes a swipe when the
        // subclass takes one; otherwise it drags if scrolling is enabled, and else nothing.
        if (sideways && !canScrollHorizontally() && beginHorizontalSwipe(pressPoint_ + contentOffset())) {
            gesture_ = Gesture::Swiping;
        } else if (scrollEnabled_) {
            gesture_ = Gesture::Dragging;
            beginDrag(sideways);
        } else {
            gesture_ = Gesture::None;
        }
    }
    if (gesture_ == Gesture::Swiping)
        horizontalSwipeMoved(travelled.x());
    else if (gesture_ == Gesture::Dragging)
        dragBy(global - lastGlobal_);
    // Not reached while the press is pending, so the first drag step moves by the whole travel
    // since the press and no samples are kept before it.
    lastGlobal_ = global;
    samples_.append({time, global});
    // Keeps only the samples of the last velocityWindowMs.
    samples_.removeIf([time](const Sample& sample) { return time - sample.time > velocityWindowMs; });
}

void ScrollView::pointerReleased(const QPointF& global, qint64 time)
{
    if (!tracking_)
        return;
    const Gesture gesture = gesture_;
    gesture_ = Gesture::None;
    // A drag keeps tracking_ set until endDrag, which clears it before telling the delegate.
    if (gesture == Gesture::Dragging) {
        endDrag(releaseVelocity(time));
        return;
    }
    tracking_ = false;
    // What the subclass does may release this view (a tap that closes the screen).
    const QPointer<ScrollView> self(this);
    if (gesture == Gesture::Swiping)
        horizontalSwipeEnded(global.x() - pressGlobal_.x());
    else if (gesture == Gesture::Pending && !pressStoppedMotion_)
        deliverTap(pressPoint_ + contentOffset());
    if (self)
        settleIfResting();
}

// A second finger turns the touch into a pinch: what the first one began ends at rest.
void ScrollView::cancelPointer()
{
    if (!tracking_)
        return;
    const Gesture gesture = gesture_;
    gesture_ = Gesture::None;
    if (gesture == Gesture::Dragging) {
        // A cancelled drag ends with no velocity, so it only rests, springs back or goes to a
        // page.
        endDrag(QPointF());
        return;
    }
    tracking_ = false;
    if (gesture == Gesture::Swiping)
        horizontalSwipeEnded(lastGlobal_.x() - pressGlobal_.x());
    else if (gesture == Gesture::Pending)
        touchCancelled();
}

void ScrollView::setRecognizesDoubleTap(bool on)
{
    if (!on) {
        doubleTaps_.reset();
        return;
    }
    if (!doubleTaps_)
        doubleTaps_ = std::make_unique<DoubleTapDetector>([this](const QPointF& point) { tapped(point); },
                                                          [this](const QPointF& point) { doubleTapped(point); });
}

void ScrollView::deliverTap(const QPointF& point)
{
    if (doubleTaps_)
        doubleTaps_->tap(point);
    else
        tapped(point);
}

QPointF ScrollView::releaseVelocity(qint64 releaseTime) const
{
    // The content moves against the mouse: a drag downwards lowers the offset.
    QList<Sample> recent = samples_;
    recent.removeIf([&](const Sample& sample) { return releaseTime - sample.time > velocityWindowMs; });
    // With fewer than two samples in the window, as after a pause before the release, there is no
    // velocity.
    if (recent.size() < 2)
        return QPointF();
    // At least 1 ms, so samples sharing a timestamp never divide by zero.
    const qreal seconds = qMax<qint64>(1, recent.last().time - recent.first().time) / 1000.0;
    // The pointer moving 50 points down in 100 ms gives -500 points per second vertically.
    const QPointF velocity = -(recent.last().point - recent.first().point) / seconds;
    const qreal speed = std::hypot(velocity.x(), velocity.y());
    // A speed of 8000 is brought to 5000 along the same direction.
    return speed > maximumReleaseSpeed ? velocity * (maximumReleaseSpeed / speed) : velocity;
}

// Dragging, by mouse or wheel.

// Only a drag that sets off sideways takes the pager along, so that panning a zoomed
// page up or down at its edge never pages.
void ScrollView::beginDrag(bool sideways)
{
    dragging_ = true;
    // pager_ is set only for a sideways start.
    pager_ = sideways ? enclosingPager() : nullptr;
    passedToPager_ = 0;
    if (delegate_)
        delegate_->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragBy(const QPointF& delta)
{
    // With a pager, only this view's share of the sideways move stays here.
    const qreal sideways = pager_ ? keepSidewaysShare(-delta.x()) : -delta.x();
    const QPointF offset = contentOffset();
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    // An axis moves when it can scroll or always bounces.
    const bool vertical = canScrollVertically() || alwaysBounceVertical_;
    const bool horizontal = canScrollHorizontally() || alwaysBounceHorizontal_;
    const qreal x = horizontal ? rubberBandedAxis(offset.x(), sideways, minimum.x(), maximum.x(), bounces_)
                               : offset.x();
    const qreal y = vertical ? rubberBandedAxis(offset.y(), -delta.y(), minimum.y(), maximum.y(), bounces_)
                             : offset.y();
    applyOffset(QPointF(x, y));
}

ScrollView* ScrollView::enclosingPager() const
{
    for (View* view = superview(); view; view = view->superview()) {
        auto* scrollView = qobject_cast<ScrollView*>(view);
        if (scrollView && scrollView->isPagingEnabled() && scrollView->isScrollEnabled())
            return scrollView;
    }
    return nullptr;
}

// Splits a sideways change of the offset between the pager and this view: first back
// what the pager has moved the other way, then this view up to its edge, and the pager
// the rest. Answers this view's share.
qreal ScrollView::keepSidewaysShare(qreal offsetChange)
{
    qreal toPager = 0;
    // When the pager has taken some movement and the change now goes the other way, the pager gets
    // it back first, never more than it took: with 30 passed and a change of -50, the pager gets
    // -30 and -20 remains.
    if (passedToPager_ != 0 && (offsetChange > 0) != (passedToPager_ > 0)) {
        toPager = passedToPager_ > 0 ? qMax(offsetChange, -passedToPager_) : qMin(offsetChange, -passedToPager_);
        offsetChange -= toPager;
    }
    qreal own = 0;
    // This view moves only once the pager is back where the drag found it, and only up to its own
    // edges: at x 0 with a maximum of 100, a change of 130 gives 100 here and 30 to the pager.
    if (passedToPager_ + toPager == 0 && canScrollHorizontally()) {
        const qreal x = contentOffset().x();
        own = qBound(qMin(0.0, minimumContentOffset().x() - x), offsetChange, qMax(0.0, maximumContentOffset().x() - x));
    }
    toPager += offsetChange - own;
    if (toPager != 0)
        movePager(toPager);
    return own;
}

void ScrollView::movePager(qreal offsetChange)
{
    // The pager starts its own drag the first time it is handed movement; passing false keeps it
    // from looking for a pager of its own.
    if (!pager_->isDragging()) {
        pager_->stopMotion();
        pager_->beginDrag(false);
    }
    // The pager's drag takes a pointer delta, the negative of an offset change.
    pager_->dragBy(QPointF(-offsetChange, 0));
    passedToPager_ += offsetChange;
}

// The pager comes to rest with the sideways speed when the drag has moved it; this view
// keeps what is left of the velocity.
QPointF ScrollView::endPagerDrag(const QPointF& velocity)
{
    const QPointer<ScrollView> pager = pager_;
    const bool moved = passedToPager_ != 0;
    pager_ = nullptr;
    passedToPager_ = 0;
    // If the pager's drag has already ended, this view keeps the whole velocity.
    if (!pager || !pager->isDragging())
        return velocity;
    // A pager the drag never moved ends at rest, and this view keeps all the velocity.
    pager->endDrag(moved ? QPointF(velocity.x(), 0) : QPointF());
    return moved ? QPointF(0, velocity.y()) : velocity;
}

qreal ScrollView::rubberBandedAxis(qreal offset, qreal delta, qreal minimum, qreal maximum, bool bounces) const
{
    const qreal next = offset + delta;
    // Without bouncing the offset never leaves the limits.
    if (!bounces)
        return qBound(minimum, next, maximum);
    // The part of the move that lies past an edge counts half.
    const qreal inside = qBound(minimum, next, maximum);
    const qreal start = qBound(minimum, offset, maximum);
    const qreal pastBefore = offset - start;
    const qreal pastAfter = next - inside;
    // With no overshoot after the move, the move counts in full, coming back from past an edge
    // included.
    if (pastAfter == 0)
        return next;
    // With a minimum of 0, offset 0 and delta -40, next is -40, nothing was past before and -40 is
    // past after, giving -20. From -20 with delta -10: inside 0 + before -20 + (-30 + 20) / 2 =
    // -25.
    return inside + pastBefore + (pastAfter - pastBefore) / 2;
}

void ScrollView::endDrag(const QPointF& dragVelocity)
{
    const QPointer<ScrollView> self(this);
    // The pager hears first, and ending its drag may remove this view, which the guard checks.
    const QPointF velocity = endPagerDrag(dragVelocity);
    if (!self)
        return;
    const QPointF glide(canScrollHorizontally() || alwaysBounceHorizontal_ ? velocity.x() : 0,
                        canScrollVertically() || alwaysBounceVertical_ ? velocity.y() : 0);
    // Only the velocity on axes that move counts; below restingSpeed there is no glide.
    const bool moving = std::hypot(glide.x(), glide.y()) >= ScrollMomentum::restingSpeed;
    // Past an edge it decelerates anyway to spring back, and paging always goes on to a page.
    const bool willDecelerate = moving || isOutsideLimits() || pagingEnabled_;
    // tracking_ clears before the delegate call and dragging_ after it, so the delegate still sees
    // the drag.
    tracking_ = false;
    if (delegate_)
        delegate_->scrollViewDidEndDragging(*this, willDecelerate);
    if (!self)
        return;
    dragging_ = false;
    if (!willDecelerate) {
        settleIfResting();  // the delegate may have changed the insets
        scheduleIndicatorFade();
        return;
    }
    if (delegate_)
        delegate_->scrollViewWillBeginDecelerating(*this);
    if (!self)
        return;
    if (pagingEnabled_)
        startPaging(glide);
    else
        startDeceleration(glide);
}

void ScrollView::startDeceleration(const QPointF& velocity)
{
    const QPointF offset = contentOffset();
    momentumX_ = ScrollMomentum(offset.x(), velocity.x());
    momentumY_ = ScrollMomentum(offset.y(), velocity.y());
    decelerating_ = true;
    lastTick_ = ns::Scheduler::now();
    const QPointer<ScrollView> self(this);
    // A repeating timer at the frame interval; it stops itself once the view is gone.
    decelerationTimer_ = ns::Timer::scheduledTimer(ns::Scheduler::frameInterval, true, [self](ns::Timer& timer) {
        if (!self) {
            timer.invalidate();
            return;
        }
        self->decelerationTick();
    });
}

void ScrollView::decelerationTick()
{
    const double now = ns::Scheduler::now();
    // A tick more than four frames late moves as four frames, so a stall makes no jump.
    const double seconds = qMin(now - lastTick_, 4 * ns::Scheduler::frameInterval);
    lastTick_ = now;
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    qreal x = momentumX_.step(seconds, minimum.x(), maximum.x());
    qreal y = momentumY_.step(seconds, minimum.y(), maximum.y());
    // Without bouncing, an axis that reaches an edge is clamped and its motion replaced by a
    // finished one, so it stops there.
    if (!bounces_) {
        x = qBound(minimum.x(), x, maximum.x());
        y = qBound(minimum.y(), y, maximum.y());
        if (x != momentumX_.offset())
            momentumX_ = ScrollMomentum();
        if (y != momentumY_.offset())
            momentumY_ = ScrollMomentum();
    }
    applyOffset(QPointF(x, y));
    // Ends only when both axes have finished; an axis with no velocity inside the limits finishes
    // on its first step.
    if (momentumX_.isFinished() && momentumY_.isFinished())
        finishDeceleration();
}

void ScrollView::startPaging(const QPointF& velocity)
{
    const QSizeF page = frame().size();
    const QPointF offset = contentOffset();
    auto pageFor = [](qreal position, qreal length, qreal speed) {
        if (length <= 0)
            return position;
        // A slow release goes to the nearest page, a fast one to the next page in its direction.
        // With pages 320 wide at x 400: slow rounds 1.25 to page 1, 320; fast rightwards takes
        // floor 1.25 + 1, 640; fast leftwards takes page 1, 320.
        const qreal current = std::round(position / length);
        const qreal direction = speed > ScrollMomentum::restingSpeed ? 1 : speed < -ScrollMomentum::restingSpeed ? -1 : 0;
        const qreal base = direction == 0 ? current : std::floor(position / length) + (direction > 0 ? 1 : 0);
        return base * length;
    };
    const QPointF target = clampedOffset(QPointF(pageFor(offset.x(), page.width(), velocity.x()),
                                                 pageFor(offset.y(), page.height(), velocity.y())));
    // Already on the page: no animation, but the deceleration still ends and the delegate hears of
    // it.
    if (target == offset) {
        finishDeceleration();
        return;
    }
    animateOffset(target, true);
}

void ScrollView::finishDeceleration()
{
    if (decelerationTimer_) {
        decelerationTimer_->invalidate();
        decelerationTimer_.reset();
    }
    decelerating_ = false;
    scheduleIndicatorFade();
    if (delegate_)
        delegate_->scrollViewDidEndDecelerating(*this);
}

// The wheel.

void ScrollView::setMinimumZoomScale(qreal scale)
{
    minimumZoomScale_ = scale;
    // The zoom limits decide whether this view takes touches.
    updateTouchAcceptance();
}

void ScrollView::setMaximumZoomScale(qreal scale)
{
    maximumZoomScale_ = scale;
    updateTouchAcceptance();
}

bool ScrollView::isZoomable() const
{
    // Equal scales never zoom.
    return maximumZoomScale_ > minimumZoomScale_;
}

// Only a view that zooms takes touches itself (for the pinch); elsewhere a touch screen
// reaches the views as the mouse, controls included.
void ScrollView::updateTouchAcceptance()
{
    setAttribute(Qt::WA_AcceptTouchEvents, isZoomable());
}

View* ScrollView::zoomingView()
{
    return delegate_ ? delegate_->viewForZoomingInScrollView(*this) : nullptr;
}

void ScrollView::setZoomScale(qreal scale)
{
    View* view = zoomingView();
    // Clamped between the limits; a maximum below the minimum counts as the minimum.
    const qreal clamped = qBound(minimumZoomScale_, scale, qMax(minimumZoomScale_, maximumZoomScale_));
    // Without a view for zooming, with a scale not above 0, or with no change, nothing happens and
    // the delegate is not told.
    if (!view || clamped <= 0 || clamped == zoomScale_)
        return;
    const QRectF frame = view->frame();
    // The view grows from its top-left corner by the ratio, 1 to 2 doubling its frame, and the
    // content size follows its frame.
    view->setFrame(QRectF(frame.topLeft(), frame.size() * (clamped / zoomScale_)));
    zoomScale_ = clamped;
    setContentSize(view->frame().size());
    delegate_->scrollViewDidZoom(*this);
}

// Where the content point lies on the view for zooming, as fractions of its size.
QPointF ScrollView::fractionOnZoomingView(const QPointF& contentPoint)
{
    const View* view = zoomingView();
    const QRectF frame = view ? view->frame() : QRectF();
    if (frame.isEmpty())
        return QPointF(0.5, 0.5);
    // Fractions fall outside 0 to 1 for points outside the view.
    return QPointF((contentPoint.x() - frame.x()) / frame.width(), (contentPoint.y() - frame.y()) / frame.height());
}

// Zooms and puts the point at the fractions of the view for zooming under the anchor
// (view coordinates), as far as the edges allow.
void ScrollView::placeZoom(qreal scale, const QPointF& fraction, const QPointF& anchor)
{
    const bool wasZooming = zooming_;
    zooming_ = true;  // the offset is placed below: no settling on the way
    setZoomScale(scale);
    // The earlier value comes back, so an animated zoom or pinch still counts as zooming.
    zooming_ = wasZooming;
    const View* view = zoomingView();
    if (!view)
        return;
    const QRectF frame = view->frame();
    const QPointF point = frame.topLeft() + QPointF(fraction.x() * frame.width(), fraction.y() * frame.height());
    // The offset that puts the point under the anchor, clamped to the limits: a view 1000 wide at
    // x 0, fraction 0.5 and anchor x 160 give an offset of 340.
    applyOffset(clampedOffset(point - anchor));
}

void ScrollView::endZooming()
{
    View* view = zoomingView();
    if (!view)
        return;
    const QPointer<ScrollView> self(this);
    // The delegate may release this view, so settling only follows if it is still there.
    delegate_->scrollViewDidEndZooming(*this, view, zoomScale_);
    if (self)
        settleIfResting();
}

void ScrollView::setZoomScale(qreal scale, const QPointF& about, bool animated)
{
    if (!zoomingView())
        return;
    stopMotion();
    // about is in content coordinates; its place on the view is the anchor kept through the zoom.
    const QPointF anchor = about - contentOffset();
    const QPointF fraction = fractionOnZoomingView(about);
    if (!animated) {
        placeZoom(scale, fraction, anchor);
        endZooming();
        return;
    }
    const qreal from = zoomScale_;
    // Clamped as setZoomScale clamps, so the animation runs to a scale it can reach.
    const qreal to = qBound(minimumZoomScale_, scale, qMax(minimumZoomScale_, maximumZoomScale_));
    const TimingCurve curve(TimingCurve::Kind::EaseInOut);
    const QPointer<ScrollView> self(this);
    zooming_ = true;
    zoomAnimator_ = ns::Animator::start(
        0, scrollAnimationDuration,
        [self, from, to, fraction, anchor, curve](double progress) {
            if (self)
                self->placeZoom(lerp(from, to, curve.valueAt(progress)), fraction, anchor);
        },
        [self](bool finished) {
            if (!self)
                return;
            // zooming_ clears even for a stopped zoom; only a finished one tells the delegate, and
            // stopMotion finishes a zoom rather than stopping it.
            self->zoomAnimator_.reset();
            self->zooming_ = false;
            if (finished)
                self->endZooming();
        });
}

bool ScrollView::followPinch(const PinchTracker::Step& step)
{
    // A refused step answers false, so the native gesture goes on to View.
    if (step.phase == PinchTracker::Phase::None || !isZoomable() || !zoomingView())
        return false;
    if (step.phase == PinchTracker::Phase::Began) {
        stopMotion();
        zooming_ = true;
        pinchStartScale_ = zoomScale_;
        pinchFraction_ = fractionOnZoomingView(step.centre + contentOffset());
    }
    // Steps of a pinch whose beginning was refused are taken but move nothing.
    if (!zooming_)
        return true;
    // The tracker's scale counts from the pinch's start, so it multiplies the scale found there.
    placeZoom(pinchStartScale_ * step.scale, pinchFraction_, step.centre);
    if (step.phase == PinchTracker::Phase::Ended) {
        zooming_ = false;
        endZooming();
    }
    return true;
}

bool ScrollView::wheelZoom(const QWheelEvent* event)
{
    // Only the wheel with Control held zooms.
    if (!(event->modifiers() & Qt::ControlModifier) || !zoomingView() || !isZoomable())
        return false;
    const QPointF anchor = event->position();
    // Each notch up multiplies the scale by zoomWheelFactor and each notch down divides by it;
    // parts of a notch give fractional powers.
    placeZoom(zoomScale_ * std::pow(zoomWheelFactor, event->angleDelta().y() / wheelUnitsPerNotch),
              fractionOnZoomingView(anchor + contentOffset()), anchor);
    endZooming();
    return true;
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (wheelZoom(event)) {
        event->accept();
        return;
    }
    const QPoint pixels = event->pixelDelta();
    // Pixel deltas are taken when present; otherwise each notch moves wheelNotchDistance points.
    const QPointF delta = !pixels.isNull() ? QPointF(pixels)
                                           : QPointF(event->angleDelta()) * (wheelNotchDistance / wheelUnitsPerNotch);
    const bool movable = canScrollVertically() || canScrollHorizontally() || alwaysBounceVertical_
        || alwaysBounceHorizontal_;
    // An ignored wheel event goes on to the parent widget, so an enclosing scroll view can take
    // it.
    if (!scrollEnabled_ || tracking_ || !movable) {
        event->ignore();
        return;
    }
    event->accept();
    wheelDragBy(delta, event->phase());
}

void ScrollView::wheelDragBy(const QPointF& delta, Qt::ScrollPhase phase)
{
    // The system's momentum events are dropped; a wheel drag ends without velocity.
    if (phase == Qt::ScrollMomentum)
        return;
    // The first event of a run starts a drag; a lone ScrollEnd starts nothing.
    if (!wheelDragging_ && phase != Qt::ScrollEnd) {
        stopMotion();
        wheelDragging_ = true;
        beginDrag(std::abs(delta.x()) > std::abs(delta.y()));
    }
    if (!wheelDragging_)
        return;
    if (!delta.isNull())
        dragBy(delta);
    // Each event puts the rest back; the drag ends at ScrollEnd or after wheelRestSeconds without
    // events.
    wheelRest_.cancel();
    if (phase == Qt::ScrollEnd) {
        endWheelDrag();
        return;
    }
    const QPointer<ScrollView> self(this);
    wheelRest_ = ns::Scheduler::performAfterDelay(wheelRestSeconds, [self] {
        if (self)
            self->endWheelDrag();
    });
}

void ScrollView::endWheelDrag()
{
    if (!wheelDragging_)
        return;
    wheelDragging_ = false;
    // A wheel drag ends with no velocity: only spring-back or paging follows.
    endDrag(QPointF());
}

// Layout and the indicators.

void ScrollView::layoutSubviews()
{
    layoutIndicators();
}

void ScrollView::subviewOrderChanged()
{
    // Keeps the indicators above content added after them.
    verticalIndicator_->raise();
    horizontalIndicator_->raise();
}

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    showsVertical_ = shows;
    layoutIndicators();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    showsHorizontal_ = shows;
    layoutIndicators();
}

void ScrollView::layoutIndicators()
{
    const QRectF visible = bounds();
    const QPointF offset = visible.topLeft();
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    const EdgeInsets& in = indicatorInsets_;

    const qreal verticalTrack = visible.height() - in.top - in.bottom - 2 * indicatorMargin;
    // The track runs between the indicator insets and margins, and the content length includes the
    // content insets.
    const auto [y, height] = indicatorSpan(offset.y(), minimum.y(), maximum.y(), visible.height(),
                                           contentSize_.height() + contentInset_.top + contentInset_.bottom,
                                           verticalTrack);
    // Frames are in bounds coordinates, so adding the offset keeps the indicator in place on
    // screen.
    verticalIndicator_->setFrame(QRectF(visible.right() - in.right - indicatorMargin - indicatorThickness,
                                        offset.y() + in.top + indicatorMargin + y, indicatorThickness, height));
    // Hidden when turned off or when there is nothing to scroll, though still laid out.
    verticalIndicator_->setHidden(!showsVertical_ || !canScrollVertically());

    const qreal horizontalTrack = visible.width() - in.left - in.right - 2 * indicatorMargin;
    const auto [x, width] = indicatorSpan(offset.x(), minimum.x(), maximum.x(), visible.width(),
                                          contentSize_.width() + contentInset_.left + contentInset_.right,
                                          horizontalTrack);
    horizontalIndicator_->setFrame(QRectF(offset.x() + in.left + indicatorMargin + x,
                                          visible.bottom() - in.bottom - indicatorMargin - indicatorThickness,
                                          width, indicatorThickness));
    horizontalIndicator_->setHidden(!showsHorizontal_ || !canScrollHorizontally());
}

void ScrollView::showIndicators()
{
    indicatorFade_.cancel();
    verticalIndicator_->setAlpha(1);
    horizontalIndicator_->setAlpha(1);
    // While anything moves the indicators stay; the end of that motion schedules the fade.
    if (!tracking_ && !dragging_ && !decelerating_ && !(offsetAnimator_ && offsetAnimator_->isRunning()))
        scheduleIndicatorFade();
}

void ScrollView::setIndicatorStyle(IndicatorStyle style)
{
    indicatorStyle_ = style;
    for (View* indicator : {verticalIndicator_, horizontalIndicator_})
        indicator->setBackgroundColor(indicatorColor(style));
}

void ScrollView::flashScrollIndicators()
{
    showIndicators();
    // The fade is scheduled even during motion.
    scheduleIndicatorFade();
}

void ScrollView::scheduleIndicatorFade()
{
    // A new schedule replaces the old one, so the fade comes indicatorFadeDelay after the last
    // call.
    indicatorFade_.cancel();
    const QPointer<ScrollView> self(this);
    indicatorFade_ = ns::Scheduler::performAfterDelay(indicatorFadeDelay, [self] {
        if (!self)
            return;
        // The alpha change is animated over indicatorFadeDuration.
        View::animate(indicatorFadeDuration, [self] {
            self->verticalIndicator_->setAlpha(0);
            self->horizontalIndicator_->setAlpha(0);
        });
    });
}

} // namespace ui
