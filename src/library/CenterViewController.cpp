/*
 * Takes the allowed orientations from the current device profile.
 */
#include "library/CenterViewController.h"

#include "platform/ui/DeviceProfile.h"

int CenterViewController::supportedInterfaceOrientations() const
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}
