#pragma once

namespace ui {
class Touch;
}

// Touches in a fixed order, by their identity.
class TouchSorting {
public:
    // -1, 0 or 1 as the first touch's identity is below, equal to or above the second's.
    static int compareAddress(const ui::Touch& touch, const ui::Touch& other);
};
