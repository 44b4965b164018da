/*
 * Overwrites every bar flag, the full-screen flag and the orientation in one call; nothing is
 * merged with the earlier values.
 */
#include "platform/ui/ContentBarFlags.h"

namespace ui {

void ContentBarFlags::configure(bool statusBar, bool navigationBar, bool toolBar, bool fullScreen,
                                qint64 interfaceOrientation)
{
    hasStatusBar = statusBar;
    hasNavigationBar = navigationBar;
    hasToolBar = toolBar;
    isFullScreen = fullScreen;
    interfaceOrientationCurrent = interfaceOrientation;
}

} // namespace ui
