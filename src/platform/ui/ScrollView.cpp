#include "platform/ui/ScrollView.h"

#include "platform/foundation/Animator.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TimingCurve.h"

#include <QMouseEvent>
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
constexpr qreal maximumReleaseSpeed = 5000;
constexpr qreal wheelUnitsPerNotch = 120;

qreal lerp(qreal from, qreal to, double progress)
{
    return from + (to - from) * progress;
}

View* makeIndicator()
{
    auto* indicator = new View;
    indicator->setBackgroundColor(QColor(0, 0, 0, 90));
    indicator->setCornerRadius(indicatorThickness / 2);
    indicator->setUserInteractionEnabled(false);
    indicator->setAlpha(0);
    return indicator;
}

// Where an indicator of the visible part sits along its track, and how long it is; it
// shortens while the content is pulled past an edge.
std::pair<qreal, qreal> indicatorSpan(qreal offset, qreal minimum, qreal maximum, qreal visible, qreal content,
                                      qreal track)
{
    const qreal total = qMax(content, visible);
    qreal length = qMax(indicatorMinimumLength, track * visible / total);
    const qreal overshoot = offset < minimum ? minimum - offset : offset > maximum ? offset - maximum : 0;
    length = qMax(indicatorThickness * 2, length - overshoot);
    const qreal range = maximum - minimum;
    const qreal fraction = range > 0 ? qBound<qreal>(0, (offset - minimum) / range, 1) : 0;
    return {fraction * (track - length), length};
}

} // namespace

ScrollView::ScrollView(const QRectF& frame)
    : View(frame), verticalIndicator_(makeIndicator()), horizontalIndicator_(makeIndicator())
{
    addSubview(verticalIndicator_);
    addSubview(horizontalIndicator_);
}

ScrollView::~ScrollView()
{
    stopMotion();
    wheelRest_.cancel();
    indicatorFade_.cancel();
}

void ScrollView::setContentSize(const QSizeF& size)
{
    contentSize_ = size;
    settleIfResting();
    layoutIndicators();
}

void ScrollView::setContentOffset(const QPointF& offset)
{
    stopMotion();
    applyOffset(offset);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    stopMotion();
    animateOffset(offset, false);
}

void ScrollView::applyOffset(const QPointF& offset)
{
    if (offset == contentOffset())
        return;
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
    return QPointF(-contentInset_.left, -contentInset_.top);
}

QPointF ScrollView::maximumContentOffset() const
{
    const QSizeF size = frame().size();
    const QPointF minimum = minimumContentOffset();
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
    return clampedOffset(contentOffset()) != contentOffset();
}

bool ScrollView::canScrollVertically() const
{
    return maximumContentOffset().y() > minimumContentOffset().y();
}

bool ScrollView::canScrollHorizontally() const
{
    return maximumContentOffset().x() > minimumContentOffset().x();
}

void ScrollView::settleIfResting()
{
    const bool moving = tracking_ || dragging_ || decelerating_ || (offsetAnimator_ && offsetAnimator_->isRunning());
    if (!moving && isOutsideLimits())
        applyOffset(clampedOffset(contentOffset()));
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated)
{
    const QSizeF size = frame().size();
    QPointF offset = contentOffset();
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
    if (offsetAnimator_) {
        offsetAnimator_->stop();
        offsetAnimator_.reset();
    }
    if (decelerationTimer_) {
        decelerationTimer_->invalidate();
        decelerationTimer_.reset();
    }
    decelerating_ = false;
}

void ScrollView::animateOffset(const QPointF& target, bool asDeceleration)
{
    const QPointF from = contentOffset();
    const TimingCurve curve(asDeceleration ? TimingCurve::Kind::EaseOut : TimingCurve::Kind::EaseInOut);
    const QPointer<ScrollView> self(this);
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

// The mouse.

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    pressStoppedMotion_ = decelerating_ || (offsetAnimator_ && offsetAnimator_->isRunning());
    stopMotion();
    wheelRest_.cancel();
    wheelDragging_ = false;
    tracking_ = true;
    gesture_ = Gesture::Pending;
    pressPoint_ = lastPoint_ = event->position();
    samples_ = {{qint64(event->timestamp()), event->position()}};
    if (!pressStoppedMotion_)
        touchBegan(pressPoint_ + contentOffset());
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!tracking_)
        return;
    const QPointF point = event->position();
    const QPointF travelled = point - pressPoint_;
    if (gesture_ == Gesture::Pending) {
        if (std::hypot(travelled.x(), travelled.y()) < dragThreshold)
            return;
        touchCancelled();
        const bool sideways = std::abs(travelled.x()) > std::abs(travelled.y());
        if (sideways && !canScrollHorizontally() && beginHorizontalSwipe(pressPoint_ + contentOffset())) {
            gesture_ = Gesture::Swiping;
        } else if (scrollEnabled_) {
            gesture_ = Gesture::Dragging;
            beginDrag();
        } else {
            gesture_ = Gesture::None;
        }
    }
    if (gesture_ == Gesture::Swiping)
        horizontalSwipeMoved(travelled.x());
    else if (gesture_ == Gesture::Dragging)
        dragBy(point - lastPoint_);
    lastPoint_ = point;
    const qint64 now = qint64(event->timestamp());
    samples_.append({now, point});
    samples_.removeIf([now](const Sample& sample) { return now - sample.time > velocityWindowMs; });
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!tracking_ || event->button() != Qt::LeftButton)
        return;
    const Gesture gesture = gesture_;
    gesture_ = Gesture::None;
    if (gesture == Gesture::Dragging) {
        endDrag(releaseVelocity(qint64(event->timestamp())));
        return;
    }
    tracking_ = false;
    // What the subclass does may release this view (a tap that closes the screen).
    const QPointer<ScrollView> self(this);
    if (gesture == Gesture::Swiping)
        horizontalSwipeEnded(event->position().x() - pressPoint_.x());
    else if (gesture == Gesture::Pending && !pressStoppedMotion_)
        tapped(pressPoint_ + contentOffset());
    if (self)
        settleIfResting();
}

QPointF ScrollView::releaseVelocity(qint64 releaseTime) const
{
    // The content moves against the mouse: a drag downwards lowers the offset.
    QList<Sample> recent = samples_;
    recent.removeIf([&](const Sample& sample) { return releaseTime - sample.time > velocityWindowMs; });
    if (recent.size() < 2)
        return QPointF();
    const qreal seconds = qMax<qint64>(1, recent.last().time - recent.first().time) / 1000.0;
    const QPointF velocity = -(recent.last().point - recent.first().point) / seconds;
    const qreal speed = std::hypot(velocity.x(), velocity.y());
    return speed > maximumReleaseSpeed ? velocity * (maximumReleaseSpeed / speed) : velocity;
}

// Dragging, by mouse or wheel.

void ScrollView::beginDrag()
{
    dragging_ = true;
    if (delegate_)
        delegate_->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragBy(const QPointF& delta)
{
    const QPointF offset = contentOffset();
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    const bool vertical = canScrollVertically() || alwaysBounceVertical_;
    const bool horizontal = canScrollHorizontally() || alwaysBounceHorizontal_;
    const qreal x = horizontal ? rubberBandedAxis(offset.x(), -delta.x(), minimum.x(), maximum.x(), bounces_)
                               : offset.x();
    const qreal y = vertical ? rubberBandedAxis(offset.y(), -delta.y(), minimum.y(), maximum.y(), bounces_)
                             : offset.y();
    applyOffset(QPointF(x, y));
}

qreal ScrollView::rubberBandedAxis(qreal offset, qreal delta, qreal minimum, qreal maximum, bool bounces) const
{
    const qreal next = offset + delta;
    if (!bounces)
        return qBound(minimum, next, maximum);
    // The part of the move that lies past an edge counts half.
    const qreal inside = qBound(minimum, next, maximum);
    const qreal start = qBound(minimum, offset, maximum);
    const qreal pastBefore = offset - start;
    const qreal pastAfter = next - inside;
    if (pastAfter == 0)
        return next;
    return inside + pastBefore + (pastAfter - pastBefore) / 2;
}

void ScrollView::endDrag(const QPointF& velocity)
{
    const QPointF glide(canScrollHorizontally() || alwaysBounceHorizontal_ ? velocity.x() : 0,
                        canScrollVertically() || alwaysBounceVertical_ ? velocity.y() : 0);
    const bool moving = std::hypot(glide.x(), glide.y()) >= ScrollMomentum::restingSpeed;
    const bool willDecelerate = moving || isOutsideLimits() || pagingEnabled_;
    tracking_ = false;
    const QPointer<ScrollView> self(this);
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
    const double seconds = qMin(now - lastTick_, 4 * ns::Scheduler::frameInterval);
    lastTick_ = now;
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    qreal x = momentumX_.step(seconds, minimum.x(), maximum.x());
    qreal y = momentumY_.step(seconds, minimum.y(), maximum.y());
    if (!bounces_) {
        x = qBound(minimum.x(), x, maximum.x());
        y = qBound(minimum.y(), y, maximum.y());
        if (x != momentumX_.offset())
            momentumX_ = ScrollMomentum();
        if (y != momentumY_.offset())
            momentumY_ = ScrollMomentum();
    }
    applyOffset(QPointF(x, y));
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
        const qreal current = std::round(position / length);
        const qreal direction = speed > ScrollMomentum::restingSpeed ? 1 : speed < -ScrollMomentum::restingSpeed ? -1 : 0;
        const qreal base = direction == 0 ? current : std::floor(position / length) + (direction > 0 ? 1 : 0);
        return base * length;
    };
    const QPointF target = clampedOffset(QPointF(pageFor(offset.x(), page.width(), velocity.x()),
                                                 pageFor(offset.y(), page.height(), velocity.y())));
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

void ScrollView::setZoomScale(qreal scale)
{
    View* view = delegate_ ? delegate_->viewForZoomingInScrollView(*this) : nullptr;
    const qreal clamped = qBound(minimumZoomScale_, scale, qMax(minimumZoomScale_, maximumZoomScale_));
    if (!view || clamped <= 0 || clamped == zoomScale_)
        return;
    const QRectF frame = view->frame();
    view->setFrame(QRectF(frame.topLeft(), frame.size() * (clamped / zoomScale_)));
    zoomScale_ = clamped;
    setContentSize(view->frame().size());
    delegate_->scrollViewDidZoom(*this);
}

bool ScrollView::wheelZoom(const QWheelEvent* event)
{
    View* view = delegate_ ? delegate_->viewForZoomingInScrollView(*this) : nullptr;
    if (!(event->modifiers() & Qt::ControlModifier) || !view || maximumZoomScale_ <= minimumZoomScale_)
        return false;
    setZoomScale(zoomScale_ * std::pow(zoomWheelFactor, event->angleDelta().y() / wheelUnitsPerNotch));
    delegate_->scrollViewDidEndZooming(*this, view, zoomScale_);
    return true;
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (wheelZoom(event)) {
        event->accept();
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPointF delta = !pixels.isNull() ? QPointF(pixels)
                                           : QPointF(event->angleDelta()) * (wheelNotchDistance / wheelUnitsPerNotch);
    const bool movable = canScrollVertically() || canScrollHorizontally() || alwaysBounceVertical_
        || alwaysBounceHorizontal_;
    if (!scrollEnabled_ || tracking_ || !movable) {
        event->ignore();
        return;
    }
    event->accept();
    wheelDragBy(delta, event->phase());
}

void ScrollView::wheelDragBy(const QPointF& delta, Qt::ScrollPhase phase)
{
    if (phase == Qt::ScrollMomentum)
        return;
    if (!wheelDragging_ && phase != Qt::ScrollEnd) {
        stopMotion();
        wheelDragging_ = true;
        beginDrag();
    }
    if (!wheelDragging_)
        return;
    if (!delta.isNull())
        dragBy(delta);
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
    endDrag(QPointF());
}

// Layout and the indicators.

void ScrollView::layoutSubviews()
{
    layoutIndicators();
}

void ScrollView::subviewOrderChanged()
{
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
    const auto [y, height] = indicatorSpan(offset.y(), minimum.y(), maximum.y(), visible.height(),
                                           contentSize_.height() + contentInset_.top + contentInset_.bottom,
                                           verticalTrack);
    verticalIndicator_->setFrame(QRectF(visible.right() - in.right - indicatorMargin - indicatorThickness,
                                        offset.y() + in.top + indicatorMargin + y, indicatorThickness, height));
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
    if (!tracking_ && !dragging_ && !decelerating_ && !(offsetAnimator_ && offsetAnimator_->isRunning()))
        scheduleIndicatorFade();
}

void ScrollView::flashScrollIndicators()
{
    showIndicators();
    scheduleIndicatorFade();
}

void ScrollView::scheduleIndicatorFade()
{
    indicatorFade_.cancel();
    const QPointer<ScrollView> self(this);
    indicatorFade_ = ns::Scheduler::performAfterDelay(indicatorFadeDelay, [self] {
        if (!self)
            return;
        View::animate(indicatorFadeDuration, [self] {
            self->verticalIndicator_->setAlpha(0);
            self->horizontalIndicator_->setAlpha(0);
        });
    });
}

} // namespace ui
