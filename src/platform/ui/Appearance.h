#pragma once

#include <QPalette>

class QApplication;

namespace ui {

// The light look of the whole app: Qt's Fusion style with an explicit light palette,
// whatever the desktop's colour scheme (Qt 6.4 offers no call that forces it).
class Appearance {
public:
    static void applyLight(QApplication& application);
    static QPalette lightPalette();
};

} // namespace ui
