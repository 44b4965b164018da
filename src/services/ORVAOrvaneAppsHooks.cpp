/*
 * Forwards the core's calls for the maker's apps page to ORVAOrvaneAppsView and its app-launch
 * requests to ORVAOpenApp; install registers it.
 */
#include "services/ORVAOrvaneAppsHooks.h"

#include "app/hooks/AppHooks.h"
#include "kit/ORVAOpenApp.h"
#include "services/ORVAOrvaneAppsView.h"

void ORVAOrvaneAppsHooks::install()
{
    AppHooks::setMakersApps(std::make_unique<ORVAOrvaneAppsHooks>());
}

void ORVAOrvaneAppsHooks::removeORVAOrvaneAppsView()
{
    ORVAOrvaneAppsView::removeORVAOrvaneAppsView();
}

bool ORVAOrvaneAppsHooks::openORVAApps(int appType)
{
    return ORVAOpenApp::openORVAApps(appType);
}
