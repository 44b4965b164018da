#pragma once

#include "platform/ui/DeviceProfile.h"

// The rotation rules of every tab bar controller (the app shows none): it turns to
// any orientation it is asked about, and supports portrait on a phone and both
// landscapes on a tablet.
class TabBarControllerRotate {
public:
    TabBarControllerRotate() = delete;

    static bool shouldAutorotate();
    static int supportedInterfaceOrientations();
    static bool shouldAutorotateToInterfaceOrientation(ui::DeviceProfile::Orientation orientation);
};
