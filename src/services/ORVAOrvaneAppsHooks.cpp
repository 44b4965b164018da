#include "services/ORVAOrvaneAppsHooks.h"

#include "app/hooks/AppHooks.h"
#include "services/ORVAOrvaneAppsView.h"

void ORVAOrvaneAppsHooks::install()
{
    AppHooks::setMakersApps(std::make_unique<ORVAOrvaneAppsHooks>());
}

void ORVAOrvaneAppsHooks::removeORVAOrvaneAppsView()
{
    ORVAOrvaneAppsView::removeORVAOrvaneAppsView();
}
