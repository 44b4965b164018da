#pragma once

#include <QtGlobal>

namespace ui {

// Distances in from each edge of a rectangle, in points.
struct EdgeInsets {
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;

    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

} // namespace ui
