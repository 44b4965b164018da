#pragma once

namespace ui {
class ViewController;
}

// The settings screen behind the menus (the phone's more menu, the tablet's menu
// column). The stand-in has none, and nothing is presented.
class MenuScreensHooks {
public:
    virtual ~MenuScreensHooks() = default;

    // A new settings screen, or nil.
    virtual ui::ViewController* createSettingsViewController() { return nullptr; }
};
