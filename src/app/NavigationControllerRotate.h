#pragma once

#include "platform/ui/DeviceProfile.h"

namespace ui {
class NavigationController;
}

// The rotation rules of every navigation controller: it turns, portrait on a phone and
// both landscapes on a tablet, presenting in its top controller's orientation.
// ui::NavigationController answers the same by itself.
class NavigationControllerRotate {
public:
    NavigationControllerRotate() = delete;

    static bool shouldAutorotate(const ui::NavigationController& navigationController);
    static int supportedInterfaceOrientations(const ui::NavigationController& navigationController);
    static ui::DeviceProfile::Orientation preferredInterfaceOrientationForPresentation(
        const ui::NavigationController& navigationController);
};
