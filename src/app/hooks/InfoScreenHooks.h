#pragma once

namespace ui {
class ViewController;
}

// The Info screen, which the file list's Info button and the tablet's menu column
// open. The stand-in has none, and nothing is presented.
class InfoScreenHooks {
public:
    virtual ~InfoScreenHooks() = default;

    // A new Info screen laid out for the device, or nil.
    virtual ui::ViewController* createHelpViewController() { return nullptr; }
    // Whether the controller is the Info screen or its FAQ page.
    virtual bool isInfoScreen(ui::ViewController* /*controller*/) { return false; }
};
