#pragma once

#include "platform/ui/LayerTransform.h"
#include "platform/ui/TimingCurve.h"

#include <QPointF>

#include <optional>

namespace ui {

// An explicit animation of a layer: its transform, its position or both (a group), from
// what the layer shows when the animation begins to the given values. It begins after the
// delay; before that it shows nothing of its own. Once ended it is removed, unless it is
// kept: then the layer goes on showing its end values until another animation or a
// removal takes its place (the platform's forward fill without removal on completion).
struct LayerAnimation {
    std::optional<LayerTransform> transform;
    std::optional<QPointF> position;
    double duration = 0.25;
    double delay = 0;
    TimingCurve::Kind curve = TimingCurve::Kind::Linear;
    bool keptAfterEnd = false;
};

} // namespace ui
