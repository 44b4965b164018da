/*
 * Advances one axis's offset step by step after a release: a decaying glide while inside the
 * limits, a damped spring once past one. step chooses the mode from where the offset is at each
 * call, so a glide that runs past a limit becomes a spring on the next step. finished_ ends all
 * further motion, and a default-made motion starts finished.
 */
#include "platform/ui/ScrollMomentum.h"

#include <cmath>

namespace ui {

namespace {

// The spring's stiffness (per second squared); critical damping settles it in about half a second.
constexpr double stiffness = 160;
// Damping of twice the square root of the stiffness makes the spring critical, returning without
// swinging past.
const double damping = 2 * std::sqrt(stiffness);
// The spring stops once within half a point of the limit and slower than 10 points per second.
constexpr qreal restingDistance = 0.5;
constexpr qreal restingSpringSpeed = 10;

} // namespace

ScrollMomentum::ScrollMomentum(qreal offset, qreal velocity) : offset_(offset), velocity_(velocity), finished_(false) {}

qreal ScrollMomentum::step(double seconds, qreal minimum, qreal maximum)
{
    // A finished motion, or no time passed, leaves the offset as it is.
    if (finished_ || seconds <= 0)
        return offset_;
    maximum = qMax(minimum, maximum);
    if (offset_ < minimum)
        springBack(seconds, minimum);
    else if (offset_ > maximum)
        springBack(seconds, maximum);
    else
        glide(seconds, minimum, maximum);
    return offset_;
}

void ScrollMomentum::glide(double seconds, qreal minimum, qreal maximum)
{
    offset_ += velocity_ * seconds;
    // The decay is taken per millisecond: a 16 ms step keeps 0.998^16, about 0.968, of the
    // velocity.
    velocity_ *= std::pow(decelerationRate, seconds * 1000);
    const bool inside = offset_ >= minimum && offset_ <= maximum;
    // A slow glide that has run past a limit does not end; the next step springs it back.
    if (inside && std::abs(velocity_) < restingSpeed) {
        velocity_ = 0;
        finished_ = true;
    }
}

void ScrollMomentum::springBack(double seconds, qreal limit)
{
    const qreal distance = offset_ - limit;
    // The velocity is updated first and the new distance comes from the new velocity.
    velocity_ += (-stiffness * distance - damping * velocity_) * seconds;
    const qreal next = distance + velocity_ * seconds;
    // A step that would carry the offset across the limit snaps it onto the limit and ends, so the
    // spring never passes it.
    const bool crossed = (next > 0) != (distance > 0);
    if (crossed || (std::abs(next) < restingDistance && std::abs(velocity_) < restingSpringSpeed)) {
        offset_ = limit;
        velocity_ = 0;
        finished_ = true;
        return;
    }
    offset_ = limit + next;
}

} // namespace ui
