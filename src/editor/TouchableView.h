#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/MultiTouchView.h"

#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QTransform>

class TouchableViewDelegate;

// A view the user drags about with one finger. With any other number of fingers on it it
// stays where it is, and when fingers land or lift the drag goes on from where the view
// is then. On a tablet the finger cannot take the view's point left of x 50. A double tap
// brings the view to the front of its superview.
class TouchableView : public ui::MultiTouchView {
    Q_OBJECT
public:
    explicit TouchableView(const QRectF& frame = QRectF());

    TouchableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TouchableViewDelegate* delegate) { delegate_ = delegate; }  // not owned
    ui::ImageView* backgroudImageView() const { return backgroudImageView_; }
    void setBackgroudImageView(ui::ImageView* imageView) { backgroudImageView_ = imageView; }

    // The view moved by its transform's translation (a drag makes no other transform).
    QTransform transform() const { return transform_; }
    void setTransform(const QTransform& transform);
    // The transform at the start of the present drag.
    QTransform originalTransform() const { return originalTransform_; }

    // A picture view over the whole view, on a green background.
    void configureViews();

    // The finger's point stays right of this on a tablet.
    static constexpr qreal tabletLeftLimit = 50;

protected:
    void touchesBegan(const QList<ui::Touch>& touches, const QList<ui::Touch>& viewTouches) override;
    void touchesMoved(const QList<ui::Touch>& touches, const QList<ui::Touch>& viewTouches) override;
    void touchesEnded(const QList<ui::Touch>& touches, const QList<ui::Touch>& viewTouches) override;
    void touchesCancelled(const QList<ui::Touch>& touches, const QList<ui::Touch>& viewTouches) override;

private:
    QTransform incrementalTransformWithTouches(const QList<ui::Touch>& touches) const;
    void updateOriginalTransformForTouches(const QList<ui::Touch>& touches);
    void cacheBeginPointForTouches(const QList<ui::Touch>& touches);
    void removeTouchesFromCache(const QList<ui::Touch>& touches);
    static QList<ui::Touch> without(const QList<ui::Touch>& touches, const QList<ui::Touch>& removed);

    QTransform originalTransform_;
    QTransform transform_;
    // Where each touch on the view started, in the superview.
    QHash<int, QPointF> beginPoints_;
    TouchableViewDelegate* delegate_ = nullptr;
    QPointer<ui::ImageView> backgroudImageView_;
};
