#pragma once

#include "platform/ui/Control.h"

#include <QObject>
#include <QRectF>

namespace ui {
class Button;
class View;
} // namespace ui

// Buttons of a bar laid out from its right edge leftwards, each as tall as the row,
// in the system style; what is left of the row is for the bar's field.
class BarButtonRow {
public:
    BarButtonRow(ui::View* bar, qreal top, qreal height, QObject* target);

    ui::Button* add(qreal width, ui::Control::Action action);
    // The row's free left part, up to the leftmost button.
    qreal freeWidth() const { return right_; }

private:
    ui::View* bar_;
    qreal top_;
    qreal height_;
    qreal right_;
    QObject* target_;
};
