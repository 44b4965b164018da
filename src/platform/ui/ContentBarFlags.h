#pragma once

#include <QtGlobal>

namespace ui {

// The bars a content view is laid out between, whether it fills the screen, and the
// orientation it was last configured for: what each content view keeps to work out
// its own frame.
struct ContentBarFlags {
    bool hasStatusBar = false;
    bool hasNavigationBar = false;
    bool hasToolBar = false;
    bool isFullScreen = false;
    qint64 interfaceOrientationCurrent = 0;

    void configure(bool statusBar, bool navigationBar, bool toolBar, bool fullScreen, qint64 interfaceOrientation);
};

} // namespace ui
