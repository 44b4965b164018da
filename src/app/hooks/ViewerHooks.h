#pragma once

namespace ui {
class ViewController;
}

// What the core asks of the viewer; the stand-in knows no viewer.
class ViewerHooks {
public:
    virtual ~ViewerHooks() = default;

    virtual bool isViewer(ui::ViewController* /*controller*/) { return false; }
    // Whether the viewer shows its contents over the whole screen.
    virtual bool isFullScreen(ui::ViewController* /*viewer*/) { return false; }
    // Marks the viewer's text view, when it has one, for redrawing.
    virtual void redrawFileTextView(ui::ViewController* /*viewer*/) {}
};
