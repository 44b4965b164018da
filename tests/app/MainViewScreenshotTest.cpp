#include "MainViewFixture.h"

#include "app/MainViewBiz.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace {

using MainViewScreenshotTest = MainViewTest;

constexpr int kRow = 400;
const QColor kPaneColour(236, 240, 228);

bool isDark(const QColor& colour)
{
    return colour.lightness() < 80;
}

// A contents controller of one plain colour with a line of text, at the pane's rest.
ui::ViewController* openPane(MainViewController& screen)
{
    auto* pane = new ui::ViewController(&screen);
    pane->view()->setBackgroundColor(kPaneColour);
    auto* text = new ui::Label(QRectF(40, 60, 400, 30));
    text->setText(QStringLiteral("Example.txt"));
    pane->view()->addSubview(text);
    pane->view()->setFrame(QRectF(384, 20, 640, 748));
    screen.view()->addSubview(pane->view());
    MainViewBiz::bringShadowFront();
    return pane;
}

TEST_F(MainViewScreenshotTest, ThreeColumnsWithTheListAndAnEmptyPane)
{
    launch();
    const QImage picture = screenshot(QStringLiteral("tablet-main-empty-pane"));
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    const QImage background = ui::Image::named(QString::fromLatin1(MainViewController::defaultBackgroundName))
                                  .toImage(QSize(1024, 768));

    EXPECT_TRUE(isDark(picture.pixelColor(32, 700))) << "the menu column";
    EXPECT_EQ(picture.pixelColor(220, kRow), QColor(Qt::white)) << "the empty file list";
    EXPECT_LT(picture.pixelColor(385, kRow).lightness(), picture.pixelColor(395, kRow).lightness())
        << "the shadow right of the list";
    const QColor paneArea = picture.pixelColor(650, kRow);
    const QColor expected = background.pixelColor(650, kRow);
    EXPECT_NEAR(paneArea.red(), expected.red(), 3) << "the background picture where the pane would be";
    EXPECT_NEAR(paneArea.blue(), expected.blue(), 3);
    EXPECT_TRUE(isDark(picture.pixelColor(990, 740))) << "the right-hand menu";
}

TEST_F(MainViewScreenshotTest, ThreeColumnsWithAPaneOpen)
{
    openPane(launch());
    const QImage picture = screenshot(QStringLiteral("tablet-main-pane-open"));

    EXPECT_TRUE(isDark(picture.pixelColor(32, 700))) << "the menu column";
    EXPECT_EQ(picture.pixelColor(220, kRow), QColor(Qt::white)) << "the file list";
    EXPECT_EQ(picture.pixelColor(700, kRow), kPaneColour) << "the pane";
    EXPECT_EQ(picture.pixelColor(990, 740), kPaneColour) << "the pane covers the right-hand menu";
    EXPECT_LT(picture.pixelColor(385, kRow).lightness(), kPaneColour.lightness()) << "the shadow over the pane";
    EXPECT_EQ(picture.pixelColor(395, kRow), kPaneColour);
}

} // namespace
