#pragma once

#include <QtGlobal>

namespace ui {

// The motion of one axis of a scroll view once the user lets go. Inside the limits the
// velocity decays as the platform's normal deceleration does (a fling); past a limit a
// critically damped spring pulls the offset back onto it (the bounce). Offsets in
// points, velocities in points per second.
class ScrollMomentum {
public:
    // Velocity lost per millisecond inside the limits: 0.998 keeps 13.5% after a second.
    static constexpr double decelerationRate = 0.998;
    // Below this speed, inside the limits, the motion ends.
    static constexpr qreal restingSpeed = 8;

    ScrollMomentum() = default;
    ScrollMomentum(qreal offset, qreal velocity);

    // Moves on by the time in seconds between the limits (a maximum below the minimum
    // counts as the minimum) and answers the new offset.
    qreal step(double seconds, qreal minimum, qreal maximum);

    qreal offset() const { return offset_; }
    qreal velocity() const { return velocity_; }
    bool isFinished() const { return finished_; }

private:
    void glide(double seconds, qreal minimum, qreal maximum);
    void springBack(double seconds, qreal limit);

    qreal offset_ = 0;
    qreal velocity_ = 0;
    bool finished_ = true;
};

} // namespace ui
