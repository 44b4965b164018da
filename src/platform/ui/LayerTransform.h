#pragma once

#include <QTransform>

namespace ui {

// A layer's transform about its anchor point: a uniform scale followed by a turn about
// the z axis. Animations move the scale and the angle, so a turn passes through every
// angle on its way, as the platform's decomposed transforms do.
struct LayerTransform {
    qreal scale = 1;
    qreal rotation = 0;  // radians, clockwise on the screen

    QTransform toTransform() const { return QTransform().rotateRadians(rotation).scale(scale, scale); }
    static LayerTransform interpolated(const LayerTransform& from, const LayerTransform& to, qreal progress)
    {
        // Weighted so that the ends are exact.
        return {from.scale * (1 - progress) + to.scale * progress,
                from.rotation * (1 - progress) + to.rotation * progress};
    }
    bool operator==(const LayerTransform& other) const = default;
};

} // namespace ui
