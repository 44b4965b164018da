#pragma once

#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace ui {

// A view that turns touches into actions: a target with an action for a set of
// control events. A touch that starts on the control is tracked until it ends: touch
// down, then touch up inside or outside the bounds. A disabled control sends nothing
// but still takes its touches.
class Control : public View {
    Q_OBJECT
public:
    enum Event {
        TouchDown = 1 << 0,
        TouchDownRepeat = 1 << 1,
        TouchDragInside = 1 << 2,
        TouchDragOutside = 1 << 3,
        TouchDragEnter = 1 << 4,
        TouchDragExit = 1 << 5,
        TouchUpInside = 1 << 6,
        TouchUpOutside = 1 << 7,
        TouchCancel = 1 << 8,
        ValueChanged = 1 << 12,
        EditingDidBegin = 1 << 16,
        EditingChanged = 1 << 17,
        EditingDidEnd = 1 << 18,
        EditingDidEndOnExit = 1 << 19,
        AllTouchEvents = 0x0FFF,
        AllEditingEvents = 0x000F0000,
    };
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
    using Action = std::function<void(Control* sender)>;

    explicit Control(const QRectF& frame = QRectF());

    // The action runs for the events while the target exists (no target: always).
    void addTarget(QObject* target, Action action, int events);
    // Removes the target's actions for the events (no target: every action for them).
    void removeTarget(QObject* target, int events);
    void sendActionsForControlEvents(int events);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    int state() const;
    bool isTracking() const { return tracking_; }

protected:
    // The state changed: redraw or lay out for it.
    virtual void stateChanged() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TargetAction {
        bool hasTarget;
        QPointer<QObject> target;
        Action action;
        int events;
    };

    bool isInside(const QPointF& widgetPoint) const;

    QList<TargetAction> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool wasInside_ = false;
};

} // namespace ui
