#pragma once

#include "platform/foundation/ScheduledCall.h"
#include "platform/ui/View.h"

#include <QTime>

#include <functional>

namespace ui {

// The 20-point band at the top of the screen with the clock and the battery. It lies
// over the app's views, takes no touches, and draws dark or light content. The clock
// is redrawn as each minute begins.
class StatusBar : public View {
    Q_OBJECT
public:
    enum class Style { Default, LightContent };
    static constexpr qreal height = 20;

    using Clock = std::function<QTime()>;

    explicit StatusBar(qreal width);
    ~StatusBar() override;

    Style style() const { return style_; }
    void setStyle(Style style);
    // The time the bar shows, as "HH:mm".
    QString shownTime() const { return shownTime_; }

    // Where bars made from now on read the time; an empty clock is the system's.
    static void setClock(Clock clock);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    static Clock& clock();
    void followMinute();

    Style style_ = Style::Default;
    QString shownTime_;
    ns::ScheduledCall nextMinute_;
};

} // namespace ui
