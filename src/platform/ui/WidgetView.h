#pragma once

#include "platform/ui/View.h"

namespace ui {

// A view that shows one of Qt's own widgets over its whole bounds; the view owns it.
class WidgetView : public View {
    Q_OBJECT
public:
    WidgetView(QWidget* widget, const QRectF& frame = QRectF());

    QWidget* widget() const { return widget_; }

protected:
    void layoutSubviews() override;

private:
    QWidget* widget_;
};

} // namespace ui
