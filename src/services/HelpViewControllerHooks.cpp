/*
 * Connects the Info screen to the core's hooks: install registers it, the factory returns a new
 * HelpViewController, and either that controller or a DocumentShow counts as an Info screen.
 */
#include "services/HelpViewControllerHooks.h"

#include "app/hooks/AppHooks.h"
#include "services/DocumentShow.h"
#include "services/HelpViewController.h"

void HelpViewControllerHooks::install()
{
    AppHooks::setInfoScreen(std::make_unique<HelpViewControllerHooks>());
}

ui::ViewController* HelpViewControllerHooks::createHelpViewController()
{
    return new HelpViewController;
}

bool HelpViewControllerHooks::isInfoScreen(ui::ViewController* controller)
{
    return qobject_cast<HelpViewController*>(controller) || qobject_cast<DocumentShow*>(controller);
}
