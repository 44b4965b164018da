#pragma once

#include "app/hooks/MenuScreensHooks.h"

// The settings screen as the menus reach it (the phone's more menu, the tablet's menu
// column).
class SettingsViewControllerHooks : public MenuScreensHooks {
public:
    // Registers the settings with the core; before start-up.
    static void install();

    ui::ViewController* createSettingsViewController() override;
};
