#pragma once

#include "kit/ORVALoadingViewHooks.h"

// The loading overlay's hold on the tablet's main screen: the main screen's freeze view.
class MainViewLoadingHooks : public ORVALoadingViewHooks {
public:
    void addFreezeView() override;
    void removeFreezeView() override;
};
