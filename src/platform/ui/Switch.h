#pragma once

#include "platform/ui/Control.h"

#include <QColor>

namespace ui {

// An on/off switch of the platform's size: a rounded track, green when on, with a
// white knob at the side of its state. A tap flips it and sends value changed; setting
// the state from code sends nothing.
class Switch : public Control {
    Q_OBJECT
public:
    static constexpr qreal width = 51;
    static constexpr qreal height = 31;
    static inline const QColor onTintColor = QColor(76, 217, 100);

    explicit Switch(const QRectF& frame = QRectF());

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    bool on_ = false;
};

} // namespace ui
