/*
 * Hands the core a hook that builds a new settings screen each time a menu asks for it.
 */
#include "library/SettingsViewControllerHooks.h"

#include "app/hooks/AppHooks.h"
#include "library/SettingsViewController.h"

void SettingsViewControllerHooks::install()
{
    AppHooks::setMenuScreens(std::make_unique<SettingsViewControllerHooks>());
}

ui::ViewController* SettingsViewControllerHooks::createSettingsViewController()
{
    return new SettingsViewController;
}
