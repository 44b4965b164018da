#pragma once

#include "platform/ui/DeviceProfile.h"

#include <QtGlobal>

#include <optional>

// What kind of device the app runs on, and a coarse class of its screen.
class DeviceResolutions {
public:
    enum Resolution : quint64 {
        PhoneUpTo480Pixels = 1,
        PhoneUpTo960Pixels = 2,
        PhoneAbove960Pixels = 3,
        TabletWithoutScale = 4,
        Tablet = 5,
    };

    DeviceResolutions() = delete;

    // YES unless the device says it is no phone.
    static bool isRunningOniPhone();
    static quint64 currentResolution();
    static bool isRunningOniPhone5();

    // The class of a screen: a device that may not tell its idiom, a screen that may
    // not tell its scale, and the screen's height in points.
    static quint64 resolutionOf(std::optional<ui::DeviceProfile::Idiom> idiom, std::optional<qreal> scale,
                                qreal boundsHeight);
};
