#pragma once

#include "platform/foundation/ScheduledCall.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/PinchTracker.h"
#include "platform/ui/ScrollMomentum.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

#include <memory>

class QTouchEvent;

namespace ns {
class Animator;
class Timer;
} // namespace ns

namespace ui {

class DoubleTapDetector;
class ScrollViewDelegate;

// A view that shows a part of a larger content and lets the user move it. The content
// offset is the bounds' origin: the point of the content shown at the view's top left.
// The insets add room around the content, so the offset runs from (-left, -top) to the
// content's far edge plus the insets less the view's size.
//
// The user drags the content with the mouse (press, move, release) or the wheel; with
// bounces on, a drag past an edge moves the content half as far as the mouse and the
// content springs back on release; a release in motion glides on and slows down. A
// series of wheel turns counts as one drag that ends when the wheel rests for a
// quarter of a second (or when a touchpad ends its scroll). Scrolling runs on the
// scheduler's clock. Every change of the offset tells the delegate did scroll, after the
// subviews are laid out for it. A press and release without a drag is a tap, which
// subclasses take (touchBegan, tapped); a press on a control stays with the control.
// One finger on a touch screen drags and taps as the mouse does.
//
// Inside a paging scroll view, a drag that sets off sideways moves this view's content
// up to its edge and the pager with the rest, so a page that cannot move sideways (or no
// further) pages; dragging back first takes back what the pager moved. On release the
// pager comes to rest on a page with the drag's speed.
//
// The scroll indicators show while the content moves and fade out half a second after.
class ScrollView : public View {
    Q_OBJECT
public:
    // How far a press must move before it becomes a drag.
    static constexpr qreal dragThreshold = 8;
    // How long an animated scroll from code takes.
    static constexpr double scrollAnimationDuration = 0.3;
    // How far one notch of a mouse wheel moves the content.
    static constexpr qreal wheelNotchDistance = 40;
    static constexpr double wheelRestSeconds = 0.25;

    explicit ScrollView(const QRectF& frame = QRectF());
    ~ScrollView() override;

    ScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }  // not owned

    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return bounds().topLeft(); }
    // Any offset is taken as it is, past the edges too; a running scroll stops.
    void setContentOffset(const QPointF& offset);
    // Animated: moves there over scrollAnimationDuration, telling did scroll on the way
    // and did end scrolling animation at the end.
    void setContentOffset(const QPointF& offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    // At rest, an offset that the new insets leave past an edge moves back onto it.
    void setContentInset(const EdgeInsets& insets);
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& insets);
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;  // never less than the minimum
    // Scrolls the least that shows the rectangle of the content (as much of it as fits).
    void scrollRectToVisible(const QRectF& rect, bool animated);

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    // Bounce along the axis even when the content fits the view.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    // A released drag comes to rest on a multiple of the view's size.
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows);
    void flashScrollIndicators();
    // The indicators' look: dark (the default, for light content) or white (for dark).
    enum class IndicatorStyle { Default, Black, White };
    IndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(IndicatorStyle style);
    View* verticalScrollIndicator() const { return verticalIndicator_; }
    View* horizontalScrollIndicator() const { return horizontalIndicator_; }

    // Zoom. The view that the delegate gives for zooming grows or shrinks with the zoom
    // scale, its origin kept, and the content size follows its frame. Ctrl with the
    // wheel zooms by zoomWheelFactor a notch about the pointer, each notch a zoom that
    // ends at once. A pinch (a touchpad's zoom gesture, or two fingers on a touch screen)
    // zooms about the point between the fingers and ends when they let go. Every zoom by
    // the user, and one animated from code, ends with did end zooming.
    static constexpr qreal zoomWheelFactor = 1.25;
    qreal minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(qreal scale);
    qreal maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(qreal scale);
    qreal zoomScale() const { return zoomScale_; }
    // Kept between the minimum and the maximum (above 0); a change tells the delegate did zoom.
    // Without a view for zooming nothing changes.
    void setZoomScale(qreal scale);
    // Zooms keeping the content at the point (content coordinates) where it shows, as far
    // as the content's edges allow; animated over scrollAnimationDuration.
    void setZoomScale(qreal scale, const QPointF& about, bool animated);
    // A pinch or an animated zoom runs.
    bool isZooming() const { return zooming_; }

    // While on, a tap waits the platform's double-click interval for a second one near
    // it: two are a double tap, a lone one is a tap once the wait is over.
    bool recognizesDoubleTap() const { return bool(doubleTaps_); }
    void setRecognizesDoubleTap(bool on);

    // The user has pressed on the content (and not yet let go).
    bool isTracking() const { return tracking_; }
    // The user moves the content.
    bool isDragging() const { return dragging_; }
    // The content moves on by itself after a drag.
    bool isDecelerating() const { return decelerating_; }

protected:
    // A press landed on the content at the point (content coordinates); it may still
    // become a drag, which cancels it.
    virtual void touchBegan(const QPointF&) {}
    virtual void touchCancelled() {}
    // The press ended where it began: a tap.
    virtual void tapped(const QPointF&) {}
    // Two taps at the point, when double taps are recognised.
    virtual void doubleTapped(const QPointF&) {}
    // A sideways drag begins at the point while the content cannot move sideways: a
    // subclass that takes it as a swipe answers true and gets the drag's moves instead.
    virtual bool beginHorizontalSwipe(const QPointF&) { return false; }
    virtual void horizontalSwipeMoved(qreal) {}
    virtual void horizontalSwipeEnded(qreal) {}

    void layoutSubviews() override;
    void subviewOrderChanged() override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click has come as a press already.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum class Gesture { None, Pending, Dragging, Swiping };
    struct Sample {
        qint64 time;
        QPointF point;
    };

    void applyOffset(const QPointF& offset);
    QPointF clampedOffset(const QPointF& offset) const;
    bool isOutsideLimits() const;
    bool canScrollVertically() const;
    bool canScrollHorizontally() const;
    void settleIfResting();
    void stopMotion();

    void pointerPressed(const QPointF& point, const QPointF& global, qint64 time);
    void pointerMoved(const QPointF& global, qint64 time);
    void pointerReleased(const QPointF& global, qint64 time);
    void cancelPointer();
    void deliverTap(const QPointF& point);
    void touchEvent(QTouchEvent* event);

    void beginDrag(bool sideways);
    void dragBy(const QPointF& delta);
    ScrollView* enclosingPager() const;
    qreal keepSidewaysShare(qreal offsetChange);
    void movePager(qreal offsetChange);
    QPointF endPagerDrag(const QPointF& velocity);
    qreal rubberBandedAxis(qreal offset, qreal delta, qreal minimum, qreal maximum, bool bounces) const;
    void endDrag(const QPointF& velocity);
    QPointF releaseVelocity(qint64 releaseTime) const;
    void startDeceleration(const QPointF& velocity);
    void startPaging(const QPointF& velocity);
    void decelerationTick();
    void finishDeceleration();

    void wheelDragBy(const QPointF& delta, Qt::ScrollPhase phase);
    bool wheelZoom(const QWheelEvent* event);
    View* zoomingView();
    bool isZoomable() const;
    void updateTouchAcceptance();
    QPointF fractionOnZoomingView(const QPointF& contentPoint);
    void placeZoom(qreal scale, const QPointF& fraction, const QPointF& anchor);
    void endZooming();
    bool followPinch(const PinchTracker::Step& step);
    void endWheelDrag();

    void animateOffset(const QPointF& target, bool asDeceleration);
    void layoutIndicators();
    void showIndicators();
    void scheduleIndicatorFade();

    ScrollViewDelegate* delegate_ = nullptr;
    QSizeF contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets indicatorInsets_;
    IndicatorStyle indicatorStyle_ = IndicatorStyle::Default;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    qreal minimumZoomScale_ = 1;
    qreal maximumZoomScale_ = 1;
    qreal zoomScale_ = 1;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool wheelDragging_ = false;
    bool pressStoppedMotion_ = false;
    Gesture gesture_ = Gesture::None;
    QPointF pressPoint_;   // in the view's own (unscrolled) coordinates
    QPointF pressGlobal_;  // on the screen, as the moves
    QPointF lastGlobal_;
    QList<Sample> samples_;
    QPointer<ScrollView> pager_;  // takes the sideways part of the running drag
    qreal passedToPager_ = 0;     // how far the running drag has moved the pager

    std::unique_ptr<DoubleTapDetector> doubleTaps_;
    PinchTracker pinch_;
    bool touchPinched_ = false;  // the running touch sequence has been a pinch
    bool zooming_ = false;
    qreal pinchStartScale_ = 1;
    QPointF pinchFraction_;  // where the pinch began on the view for zooming
    std::shared_ptr<ns::Animator> zoomAnimator_;

    ScrollMomentum momentumX_;
    ScrollMomentum momentumY_;
    double lastTick_ = 0;
    std::shared_ptr<ns::Timer> decelerationTimer_;
    std::shared_ptr<ns::Animator> offsetAnimator_;
    ns::ScheduledCall wheelRest_;
    ns::ScheduledCall indicatorFade_;

    View* verticalIndicator_;
    View* horizontalIndicator_;
};

} // namespace ui
