/*
 * Limits a navigation controller's turning by device kind: a phone accepts either portrait, and
 * anything else accepts only the two landscapes.
 */
#include "app/NavigationControllerSetting.h"

bool NavigationControllerSetting::shouldAutorotateToInterfaceOrientation(
    ui::DeviceProfile::Orientation orientation) const
{
    using Orientation = ui::DeviceProfile::Orientation;
    if (ui::DeviceProfile::current().isPhone())
        return orientation == Orientation::Portrait || orientation == Orientation::PortraitUpsideDown;
    return orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight;
}
