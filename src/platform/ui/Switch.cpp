/*
 * Draws a fixed-size switch from on_ alone and flips that state on each completed tap, then sends
 * ValueChanged. A setOn call from code only redraws.
 */
#include "platform/ui/Switch.h"

#include <QPainter>

namespace ui {

namespace {

const QColor offBorder(229, 229, 234);
const QColor knobShadow(0, 0, 0, 40);
constexpr qreal knobInset = 2;

} // namespace

// Only the frame's origin is used; the size is always 51 by 31.
Switch::Switch(const QRectF& frame) : Control(QRectF(frame.topLeft(), QSizeF(width, height)))
{
    addTarget(
        this,
        [this](Control*) {
            // The state flips before ValueChanged goes out, so targets read the new value.
            setOn(!on_, true);
            sendActionsForControlEvents(ValueChanged);
        },
        TouchUpInside);
}

void Switch::setOn(bool on, bool)
{
    // An unchanged state skips the redraw.
    if (on_ == on)
        return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::draw(QPainter& painter, const QRectF& rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-point inset gives a 50 by 30 track, and a radius of half its height makes both ends
    // fully round.
    const QRectF track = QRectF(rect.topLeft(), QSizeF(width, height)).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    painter.setPen(on_ ? QPen(onTintColor, 1) : QPen(offBorder, 1.5));
    painter.setBrush(on_ ? onTintColor : QColor(Qt::white));
    painter.drawRoundedRect(track, radius, radius);
    // The knob is 30 - 4 = 26 points across; when on, its left edge is 50.5 - 2 - 26 = 22.5.
    const qreal knob = track.height() - 2 * knobInset;
    const qreal left = on_ ? track.right() - knobInset - knob : track.left() + knobInset;
    const QRectF knobRect(left, track.top() + knobInset, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(knobShadow);
    // The shadow is the same circle drawn 1 point lower, beneath the knob.
    painter.drawEllipse(knobRect.translated(0, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}

} // namespace ui
