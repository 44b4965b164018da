#pragma once

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <QHash>
#include <QList>

class QEventPoint;

namespace ui {

// A view that takes its touches itself, as the platform's touch callbacks: every finger
// of a touch screen is a touch of its own, and the mouse's left button is one more. Each
// callback gets the touches that changed and all the touches on the view, the changed
// ones included. A touch that lands soon after the last one lifted, and near it, counts
// one tap more (the scheduler's clock measures the interval). As on the platform, a view
// takes one touch at a time unless multiple touch is enabled, and a view with exclusive
// touch takes no touch while another such view is touched, nor lets one begin on another
// while it is touched itself. Main thread only.
class MultiTouchView : public View {
    Q_OBJECT
public:
    explicit MultiTouchView(const QRectF& frame = QRectF());
    ~MultiTouchView() override;

    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    // Two touches this far apart at most make a multiple tap.
    static constexpr qreal multipleTapDistance = 30;

protected:
    virtual void touchesBegan(const QList<Touch>& /*touches*/, const QList<Touch>& /*viewTouches*/) {}
    virtual void touchesMoved(const QList<Touch>& /*touches*/, const QList<Touch>& /*viewTouches*/) {}
    virtual void touchesEnded(const QList<Touch>& /*touches*/, const QList<Touch>& /*viewTouches*/) {}
    virtual void touchesCancelled(const QList<Touch>& /*touches*/, const QList<Touch>& /*viewTouches*/) {}

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Tracked {
        QPointF locationInWindow;
        int tapCount;
    };
    using Change = QHash<int, std::pair<Touch::Phase, QPointF>>;

    // The views that hold touches now.
    static QList<MultiTouchView*>& touchedViews();
    bool mayBeginTouch() const;
    void noteTouchedState();
    QPointF windowLocation(const QPointF& widgetPoint) const;
    int tapCountForTouchAt(const QPointF& locationInWindow) const;
    void apply(const Change& change);
    void deliver(Touch::Phase phase, const QList<int>& identities, const QList<Touch>& viewTouches);
    void handleTouchEvent(QEvent* event);
    void addChange(Change& change, const QEventPoint& point) const;

    QHash<int, Tracked> tracked_;
    double lastTapTime_ = -1;
    QPointF lastTapLocation_;
    int lastTapCount_ = 0;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
};

} // namespace ui
