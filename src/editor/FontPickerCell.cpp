/*
 * Builds a transparent cell whose centred label fills it; the factory makes a new cell on every
 * call, and the caller sets the text.
 */
#include "editor/FontPickerCell.h"

#include "platform/ui/Label.h"

FontPickerCell::FontPickerCell(const QRectF& frame) : View(frame)
{
    setBackgroundColor(Qt::transparent);
    auto* label = new ui::Label(QRectF(QPointF(), frame.size()));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    addSubview(label);
    titleLabel_ = label;
}

FontPickerCell* FontPickerCell::shareFontPickerCellWithFrame(const QRectF& frame)
{
    return new FontPickerCell(frame);
}
