#pragma once

#include "app/hooks/ViewerHooks.h"

// The viewer as the core reaches it: the viewer test, its full-screen state and the
// redraw of its text when the app becomes active.
class FileContentsViewerHooks : public ViewerHooks {
public:
    // Registers the viewer with the core and with the file list; before start-up.
    static void install();

    bool isViewer(ui::ViewController* controller) override;
    bool isFullScreen(ui::ViewController* viewer) override;
    void redrawFileTextView(ui::ViewController* viewer) override;
};
