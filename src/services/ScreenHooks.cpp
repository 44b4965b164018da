/*
 * Registers each later subsystem's screens with the core by calling every install function in a
 * fixed sequence, and keeps no state of its own.
 */
#include "services/ScreenHooks.h"

#include "editor/TextEditViewControllerHooks.h"
#include "library/ListViewControllerHooks.h"
#include "library/SettingsViewControllerHooks.h"
#include "services/AskForReviewHooks.h"
#include "services/HelpViewControllerHooks.h"
#include "services/ORVAOrvaneAppsHooks.h"
#include "services/ServiceAlertHooks.h"
#include "viewer/FileContentsViewerHooks.h"

void ScreenHooks::installAll()
{
    ListViewControllerHooks::install();
    SettingsViewControllerHooks::install();
    FileContentsViewerHooks::install();
    TextEditViewControllerHooks::install();
    ServiceAlertHooks::install();
    AskForReviewHooks::install();
    HelpViewControllerHooks::install();
    ORVAOrvaneAppsHooks::install();
}
