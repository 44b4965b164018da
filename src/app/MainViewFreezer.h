#pragma once

#include "kit/ORVALoadingViewFreezer.h"

// The loading overlay's hold on the tablet's main screen: the main screen's freeze view.
class MainViewFreezer : public ORVALoadingViewFreezer {
public:
    void addFreezeView() override;
    void removeFreezeView() override;
};
