/*
 * Static rotation answers for tab bar controllers: turning is always allowed, every orientation is
 * accepted, and the supported mask comes from the current device profile.
 */
#include "app/TabBarControllerRotate.h"

bool TabBarControllerRotate::shouldAutorotate()
{
    return true;
}

int TabBarControllerRotate::supportedInterfaceOrientations()
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}

bool TabBarControllerRotate::shouldAutorotateToInterfaceOrientation(ui::DeviceProfile::Orientation)
{
    return true;
}
