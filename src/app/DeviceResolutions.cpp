/*
 * Reads the current device profile and sorts it into the Resolution classes. isRunningOniPhone
 * checks only the idiom, while currentResolution and isRunningOniPhone5 pass idiom, scale and
 * height to resolutionOf, which can also be called with values other than the device's own.
 */
#include "app/DeviceResolutions.h"

bool DeviceResolutions::isRunningOniPhone()
{
    return ui::DeviceProfile::current().idiom() == ui::DeviceProfile::Idiom::Phone;
}

quint64 DeviceResolutions::currentResolution()
{
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    return resolutionOf(device.idiom(), device.scale(), device.bounds().height());
}

bool DeviceResolutions::isRunningOniPhone5()
{
    return currentResolution() == PhoneAbove960Pixels;
}

quint64 DeviceResolutions::resolutionOf(std::optional<ui::DeviceProfile::Idiom> idiom, std::optional<qreal> scale,
                                        qreal boundsHeight)
{
    // A known idiom other than phone is a tablet, and a missing idiom counts as a phone. Phones
    // compare their pixel height, points times scale: 568 points at scale 2 is 1136,
    // PhoneAbove960Pixels, while 480 at 2 is exactly 960, PhoneUpTo960Pixels.
    if (idiom && *idiom != ui::DeviceProfile::Idiom::Phone)
        return scale ? Tablet : TabletWithoutScale;
    if (!scale)
        return PhoneUpTo480Pixels;
    const qreal pixels = boundsHeight * *scale;
    if (pixels <= 480)
        return PhoneUpTo480Pixels;
    if (pixels <= 960)
        return PhoneUpTo960Pixels;
    return PhoneAbove960Pixels;
}
