/*
 * Renders the launched main screen over a small real library and checks sampled pixels of the
 * window grab: a dark menu column, a light file list, a shadow step at the list's right edge, and
 * at the right either the background picture or an opened pane. launchWithLibrary installs the
 * real list hooks before launch, then waits for the scheduler, the thread pool and the main
 * thread, so that background loading has finished before the grab.
 */
#include "MainViewFixture.h"
#include "TestFiles.h"

#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/hooks/AppHooks.h"
#include "library/ListViewControllerHooks.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QThreadPool>

namespace {

// The main screen as start-up shows it, with the real file list over a small library.
class MainViewScreenshotTest : public MainViewTest {
protected:
    MainViewController& launchWithLibrary()
    {
        const QString root = FileManage::getRootQuilFilePath();
        TestFiles::makeFolder(root + QStringLiteral("/Drafts"));
        TestFiles::writeFile(root + QStringLiteral("/Example.txt"), "A first line.\n");
        TestFiles::writeFile(root + QStringLiteral("/notes.md"), "# Notes\n");
        ListViewControllerHooks::install();
        MainViewController& screen = launch();
        ns::Scheduler::advance(5);
        QThreadPool::globalInstance()->waitForDone();
        ns::MainThread::drain();
        return screen;
    }
};

// Pixels across the columns are sampled on this row, y = 400.
constexpr int kRow = 400;
const QColor kPaneColour(236, 240, 228);

// lightness runs from 0 to 255, so below 80 counts as dark.
bool isDark(const QColor& colour)
{
    return colour.lightness() < 80;
}

bool isLight(const QColor& colour)
{
    return colour.lightness() > 230;
}

// A contents controller of one plain colour with a line of text under its bar, shown
// in the pane as the viewer shows a file.
ui::ViewController* openPane()
{
    auto* contents = new ui::ViewController;
    contents->setTitle(QStringLiteral("Example.txt"));
    contents->view()->setBackgroundColor(kPaneColour);
    auto* text = new ui::Label(QRectF(20, 60, 400, 30));
    text->setText(QStringLiteral("A first line."));
    contents->view()->addSubview(text);
    ui::ViewController* pane = AppDelegateBiz::initNavigationControllerWithRootViewControler(contents);
    AppHooks::mainScreen().showContentsView(pane);
    ns::Scheduler::advance(5);
    return pane;
}

TEST_F(MainViewScreenshotTest, ThreeColumnsWithTheListAndAnEmptyPane)
{
    launchWithLibrary();
    const QImage picture = screenshot(QStringLiteral("tablet-main-empty-pane"));
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    const QImage background = ui::Image::named(QString::fromLatin1(MainViewController::defaultBackgroundName))
                                  .toImage(QSize(1024, 768));

    // x = 32 falls inside the menu column (0 to 64), and x = 220 inside the centre list (64 to
    // 384).
    EXPECT_TRUE(isDark(picture.pixelColor(32, 700))) << "the menu column";
    EXPECT_TRUE(isLight(picture.pixelColor(220, 600))) << "the file list below its rows";
    // x = 385 lies in the right shadow (384 to 392) and x = 395 just past it, so the shadow must
    // be darker than its neighbour.
    EXPECT_LT(picture.pixelColor(385, kRow).lightness(), picture.pixelColor(395, kRow).lightness())
        << "the shadow right of the list";
    // x = 650 lies where the pane would be. The default background, scaled to 1024 x 768, must
    // show there within 3 on red and blue.
    const QColor paneArea = picture.pixelColor(650, kRow);
    const QColor expected = background.pixelColor(650, kRow);
    EXPECT_NEAR(paneArea.red(), expected.red(), 3) << "the background picture where the pane would be";
    EXPECT_NEAR(paneArea.blue(), expected.blue(), 3);
    // x = 990 falls inside the right-hand menu (928 to 1024).
    EXPECT_TRUE(isDark(picture.pixelColor(990, 740))) << "the right-hand menu";
}

TEST_F(MainViewScreenshotTest, ThreeColumnsWithAPaneOpen)
{
    launchWithLibrary();
    ui::ViewController* pane = openPane();
    // The pane starts at the list's right edge, 384, and its 640 width reaches 1024, so it covers
    // the right-hand menu.
    EXPECT_EQ(pane->view()->frame(), QRectF(384, 20, 640, 748));
    const QImage picture = screenshot(QStringLiteral("tablet-main-pane-open"));

    EXPECT_TRUE(isDark(picture.pixelColor(32, 700))) << "the menu column";
    EXPECT_TRUE(isLight(picture.pixelColor(220, 600))) << "the file list below its rows";
    EXPECT_EQ(picture.pixelColor(700, kRow), kPaneColour) << "the pane";
    EXPECT_EQ(picture.pixelColor(990, 740), kPaneColour) << "the pane covers the right-hand menu";
    // The right shadow, at 384 to 392, lies over the pane's left edge, so x = 385 is darker than
    // the pane colour while x = 395 shows the pane colour exactly.
    EXPECT_LT(picture.pixelColor(385, kRow).lightness(), kPaneColour.lightness()) << "the shadow over the pane";
    EXPECT_EQ(picture.pixelColor(395, kRow), kPaneColour);
}

} // namespace
