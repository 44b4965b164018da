/*
 * Builds the app's bottom tool bar as a view filled with the bar picture, and gives the fixed
 * frame that screens place it at; both public frame helpers return that same frame, whatever the
 * device or argument.
 */
#include "kit/ORVAToolBar.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenGeometry.h"

using Geometry = ui::ScreenGeometry;

namespace {

constexpr qreal barWidth = 320;

// A phone screen taller than 960 pixels in portrait.
bool isTallPhone(const ui::DeviceProfile& device)
{
    // Bounds are in points, so the scale turns them into pixels: 568 points at scale 2 is 1136,
    // over 960, so the bar's top is 455.
    return device.isPhone() && device.bounds().height() * device.scale() > 960;
}

} // namespace

ORVAToolBar::ORVAToolBar(const QRectF& frame) : View(frame)
{
    auto* background = new ui::ImageView(QRectF(0, 0, frame.width(), frame.height()));
    background->setImage(ui::Image::named(QStringLiteral("ios7_main_tab_bar")));
    imageViewBG_ = background;
    addSubview(background);
}

QRectF ORVAToolBar::oldLayoutFrame()
{
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    qreal top = 0;
    if (device.isPhone())
        top = isTallPhone(device) ? 455 : 367;
    else
        top = device.bounds().height() - Geometry::statusBarHeight - Geometry::navigationBarHeight
              - Geometry::toolBarHeight;
    // Only the top varies; the width is 320 on every device, a tablet included.
    const QRectF frame(0, top, barWidth, Geometry::toolBarHeight);
    NSLOG(ns::StringFormat::with(QStringLiteral("Toolbar frame: (%f,%f,%f,%f)"), frame.x(), frame.y(), frame.width(),
                                 frame.height()));
    return frame;
}

QRectF ORVAToolBar::newFrameForiPhone()
{
    return oldLayoutFrame();
}

QRectF ORVAToolBar::newFrameForiPad_Center(bool)
{
    return oldLayoutFrame();
}
