/*
 * Builds the two fixed device profiles and keeps the current one in a function-local static that
 * starts as the phone. setCurrent() copies a profile over it, so references from current() see the
 * change.
 */
#include "platform/ui/DeviceProfile.h"

namespace ui {

namespace {

DeviceProfile& storedCurrent()
{
    static DeviceProfile profile = DeviceProfile::phone();
    return profile;
}

} // namespace

// Bounds always start at (0, 0), and every profile gets the same system version text.
DeviceProfile::DeviceProfile(Idiom idiom, QSizeF size, qreal scale, Orientation orientation)
    : idiom_(idiom), bounds_(QPointF(0, 0), size), scale_(scale), systemVersion_(QStringLiteral("15.6")),
      orientation_(orientation)
{
}

DeviceProfile DeviceProfile::phone()
{
    return DeviceProfile(Idiom::Phone, QSizeF(375, 667), 2, Orientation::Portrait);
}

DeviceProfile DeviceProfile::tablet()
{
    return DeviceProfile(Idiom::Pad, QSizeF(1024, 768), 2, Orientation::LandscapeRight);
}

std::optional<DeviceProfile> DeviceProfile::named(const QString& name)
{
    if (name == QLatin1String("phone"))
        return phone();
    if (name == QLatin1String("tablet"))
        return tablet();
    return std::nullopt;
}

const DeviceProfile& DeviceProfile::current()
{
    return storedCurrent();
}

void DeviceProfile::setCurrent(const DeviceProfile& profile)
{
    storedCurrent() = profile;
}

QString DeviceProfile::name() const
{
    return isPhone() ? QStringLiteral("phone") : QStringLiteral("tablet");
}

int DeviceProfile::supportedOrientationsMask() const
{
    // The masks follow maskOf(): portrait is 1 << 1 = 2, and the two landscapes are 1 << 3 | 1 <<
    // 4 = 24.
    return isPhone() ? portraitMask : landscapeMask;
}

} // namespace ui
