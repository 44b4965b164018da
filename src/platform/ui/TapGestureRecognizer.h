#pragma once

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

class QEvent;
class QWidget;

namespace ui {

class GestureRecognizerDelegate;

// Recognises a tap on a view or on any view inside it: one finger (or the mouse) that
// lifts again within a short way of where it landed. Like the platform's recognisers it
// watches the touches on their way to the views under them and leaves them to those
// views. A disabled recogniser, or one whose delegate refuses a touch, ignores that touch.
// Main thread only.
class TapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(TapGestureRecognizer& recognizer)>;

    // Attached to the view, which owns it; the action runs while the target exists.
    TapGestureRecognizer(View* view, QObject* target, Action action);
    ~TapGestureRecognizer() override;

    View* view() const { return qobject_cast<View*>(viewWidget_.data()); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    GestureRecognizerDelegate* delegate() const { return delegate_; }
    void setDelegate(GestureRecognizerDelegate* delegate) { delegate_ = delegate; }  // not owned

    // Where the last tap was, in the view's bounds (nullptr: the window's coordinates).
    QPointF locationInView(const View* view) const;

    // A finger that moves further than this is no tap.
    static constexpr qreal allowableMovement = 10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool watches(QObject* receiver) const;
    void began(QWidget* receiver, const QPointF& locationInWindow);
    void moved(const QPointF& locationInWindow);
    void ended(const QPointF& locationInWindow);
    void watchTouchEvent(QWidget* receiver, QEvent* event);
    void watchMouseEvent(QWidget* receiver, QEvent* event);
    QPointF windowLocation(const QPointF& globalPoint) const;

    // Held as its widget: the view's base destructor still sends events, when it is no
    // View any more.
    QPointer<QWidget> viewWidget_;
    QPointer<QObject> target_;
    Action action_;
    bool enabled_ = true;
    GestureRecognizerDelegate* delegate_ = nullptr;
    std::optional<QPointF> start_;
    QPointF location_;
};

} // namespace ui
