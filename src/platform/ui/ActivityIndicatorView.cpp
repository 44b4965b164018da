/*
 * Draws a wheel of spokes whose brightness trails behind the spoke at phase_. A repeating timer
 * advances phase_ by one each step, giving one full turn per turnSeconds. Starting shows the view
 * and creates the timer only once; stopping invalidates it and hides the view when
 * hidesWhenStopped_ is set.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/foundation/Timer.h"

#include <QPainter>

namespace ui {

namespace {

constexpr double turnSeconds = 1.0;

qreal sideFor(ActivityIndicatorView::Style style)
{
    return style == ActivityIndicatorView::Style::WhiteLarge ? 37 : 20;
}

} // namespace

// Starts hidden and ignoring touches; Gray and Medium draw in gray, the other styles in white.
ActivityIndicatorView::ActivityIndicatorView(Style style)
    : View(QRectF(0, 0, sideFor(style), sideFor(style))), style_(style),
      color_(style == Style::Gray || style == Style::Medium ? QColor(Qt::gray) : QColor(Qt::white))
{
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView()
{
    // Invalidates the timer so that it does not keep ticking after the view is gone.
    stopAnimating();
}

void ActivityIndicatorView::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (!isAnimating())
        setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    setHidden(false);
    // A second start leaves the running timer alone, so only one timer ever advances the phase.
    if (isAnimating())
        return;
    const QPointer<ActivityIndicatorView> self(this);
    // Fires every 1.0 / 12 ≈ 0.083 s. The QPointer lets the callback notice a destroyed view and
    // invalidate its own timer.
    timer_ = ns::Timer::scheduledTimer(turnSeconds / spokes, true, [self](ns::Timer& timer) {
        if (!self) {
            timer.invalidate();
            return;
        }
        self->phase_ = (self->phase_ + 1) % spokes;
        self->update();
    });
}

void ActivityIndicatorView::stopAnimating()
{
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    if (hidesWhenStopped_)
        setHidden(true);
}

bool ActivityIndicatorView::isAnimating() const
{
    return timer_ && timer_->isValid();
}

void ActivityIndicatorView::draw(QPainter& painter, const QRectF& rect)
{
    const qreal radius = qMin(rect.width(), rect.height()) / 2;
    painter.translate(rect.center());
    painter.setPen(Qt::NoPen);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        QColor shade = color_;
        // The brightest spoke is the phase; the ones behind it fade.
        const int behind = (phase_ - spoke + spokes) % spokes;
        shade.setAlphaF(color_.alphaF() * (1.0 - 0.75 * behind / (spokes - 1)));
        painter.setBrush(shade);
        painter.save();
        painter.rotate(spoke * 360.0 / spokes);
        // Each spoke is a rounded bar 0.18 radius wide, running from the rim inward across the
        // outer half of the radius.
        painter.drawRoundedRect(QRectF(-radius * 0.09, -radius, radius * 0.18, radius * 0.5), radius * 0.09,
                                radius * 0.09);
        painter.restore();
    }
}

} // namespace ui
