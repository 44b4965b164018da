#pragma once

#include "app/hooks/MakersAppsHooks.h"

// The maker's apps page and the launcher of those apps as the core reaches them.
class ORVAOrvaneAppsHooks : public MakersAppsHooks {
public:
    // Registers the page with the core; before start-up.
    static void install();

    void removeORVAOrvaneAppsView() override;
    bool openORVAApps(int appType) override;
};
