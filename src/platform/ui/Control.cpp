/*
 * Turns left-button presses, moves and releases into control events and runs the registered
 * actions for them. A press starts tracking and highlights the control. Moves set the highlight
 * and send drag events, and a release ends tracking. Each state setter calls stateChanged() before
 * update().
 */
#include "platform/ui/Control.h"

#include <QMouseEvent>

namespace ui {

Control::Control(const QRectF& frame) : View(frame) {}

void Control::addTarget(QObject* target, Action action, int events)
{
    // An empty action or a zero event mask is dropped. hasTarget records that a target was given,
    // so once that target is destroyed and the QPointer goes null, the action is skipped instead
    // of acting as untargeted.
    if (action && events)
        actions_.append({target != nullptr, target, std::move(action), events});
}

void Control::removeTarget(QObject* target, int events)
{
    for (TargetAction& entry : actions_) {
        if (!target || entry.target == target)
            entry.events &= ~events;
    }
    // Entries left with no events go; e.g. TouchDown|TouchUpInside with TouchDown removed keeps
    // TouchUpInside.
    actions_.removeIf([](const TargetAction& entry) { return entry.events == 0; });
}

void Control::sendActionsForControlEvents(int events)
{
    // A copy: an action may add or remove actions, or release the control.
    const QList<TargetAction> entries = actions_;
    const QPointer<Control> self(this);
    for (const TargetAction& entry : entries) {
        if (!self)
            return;
        if ((entry.events & events) && (!entry.hasTarget || entry.target))
            entry.action(this);
    }
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    stateChanged();
    update();
}

void Control::setSelected(bool selected)
{
    selected_ = selected;
    stateChanged();
    update();
}

void Control::setHighlighted(bool highlighted)
{
    // Unlike enabled and selected, an unchanged highlight skips the redraw, since every mouse move
    // sets it.
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    stateChanged();
    update();
}

int Control::state() const
{
    // e.g. a selected, disabled, unhighlighted control gives 2 | 4 = 6.
    return (highlighted_ ? Highlighted : 0) | (enabled_ ? 0 : Disabled) | (selected_ ? Selected : 0);
}

bool Control::isInside(const QPointF& widgetPoint) const
{
    return rect().contains(widgetPoint.toPoint());
}

void Control::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !enabled_)
        return;
    tracking_ = true;
    wasInside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(TouchDown);
}

void Control::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void Control::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!tracking_)
        return;
    const bool inside = isInside(event->position());
    setHighlighted(inside);
    int events = inside ? TouchDragInside : TouchDragOutside;
    // Enter or exit is added only on the move that crosses the bounds. e.g. moving out gives
    // TouchDragOutside | TouchDragExit, and the next move gives only TouchDragOutside.
    if (inside != wasInside_)
        events |= inside ? TouchDragEnter : TouchDragExit;
    wasInside_ = inside;
    sendActionsForControlEvents(events);
}

void Control::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!tracking_ || event->button() != Qt::LeftButton)
        return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(isInside(event->position()) ? TouchUpInside : TouchUpOutside);
}

} // namespace ui
