/*
 * Launches the app under a phone profile and under a tablet profile and grabs its window. Each
 * image is saved as a PNG in screenshots/app beside the executable for a look by eye, then
 * checked. The checks use single pixels and counts of light or dark pixels within fixed regions of
 * each layout.
 */
#include "AppLaunchFixture.h"

#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <functional>

namespace {

// Grabs the launched app's window, keeps the picture under the build folder for a look,
// and answers it.
QImage screenshot(AppLaunchFixture& app, const QString& name)
{
    // The helper launches, so each test only builds its fixture with a device profile.
    app.launch();
    ui::Window* window = app.delegate().window();
    const QImage picture = window->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/app");
    // mkpath creates any missing folders; whether the save succeeds is not checked, and the image
    // is returned either way.
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return picture;
}

TEST(Screenshot, APhoneShowsTheGreyBarOverAnEmptyList)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    const QImage picture = screenshot(app, QStringLiteral("phone"));
    // The grab is in points of the phone profile, 375 by 667.
    ASSERT_EQ(picture.size(), QSize(375, 667));
    // Row 42 lies within the navigation bar; row 400 lies within the list below it.
    EXPECT_EQ(picture.pixelColor(200, 42), QColor(68, 68, 68)) << "the navigation bar";
    EXPECT_EQ(picture.pixelColor(200, 400), QColor(Qt::white)) << "the empty list";
}

TEST(Screenshot, ATabletShowsItsMainScreenInLandscape)
{
    AppLaunchFixture app(ui::DeviceProfile::tablet());
    const QImage picture = screenshot(app, QStringLiteral("tablet"));
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    // Scans the rectangle inclusively, because QRect's right() and bottom() are the last pixels,
    // and adds one for each pixel the predicate accepts.
    const auto count = [&picture](const QRect& area, const std::function<bool(const QColor&)>& wanted) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                found += wanted(picture.pixelColor(x, y));
        }
        return found;
    };
    // QColor::lightness runs from 0 to 255, so light and dark leave a wide middle band that counts
    // as neither.
    const auto light = [](const QColor& c) { return c.lightness() > 200; };
    const auto dark = [](const QColor& c) { return c.lightness() < 80; };
    // The four regions run from x 0 to 63, 64 to 383, 384 to 927 and 928 to 1023; all but the apps
    // column start at y 64, and all end at the bottom row 767.
    const QRect menu(0, 64, 64, 704);
    const QRect list(64, 64, 320, 704);
    const QRect background(384, 64, 544, 704);
    const QRect apps(928, 20, 96, 748);
    // More than 80 percent of the menu's 64 × 704 = 45056 pixels, that is over 36044, must be
    // dark.
    EXPECT_GT(count(menu, dark), menu.width() * menu.height() * 8 / 10) << "the dark menu column";
    EXPECT_GT(count(menu, light), 200) << "with its icons";
    EXPECT_EQ(picture.pixelColor(224, 42), QColor(68, 68, 68)) << "the list's grey bar";
    // Two columns are trimmed from each side, so pixels at the column edges do not count against
    // the list.
    EXPECT_EQ(count(list.adjusted(2, 0, -2, 0), [](const QColor& c) { return c != QColor(Qt::white); }), 0)
        << "the empty list";
    EXPECT_EQ(count(background, [](const QColor& c) { return c == QColor(Qt::white); }), 0)
        << "the background picture where the pane would be";
    QSet<QRgb> shades;
    // Samples every 17th column of row 500 from x 384 to 911, 32 samples, and needs more than 10
    // distinct colours.
    for (int x = background.left(); x < background.right(); x += 17)
        shades.insert(picture.pixel(x, 500));
    EXPECT_GT(shades.size(), 10) << "a picture, not a plain fill";
    EXPECT_GT(count(apps, light), 1500) << "the maker's apps with their names";
}

} // namespace
