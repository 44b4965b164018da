#pragma once

#include <QMarginsF>

namespace ui {

class View;

// The parts of a view that the system's own bands cover. The screen stood for here has
// no rounded corners, sensor housing or home indicator: only the status bar band, while
// it shows, covers the top of the views that reach under it.
class SafeArea {
public:
    static QMarginsF insetsOf(const View* view);
};

} // namespace ui
