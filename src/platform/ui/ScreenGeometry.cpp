/*
 * Answers the layout questions from the current device profile.
 */
#include "platform/ui/ScreenGeometry.h"

#include "platform/ui/DeviceProfile.h"

namespace ui {

bool ScreenGeometry::isPhone()
{
    return DeviceProfile::current().isPhone();
}

bool ScreenGeometry::isLandscape(qint64 interfaceOrientation)
{
    // Compares with the profile's own landscape values; any other number, unknown ones included,
    // is not landscape.
    return interfaceOrientation == qint64(DeviceProfile::Orientation::LandscapeLeft)
        || interfaceOrientation == qint64(DeviceProfile::Orientation::LandscapeRight);
}

} // namespace ui
