#pragma once

#include "app/hooks/MakersAppsHooks.h"

// The maker's apps page as the core reaches it.
class ORVAOrvaneAppsHooks : public MakersAppsHooks {
public:
    // Registers the page with the core; before start-up.
    static void install();

    void removeORVAOrvaneAppsView() override;
};
