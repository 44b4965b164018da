/*
 * Lays the label out centred in the view's bounds, then held inside the room left of the buttons.
 */
#include "editor/EditorTitleView.h"

#include "platform/ui/Label.h"

EditorTitleView::EditorTitleView(const QRectF& frame, ui::Label* label, qreal buttonsWidth)
    : ui::View(frame), label_(label), buttonsWidth_(buttonsWidth)
{
    setBackgroundColor(Qt::transparent);
    addSubview(label);
    layoutSubviews();
}

void EditorTitleView::layoutSubviews()
{
    if (!label_)
        return;
    const QRectF area = bounds();
    const qreal room = qMax<qreal>(0, area.width() - buttonsWidth_);
    const qreal width = qMin(label_->sizeThatFits(QSizeF()).width(), room);
    // The centred x is clamped to end by the room's edge: bounds 300 wide and buttons 80 leave
    // room 220, so a 100 label sits at 100, and a 200 label, centred at 50, is held at 20.
    const qreal x = qBound<qreal>(0, (area.width() - width) / 2, room - width);
    label_->setFrame(QRectF(area.left() + x, area.top(), width, area.height()));
}
