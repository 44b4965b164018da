#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

// What the app runs on: the device's idiom, its main screen (bounds in points, scale)
// and its system version. The window stands for the screen: one point is one pixel of
// the window. There is one current profile, the phone unless set otherwise.
class DeviceProfile {
public:
    enum class Idiom { Phone, Pad };

    // The platform's orientation numbers; a mask has bit (1 << orientation) set.
    enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };
    static constexpr int portraitMask = 2;
    static constexpr int landscapeMask = 24;
    static constexpr int allOrientationsMask = 30;
    static int maskOf(Orientation orientation) { return 1 << int(orientation); }

    static DeviceProfile phone();   // 375 x 667 points at scale 2, portrait
    static DeviceProfile tablet();  // 1024 x 768 points at scale 2, landscape

    // "phone" or "tablet"; nothing for any other name.
    static std::optional<DeviceProfile> named(const QString& name);

    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);

    Idiom idiom() const { return idiom_; }
    bool isPhone() const { return idiom_ == Idiom::Phone; }
    QString name() const;
    QRectF bounds() const { return bounds_; }  // the main screen, origin (0, 0)
    qreal scale() const { return scale_; }
    QString systemVersion() const { return systemVersion_; }
    Orientation orientation() const { return orientation_; }
    // The orientations the screen can take: portrait on a phone, both landscapes on a tablet.
    int supportedOrientationsMask() const;

private:
    DeviceProfile(Idiom idiom, QSizeF size, qreal scale, Orientation orientation);

    Idiom idiom_;
    QRectF bounds_;
    qreal scale_;
    QString systemVersion_;
    Orientation orientation_;
};

} // namespace ui
