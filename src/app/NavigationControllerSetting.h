#pragma once

#include "platform/ui/NavigationController.h"

// A navigation controller that turns to portrait (either way up) on a phone and to
// both landscapes on a tablet. It turns, and supports the device's orientations, as
// every navigation controller does.
class NavigationControllerSetting : public ui::NavigationController {
    Q_OBJECT
public:
    using ui::NavigationController::NavigationController;

    bool shouldAutorotateToInterfaceOrientation(ui::DeviceProfile::Orientation orientation) const;
};
