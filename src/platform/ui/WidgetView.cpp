/*
 * Puts the given widget inside this view and, on every layout, sizes it to fill the view's bounds
 * from its origin.
 */
#include "platform/ui/WidgetView.h"

namespace ui {

WidgetView::WidgetView(QWidget* widget, const QRectF& frame) : View(frame), widget_(widget)
{
    widget_->setParent(this);
    widget_->show();
    layoutSubviews();
}

void WidgetView::layoutSubviews()
{
    widget_->setGeometry(QRect(QPoint(0, 0), bounds().size().toSize()));
}

} // namespace ui
