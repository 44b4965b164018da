/*
 * Draws a white arrow ring in a 20 x 20 square centred at (10, 10) and spins it. startAnimating
 * resets the rotation and runs a repeating linear turn, stopAnimating removes every animation, and
 * isAnimating asks the animation system whether any is left.
 */
#include "kit/V_animateIndicator.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace {

constexpr double turnSeconds = 1.2;
const QPointF centre(10, 10);

QRectF circle(qreal radius)
{
    // Gives the square that bounds a circle of that radius about the centre: radius 8.5 gives
    // (1.5, 1.5, 17, 17).
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

} // namespace

V_animateIndicator::V_animateIndicator(const QRectF& frame) : View(frame)
{
    setBackgroundColor(Qt::transparent);
}

QPainterPath V_animateIndicator::arrowRingPath()
{
    // Three quarters of a ring from the right round to the top, the arrow head there.
    QPainterPath path;
    path.moveTo(centre + QPointF(8.5, 0));
    path.arcTo(circle(8.5), 0, -270);
    path.lineTo(10, -1.5);
    path.lineTo(16, 3);
    path.lineTo(10, 7.5);
    path.lineTo(10, 4.5);
    path.arcTo(circle(5.5), 90, 270);
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void V_animateIndicator::draw(QPainter& painter, const QRectF&)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(arrowRingPath(), Qt::white);
}

void V_animateIndicator::startAnimating()
{
    setRotation(0);
    ui::ViewAnimation::Options options;
    options.curve = ui::TimingCurve::Kind::Linear;
    options.repeats = true;
    // The rotation goes from 0 to a full turn, 2π, in 1.2 s and then repeats; the reset above
    // makes each start begin at angle 0.
    View::animate(turnSeconds, 0, options, [this] { setRotation(float(2 * std::numbers::pi)); });
}

void V_animateIndicator::stopAnimating()
{
    removeAllAnimations();
}

bool V_animateIndicator::isAnimating() const
{
    return ui::ViewAnimation::hasAnimations(this);
}
