#pragma once

#include <QtGlobal>

namespace ui {

// The bars and columns every screen is laid out around, in points, and the two questions
// each layout asks of the current device: one place for what the content views, the
// list and the bars would otherwise each declare.
class ScreenGeometry {
public:
    ScreenGeometry() = delete;

    static constexpr qreal statusBarHeight = 20;
    static constexpr qreal navigationBarHeight = 44;
    static constexpr qreal phoneLandscapeBarHeight = 32;  // a navigation bar on a phone held sideways
    static constexpr qreal toolBarHeight = 49;
    static constexpr qreal tabletMenuColumnWidth = 64;
    static constexpr qreal tabletListColumnWidth = 320;
    static constexpr qreal tabletColumnsWidth = tabletMenuColumnWidth + tabletListColumnWidth;

    // Of the current device profile.
    static bool isPhone();
    // Whether an interface orientation (the platform's numbers) is one of the landscapes.
    static bool isLandscape(qint64 interfaceOrientation);
};

} // namespace ui
