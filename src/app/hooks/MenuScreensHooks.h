#pragma once

namespace ui {
class ViewController;
}

// The screens behind the menus (the phone's more menu, the tablet's menu column): the
// settings and the Info screen. The stand-in has neither, and nothing is presented.
class MenuScreensHooks {
public:
    virtual ~MenuScreensHooks() = default;

    // A new settings screen, or nil.
    virtual ui::ViewController* createSettingsViewController() { return nullptr; }
    // A new Info screen from its interface file for the device, or nil.
    virtual ui::ViewController* createHelpViewController() { return nullptr; }
    // Whether the controller is the Info screen or its FAQ page.
    virtual bool isInfoScreen(ui::ViewController* /*controller*/) { return false; }
};
