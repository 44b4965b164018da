/*
 * Drags a view by moving its center with the translation in transform_, measured from the base
 * kept in originalTransform_. Each touch's start point in the superview is cached by identity, and
 * while exactly one touch is on the view, a move adds that touch's offset from its start to the
 * base. Whenever touches land or lift, the transform reached so far becomes the new base and the
 * remaining touches' start points are cached again, so the drag goes on from the present spot. A
 * delegate, if set, is told of each step.
 */
#include "editor/TouchableView.h"

#include "app/AppDelegateBiz.h"
#include "editor/TouchSorting.h"
#include "editor/TouchableViewDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

TouchableView::TouchableView(const QRectF& frame) : ui::MultiTouchView(frame)
{
    setUserInteractionEnabled(true);
    setMultipleTouchEnabled(true);
    setExclusiveTouch(true);
}

void TouchableView::setTransform(const QTransform& transform)
{
    // Strips the old translation from the center before adding the new one, so the center stays
    // the untransformed center plus the present translation: center (100,100) with old dx 20 and
    // new dx 30 goes to x 110.
    const QPointF untransformed = center() - QPointF(transform_.dx(), transform_.dy());
    transform_ = transform;
    setCenter(untransformed + QPointF(transform.dx(), transform.dy()));
}

void TouchableView::configureViews()
{
    backgroudImageView_ = new ui::ImageView(bounds());
    addSubview(backgroudImageView_);
    setBackgroundColor(Qt::green);
}

QList<ui::Touch> TouchableView::without(const QList<ui::Touch>& touches, const QList<ui::Touch>& removed)
{
    QList<ui::Touch> left;
    std::copy_if(touches.cbegin(), touches.cend(), std::back_inserter(left),
                 [&removed](const ui::Touch& touch) { return !removed.contains(touch); });
    return left;
}

QTransform TouchableView::incrementalTransformWithTouches(const QList<ui::Touch>& touches) const
{
    QList<ui::Touch> sorted = touches;
    std::sort(sorted.begin(), sorted.end(),
              [](const ui::Touch& a, const ui::Touch& b) { return TouchSorting::compareAddress(a, b) < 0; });
    // Any count other than one gives the identity, so extra fingers hold the view at its base
    // transform.
    if (sorted.size() != 1)
        return QTransform();
    const ui::Touch& touch = sorted.first();
    // A touch with no cached start gets (0,0) from QHash::value.
    const QPointF begin = beginPoints_.value(touch.identity());
    const QPointF current = touch.locationInView(superview());
    qreal dx = current.x() - begin.x();
    // On a tablet, a finger at x 50 or less pins the horizontal offset to reach 50: with a start
    // at x 120 and the finger at 30, dx is -70.
    if (!AppDelegateBiz::isRunningOniPhone() && current.x() <= tabletLeftLimit)
        dx = tabletLeftLimit - begin.x();
    return QTransform::fromTranslate(dx, current.y() - begin.y());
}

void TouchableView::updateOriginalTransformForTouches(const QList<ui::Touch>& touches)
{
    if (touches.isEmpty())
        return;
    // Commits the touches' offset so far into the base; the callers then cache fresh start points
    // to measure later moves from.
    setTransform(originalTransform_ * incrementalTransformWithTouches(touches));
    originalTransform_ = transform_;
}

void TouchableView::cacheBeginPointForTouches(const QList<ui::Touch>& touches)
{
    for (const ui::Touch& touch : touches)
        beginPoints_.insert(touch.identity(), touch.locationInView(superview()));
}

void TouchableView::removeTouchesFromCache(const QList<ui::Touch>& touches)
{
    for (const ui::Touch& touch : touches)
        beginPoints_.remove(touch.identity());
}

void TouchableView::touchesBegan(const QList<ui::Touch>& touches, const QList<ui::Touch>& viewTouches)
{
    // Touches already on the view before this event have their progress committed and their starts
    // reset, so an added finger restarts the drag from where the view is.
    const QList<ui::Touch> earlier = without(viewTouches, touches);
    updateOriginalTransformForTouches(earlier);
    cacheBeginPointForTouches(earlier);
    cacheBeginPointForTouches(touches);
    if (delegate_)
        delegate_->touchDragBegin();
}

void TouchableView::touchesMoved(const QList<ui::Touch>&, const QList<ui::Touch>& viewTouches)
{
    setTransform(originalTransform_ * incrementalTransformWithTouches(viewTouches));
    if (delegate_)
        delegate_->touchDragMove();
}

void TouchableView::touchesEnded(const QList<ui::Touch>& touches, const QList<ui::Touch>& viewTouches)
{
    for (const ui::Touch& touch : touches) {
        if (touch.tapCount() > 1 && superview())
            superview()->bringSubviewToFront(this);
    }
    // Commits while the lifting touches' start points are still cached; removing them first would
    // measure those touches from (0,0).
    updateOriginalTransformForTouches(viewTouches);
    removeTouchesFromCache(touches);
    cacheBeginPointForTouches(without(viewTouches, touches));
    NSLOG(ns::StringFormat::with(QStringLiteral("center:%.2f %.2f"), center().x(), center().y()));
    if (delegate_)
        delegate_->touchDragEnd();
}

void TouchableView::touchesCancelled(const QList<ui::Touch>& touches, const QList<ui::Touch>& viewTouches)
{
    // A cancel runs the whole end path, so the delegate hears touchDragEnd before touchDragCancel.
    touchesEnded(touches, viewTouches);
    if (delegate_)
        delegate_->touchDragCancel();
}
