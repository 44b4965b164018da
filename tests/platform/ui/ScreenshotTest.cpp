/*
 * Builds a navigation screen for the phone profile and then the tablet profile, grabs the window
 * as an image and saves it as a PNG under a screenshots folder beside the executable. The test
 * then checks chosen pixels: the bar's grey, the band behind the status bar, white content, and
 * white title and button text within the bar. grabScreen changes two globals, the current profile
 * and the global bar appearance. Before returning, it sets them to the phone profile and the plain
 * opaque appearance, not to whatever was current before.
 */
#include "UiTestSupport.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace {

const QColor barGrey(68, 68, 68);

// A list-like screen under a grey navigation bar with a white title and a button.
QImage grabScreen(const ui::DeviceProfile& profile, const QString& fileName)
{
    // The profile is set before the window is built, so the grabbed image takes the profile's
    // size, as the test asserts.
    ui::DeviceProfile::setCurrent(profile);
    // An opaque background keeps the bar exactly barGrey, so pixels can be compared for exact
    // equality.
    ui::NavigationBarAppearance appearance = ui::NavigationBarAppearance::opaqueBackground();
    appearance.setBackgroundColor(barGrey);
    appearance.setTitleColor(Qt::white);
    ui::NavigationBarAppearance::setGlobal(appearance);

    ui::Window window;
    window.statusBar()->setStyle(ui::StatusBar::Style::LightContent);
    auto* list = new ui::ViewController;
    auto* title = new ui::Label(QRectF(0, 0, 100, 30));
    title->setFont(*ui::FontRegistry::fontWithName(QStringLiteral("Helvetica-Bold"), 18));
    title->setTextColor(Qt::white);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText(QStringLiteral("Quilmet Pro"));
    list->navigationItem()->setTitleView(title);
    // The Edit button is only drawn, never pressed. Its white text is what the right-hand pixel
    // check looks for.
    list->navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(QStringLiteral("Edit"), nullptr, {}));
    auto* navigation = new ui::NavigationController(list);
    // The tint is white so that the Edit button shows as white pixels in the test.
    navigation->navigationBar()->setTintColor(Qt::white);
    window.setRootViewController(navigation);
    auto* row = new ui::Label(QRectF(20, 10, 300, 30));
    row->setText(QStringLiteral("Example.txt"));
    list->view()->addSubview(row);
    window.makeKeyAndVisible();

    const QImage picture = window.grab().toImage();
    // The image is saved in a screenshots folder beside the executable. mkpath also succeeds when
    // the folder already exists.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(fileName));
    ui::NavigationBarAppearance::setGlobal(ui::NavigationBarAppearance::opaqueBackground());
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    return picture;
}

// Scans every pixel of the area, including its right and bottom edges (QRect::right() is left plus
// width minus one). It returns true at the first pixel whose lightness, on Qt's 0 to 255 scale, is
// above 230, so anti-aliased text is found by its brightest pixels.
bool hasWhiteIn(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixelColor(x, y).lightness() > 230)
                return true;
        }
    }
    return false;
}

TEST(Screenshot, PhoneAndTabletScreensWithANavigationBar)
{
    for (const auto& [profile, name] : {std::pair{ui::DeviceProfile::phone(), "phone.png"},
                                        std::pair{ui::DeviceProfile::tablet(), "tablet.png"}}) {
        const QImage picture = grabScreen(profile, QString::fromLatin1(name));
        const int width = int(profile.bounds().width());
        ASSERT_EQ(picture.size(), profile.bounds().size().toSize());
        // At x = width / 4 the checks stay clear of the centred title and the right-hand button. y
        // 30 falls in the bar, y 3 in the band behind the status bar, and y 300 in the content.
        EXPECT_EQ(picture.pixelColor(width / 4, 30), barGrey) << name << ": the bar";
        EXPECT_EQ(picture.pixelColor(width / 4, 3), barGrey) << name << ": the band behind the status bar";
        EXPECT_EQ(picture.pixelColor(width / 4, 300), QColor(Qt::white)) << name << ": the content";
        // The title is looked for in an 80 by 24 box centred horizontally at y 30. Edit is looked
        // for in a 42-point strip ending 8 points from the right edge.
        EXPECT_TRUE(hasWhiteIn(picture, QRect(width / 2 - 40, 30, 80, 24))) << name << ": the title";
        EXPECT_TRUE(hasWhiteIn(picture, QRect(width - 50, 30, 42, 24))) << name << ": the Edit button";
    }
}

} // namespace
