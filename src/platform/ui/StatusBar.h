#pragma once

#include "platform/ui/View.h"

namespace ui {

// The 20-point band at the top of the screen with the clock and the battery. It lies
// over the app's views, takes no touches, and draws dark or light content.
class StatusBar : public View {
    Q_OBJECT
public:
    enum class Style { Default, LightContent };
    static constexpr qreal height = 20;

    explicit StatusBar(qreal width);

    Style style() const { return style_; }
    void setStyle(Style style);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    Style style_ = Style::Default;
};

} // namespace ui
