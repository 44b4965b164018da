/*
 * Keeps the bar's "HH:mm" text current by scheduling itself again at the start of each next
 * minute, and paints that text centred with fixed signal bars and a battery outline, white or
 * black by style. Every bar reads the one shared clock function on each tick.
 */
#include "platform/ui/StatusBar.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/FontRegistry.h"

#include <QPainter>

namespace ui {

StatusBar::StatusBar(qreal width) : View(QRectF(0, 0, width, height))
{
    setUserInteractionEnabled(false);
    setAutoresizingMask(FlexibleWidth);
    followMinute();
}

StatusBar::~StatusBar()
{
    // The scheduled call captures this, so it is cancelled before the bar goes away.
    nextMinute_.cancel();
}

StatusBar::Clock& StatusBar::clock()
{
    // A single function-local clock shared by all bars; it is empty until setClock is called.
    static Clock current;
    return current;
}

void StatusBar::setClock(Clock clock)
{
    StatusBar::clock() = std::move(clock);
}

void StatusBar::followMinute()
{
    const QTime now = clock() ? clock()() : QTime::currentTime();
    shownTime_ = now.toString(QStringLiteral("HH:mm"));
    update();
    // At 12:34:45.250 this gives 60 - 45 - 0.25 = 14.75 seconds, so the next tick lands on
    // 12:35:00.
    const double untilNextMinute = 60 - now.second() - now.msec() / 1000.0;
    nextMinute_ = ns::Scheduler::performAfterDelay(untilNextMinute, [this] { followMinute(); });
}

void StatusBar::setStyle(Style style)
{
    style_ = style;
    update();
}

void StatusBar::draw(QPainter& painter, const QRectF& rect)
{
    const QColor ink = style_ == Style::LightContent ? QColor(Qt::white) : QColor(Qt::black);
    painter.setPen(ink);
    painter.setFont(FontRegistry::boldSystemFont(12));
    painter.drawText(rect, Qt::AlignCenter, shownTime_);
    // Signal bars at the left, the battery at the right.
    painter.setBrush(ink);
    painter.setPen(Qt::NoPen);
    for (int bar = 0; bar < 4; ++bar)
        painter.drawRect(QRectF(6 + bar * 4, 14 - bar * 2.5, 3, 3 + bar * 2.5));
    const QRectF battery(rect.right() - 31, 6, 22, 9);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1));
    painter.drawRoundedRect(battery, 2, 2);
    // The level fill is inset 2 points on three sides and 5 on the right, and the next rectangle
    // is the nub just past the outline.
    painter.fillRect(battery.adjusted(2, 2, -5, -2), ink);
    painter.fillRect(QRectF(battery.right() + 1, 9, 2, 3), ink);
}

} // namespace ui
