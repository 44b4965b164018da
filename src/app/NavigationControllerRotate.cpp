/*
 * Static rotation answers for a navigation controller: turning is always allowed, the supported
 * mask comes from the current device profile, and presentation follows the top controller.
 */
#include "app/NavigationControllerRotate.h"

#include "platform/ui/NavigationController.h"

bool NavigationControllerRotate::shouldAutorotate(const ui::NavigationController&)
{
    return true;
}

int NavigationControllerRotate::supportedInterfaceOrientations(const ui::NavigationController&)
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}

ui::DeviceProfile::Orientation NavigationControllerRotate::preferredInterfaceOrientationForPresentation(
    const ui::NavigationController& navigationController)
{
    const ui::ViewController* top = navigationController.topViewController();
    // With no top controller, presentation uses the device's current orientation instead.
    return top ? top->preferredInterfaceOrientationForPresentation()
               : ui::DeviceProfile::current().orientation();
}
