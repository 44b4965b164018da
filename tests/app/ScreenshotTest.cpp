#include "AppLaunchFixture.h"

#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

namespace {

// Grabs the launched app's window, keeps the picture under the build folder for a look,
// and answers it.
QImage screenshot(AppLaunchFixture& app, const QString& name)
{
    app.launch();
    ui::Window* window = app.delegate().window();
    const QImage picture = window->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/app");
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return picture;
}

TEST(Screenshot, APhoneShowsTheGreyBarOverAnEmptyList)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    const QImage picture = screenshot(app, QStringLiteral("phone"));
    ASSERT_EQ(picture.size(), QSize(375, 667));
    EXPECT_EQ(picture.pixelColor(200, 42), QColor(68, 68, 68)) << "the navigation bar";
    EXPECT_EQ(picture.pixelColor(200, 400), QColor(Qt::white)) << "the empty list";
}

TEST(Screenshot, ATabletShowsItsMainScreenInLandscape)
{
    AppLaunchFixture app(ui::DeviceProfile::tablet());
    const QImage picture = screenshot(app, QStringLiteral("tablet"));
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    EXPECT_NE(picture.pixelColor(512, 600), QColor(Qt::white));
}

} // namespace
