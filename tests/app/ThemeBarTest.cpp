/*
 * Drives the tablet app through its theme bar end to end. A fixture launches the app, taps views
 * at their centres in window coordinates, and lets queued main-thread and scheduled work run after
 * each step. Pictures come either from the document picker's test answer or are seeded straight
 * into Caches with their names list. The tests then check the bar's layout by frames and tags, the
 * stored files, the shown background and what survives a second launch. Caches and the picker
 * answers are reset before and after each test, and each fixture sets the picture reduction rule.
 */
#include "AppLaunchFixture.h"
#include "TestFiles.h"

#include "app/MainViewController.h"
#include "app/ViewForRightMenu.h"
#include "kit/ORVAThemeBarView.h"
#include "viewer/FileContentsViewerHooks.h"
#include "viewer/ORVAImage.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DocumentPickerViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

using TestFiles::jpegOf;

QColor centreOf(const ui::Image& image)
{
    const QImage pixels = image.toImage(QSize(32, 24));
    return pixels.pixelColor(16, 12);
}

QString cachesFile(const char* name)
{
    return ORVAThemeBarView::cachesFilePath(QString::fromLatin1(name));
}

// The tablet app on its real main screen and the real bar; the Caches folder starts
// empty, and start() can run the app a second time on the same home.
class ThemeBarTest : public ::testing::Test {
protected:
    // The pictures are reduced by the image layer's rule, as the viewer registers it at start-up.
    ThemeBarTest()
    {
        // Caches is emptied before any launch, so no list or picture from an earlier test is
        // loaded.
        resetCaches();
        ORVAThemeBarView::setPictureReduction({&ORVAImage::reduceImageWithUIImage, &ORVAImage::reduceImageFilePath});
    }
    ~ThemeBarTest() override
    {
        // The app goes first, so it is gone before the files it may still use are removed.
        // Clearing the reduction keeps it from reaching the next test.
        app_.reset();
        resetCaches();
        ORVAThemeBarView::setPictureReduction({});
    }

    static void resetCaches()
    {
        ui::DocumentPickerViewController::clearTestAnswers();
        TestFiles::emptyFolder(ns::Container::cachesPath());
    }

    static void settle()
    {
        // Draining again after advancing the scheduler runs the main-thread work that the timers
        // posted.
        ns::MainThread::drain();
        ns::Scheduler::advance(2);
        ns::MainThread::drain();
    }

    MainViewController& start()
    {
        app_.reset();
        // Any earlier app is dropped before a new one launches on the same home, which is how a
        // restart is tested.
        app_ = std::make_unique<AppLaunchFixture>(ui::DeviceProfile::tablet());
        app_->launch();
        settle();
        return mainScreen();
    }

    MainViewController& mainScreen()
    {
        return *qobject_cast<MainViewController*>(app_->delegate().mainViewController());
    }

    void tap(ui::View* view)
    {
        ASSERT_NE(view, nullptr);
        // The bounds are converted to window coordinates, the space the click is sent in, so the
        // click lands on the view's centre.
        const QPointF centre = view->convertRectToView(view->bounds(), nullptr).center();
        QTest::mouseClick(app_->delegate().window()->windowHandle(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }

    ORVAThemeBarView& openBar()
    {
        tap(mainScreen().viewForRightMenu()->themeButton());
        // The bar returned is the shared instance, not a view looked up under the main screen.
        return *ORVAThemeBarView::shareThemesView();
    }

    QString pictureFile(const QString& name, const QByteArray& data)
    {
        const QString path = pictures_.filePath(name);
        QFile file(path);
        // A failed open is reported but the path is still returned, since an ASSERT cannot return
        // from a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    void pick(ORVAThemeBarView& bar, const QString& path)
    {
        // With an answer set, the picker returns this path at once. resetCaches clears it, which
        // is why the dialog test sees the real dialog.
        ui::DocumentPickerViewController::setTestAnswer(path);
        ASSERT_NE(bar.addButton(), nullptr);
        // The add button can lie past the strip's visible width, for example at 20 + 170 * 7 =
        // 1210 with seven thumbnails on a 1024-wide screen, so it is scrolled into view before the
        // tap.
        bar.scrollView()->scrollRectToVisible(bar.addButton()->frame(), false);
        tap(bar.addButton());
    }

    // User pictures already in Caches, as an earlier run left them.
    static void seedUserPictures(const QStringList& names)
    {
        // Each picture is written atomically as a 64 x 48 green JPEG, then the names list is
        // written as a property list of strings.
        for (const QString& name : names)
            ASSERT_TRUE(ns::AtomicFile::write(ORVAThemeBarView::cachesFilePath(name), jpegOf(QSize(64, 48), Qt::green)));
        ASSERT_TRUE(ns::AtomicFile::write(cachesFile(ORVAThemeBarView::imageNamesFileName),
                                          ns::PropertyList::writeStrings(names)));
    }

    QImage screenshot(const QString& name)
    {
        const QImage picture = app_->delegate().window()->grab().toImage();
        // Screenshots go beside the test binary, under screenshots/app, named after the step.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/app");
        QDir().mkpath(folder);
        picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        return picture;
    }

    std::unique_ptr<AppLaunchFixture> app_;
    // Picked pictures live in a temporary folder under the container's home, outside Caches, and
    // are removed with the fixture.
    QTemporaryDir pictures_{ns::Container::home() + QStringLiteral("/picked-XXXXXX")};
};

TEST_F(ThemeBarTest, TheRightHandMenuOpensTheBarWithTheBuiltInPicturesAndTheAddButton)
{
    MainViewController& screen = start();
    ORVAThemeBarView& bar = openBar();
    EXPECT_EQ(bar.superview(), screen.view());
    EXPECT_TRUE(bar.isShowing());
    // The bar covers the whole 1024 x 768 screen, and its visible strip is 140 high from y 500.
    EXPECT_EQ(bar.frame(), QRectF(0, 0, 1024, 768));
    EXPECT_EQ(bar.barBackground()->frame(), QRectF(0, 500, 1024, 140));
    EXPECT_EQ(bar.imagesArr(), QStringList({QStringLiteral("ios7_pad_background"), QStringLiteral("fff"),
                                            QStringLiteral("hhhh")}));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(bar.scrollView()->viewWithTag(ORVAThemeBarView::builtInTag * (i + 1)), nullptr) << i;
    EXPECT_EQ(bar.scrollView()->viewWithTag(ORVAThemeBarView::userPictureTag), nullptr);
    ASSERT_NE(bar.addButton(), nullptr);
    // The add button follows the three built-in thumbnails: 20 + 170 * 3 = 530.
    EXPECT_EQ(bar.addButton()->frame(), QRectF(530, 10, 160, 120));
}

// The add button's dialog asks for a picture, by its title and by its filter's name.
TEST_F(ThemeBarTest, TheAddButtonsDialogChoosesAPicture)
{
    start();
    ORVAThemeBarView& bar = openBar();
    ASSERT_NE(bar.addButton(), nullptr);
    bar.scrollView()->scrollRectToVisible(bar.addButton()->frame(), false);
    tap(bar.addButton());
    QFileDialog* dialog = nullptr;
    // The last visible file dialog among the top-level widgets is taken as the one the add button
    // opened.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<QFileDialog*>(widget); found && found->isVisible())
            dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a Picture"));
    ASSERT_FALSE(dialog->nameFilters().isEmpty());
    EXPECT_TRUE(dialog->nameFilters().first().startsWith(QStringLiteral("Pictures (*."))) << dialog->nameFilters().first().toStdString();
    EXPECT_TRUE(dialog->nameFilters().first().contains(QStringLiteral("*.png")));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString()) << "the folder is where the dialog opens, not a name typed for the user";
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The dialog opens in the Pictures location when that folder exists, and otherwise in the home
    // folder.
    EXPECT_EQ(dialog->directory().absolutePath(),
              QFileInfo(pictures).isDir() ? QDir(pictures).absolutePath() : QDir::home().absolutePath());
    // Rejecting and settling closes the dialog, so no modal window outlives the test.
    dialog->reject();
    settle();
}

TEST_F(ThemeBarTest, ABuiltInPictureBecomesTheBackgroundAndATapBesideTheStripHidesTheBar)
{
    MainViewController& screen = start();
    ORVAThemeBarView& bar = openBar();
    // Tag builtInTag * 3 is the third built-in thumbnail, which is hhhh in imagesArr.
    tap(bar.scrollView()->viewWithTag(ORVAThemeBarView::builtInTag * 3));
    EXPECT_EQ(bar.selectedImageName(), QStringLiteral("hhhh"));
    EXPECT_TRUE(QFile::exists(cachesFile(ORVAThemeBarView::currentThemePictureFileName)));
    const QColor shown = centreOf(screen.imageViewBackground()->image());
    const QColor own = centreOf(ui::Image::named(QStringLiteral("hhhh")));
    // Only red and blue are compared, each within 8 of the named image's centre pixel at 32 x 24.
    EXPECT_NEAR(shown.red(), own.red(), 8);
    EXPECT_NEAR(shown.blue(), own.blue(), 8);
    EXPECT_TRUE(bar.isShowing()) << "a thumbnail leaves the bar open";

    // Point (512, 200) lies above the strip, which starts at y 500, so the tap misses every
    // thumbnail.
    const QPointF aboveTheStrip(512, 200);
    QTest::mouseClick(app_->delegate().window()->windowHandle(), Qt::LeftButton, {}, aboveTheStrip.toPoint());
    settle();
    EXPECT_FALSE(bar.isShowing());
    EXPECT_EQ(bar.alpha(), 0);
    // Once hidden, the bar is fully transparent and moved down to y 768, just below the screen.
    EXPECT_EQ(bar.frame(), QRectF(0, 768, 1024, 768));
}

TEST_F(ThemeBarTest, APickedPhotoIsStoredReducedShownAndKeptAfterARestart)
{
    start();
    ORVAThemeBarView& bar = openBar();
    // Just past the largest side, at a camera's 4:3: the fitted size is exact.
    pick(bar, pictureFile(QStringLiteral("camera.jpg"), jpegOf(QSize(2100, 1575), QColor(220, 40, 40))));

    const QStringList names = ORVAThemeBarView::userImageNames();
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(bar.selectedImageName(), names.first());
    const ui::Image stored = ui::Image::fromFile(ORVAThemeBarView::cachesFilePath(names.first()));
    // Worked number: 2100 x 1575 scaled by 2048 / 2100 gives 2048 x 1536 exactly, since 1575 *
    // 2048 / 2100 = 1536.
    EXPECT_EQ(stored.size(), QSizeF(2048, 1536)) << "fitted into 2048 x 2048, not the original";
    EXPECT_NE(bar.scrollView()->viewWithTag(ORVAThemeBarView::userPictureTag), nullptr);
    EXPECT_NE(bar.scrollView()->viewWithTag(ORVAThemeBarView::deleteTag), nullptr);
    ASSERT_NE(bar.addButton(), nullptr);
    // One user picture after three built-ins puts the add button in slot 4: 20 + 170 * 4 = 710.
    EXPECT_EQ(bar.addButton()->frame().x(), 20 + 170 * 4);
    EXPECT_GT(centreOf(mainScreen().imageViewBackground()->image()).red(), 180);
    screenshot(QStringLiteral("theme-bar-with-a-user-picture"));

    // A second launch on the same home must reload the stored picture as the background, still red
    // rather than green.
    MainViewController& again = start();
    EXPECT_GT(centreOf(again.imageViewBackground()->image()).red(), 180);
    EXPECT_LT(centreOf(again.imageViewBackground()->image()).green(), 80);
    ORVAThemeBarView& reopened = openBar();
    EXPECT_NE(reopened.scrollView()->viewWithTag(ORVAThemeBarView::userPictureTag), nullptr);
    reopened.hide();
    settle();
    screenshot(QStringLiteral("main-screen-with-a-user-picture"));
}

// A large picture is fitted into 2048 x 2048, any other only re-encoded, at its own
// size; the viewer registers that rule at start-up.
TEST_F(ThemeBarTest, APickedPhotoIsReducedByTheImageLayersRule)
{
    // The fixture's reduction is cleared, so only what FileContentsViewerHooks::install registers
    // can reduce the pictures.
    ORVAThemeBarView::setPictureReduction({});
    FileContentsViewerHooks::install();
    start();
    ORVAThemeBarView& bar = openBar();
    // Reads the size of the last name in the list, the newest picture, or gives an empty size when
    // none is stored.
    const auto lastStoredSize = [] {
        const QStringList names = ORVAThemeBarView::userImageNames();
        return names.isEmpty() ? QSizeF() : ui::Image::fromFile(ORVAThemeBarView::cachesFilePath(names.last())).size();
    };
    pick(bar, pictureFile(QStringLiteral("portrait.jpg"), jpegOf(QSize(1500, 2000), QColor(40, 40, 220))));
    EXPECT_EQ(lastStoredSize(), QSizeF(1500, 2000)) << "not large: kept at its size, not fitted to the screen";
    pick(bar, pictureFile(QStringLiteral("wide.jpg"), jpegOf(QSize(2560, 512), QColor(40, 220, 40))));
    // 2560 x 512 scaled by 2048 / 2560 gives 2048 x 409.6, stored as 409.
    EXPECT_EQ(lastStoredSize(), QSizeF(2048, 409));
    ORVAThemeBarView::setPictureReduction({});
}

TEST_F(ThemeBarTest, GoingToTheBackgroundHidesTheBar)
{
    start();
    ORVAThemeBarView& bar = openBar();
    ASSERT_TRUE(bar.isShowing());
    // Entering the background must hide the bar the same way a tap beside the strip does.
    app_->application().enterBackground();
    settle();
    EXPECT_FALSE(bar.isShowing());
    EXPECT_EQ(bar.alpha(), 0);
    EXPECT_EQ(bar.frame(), QRectF(0, 768, 1024, 768));
}

TEST_F(ThemeBarTest, AtMostFiveUserPicturesAndDeletingOneBringsTheAddButtonBack)
{
    const QStringList earlier = {QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("2026-01-02 10:00:00"),
                                 QStringLiteral("2026-01-03 10:00:00"), QStringLiteral("2026-01-04 10:00:00")};
    seedUserPictures(earlier);
    start();
    ORVAThemeBarView& bar = openBar();
    // Four seeded pictures and three built-ins put the add button at 20 + 170 * 7.
    EXPECT_EQ(bar.addButton()->frame().x(), 20 + 170 * 7);
    pick(bar, pictureFile(QStringLiteral("fifth.png"), jpegOf(QSize(300, 200), Qt::blue)));

    EXPECT_EQ(ORVAThemeBarView::userImageNames().size(), 5);
    EXPECT_EQ(bar.addButton(), nullptr);
    EXPECT_NE(bar.scrollView()->viewWithTag(ORVAThemeBarView::userPictureTag * 5), nullptr);
    // Eight thumbnails of 170 each, with 190 more after them, make the content width once no add
    // button is shown.
    EXPECT_EQ(bar.scrollView()->contentSize().width(), 170 * 8 + 190);
    EXPECT_GT(bar.scrollView()->contentOffset().x(), 0) << "scrolled to the last picture";

    // The first delete button found removes the first listed picture, from the names list and from
    // Caches.
    tap(bar.scrollView()->viewWithTag(ORVAThemeBarView::deleteTag));
    EXPECT_EQ(ORVAThemeBarView::userImageNames().size(), 4);
    EXPECT_FALSE(ORVAThemeBarView::userImageNames().contains(earlier.first()));
    EXPECT_FALSE(QFile::exists(ORVAThemeBarView::cachesFilePath(earlier.first())));
    ASSERT_NE(bar.addButton(), nullptr);
    EXPECT_TRUE(QFile::exists(cachesFile(ORVAThemeBarView::currentThemePictureFileName)))
        << "the background stays as it was";
}

TEST_F(ThemeBarTest, NamesThatReachOutsideCachesAreIgnored)
{
    const QString outside = ns::Container::home() + QStringLiteral("/keep.jpg");
    ASSERT_TRUE(ns::AtomicFile::write(outside, jpegOf(QSize(20, 20), Qt::red)));
    seedUserPictures({QStringLiteral("2026-01-01 10:00:00")});
    // Every listed name except the plain one climbs out of Caches, is absolute, names a subfolder
    // or contains two dots, and must be dropped when the list is read.
    const QStringList listed = {QStringLiteral("../../keep.jpg"), QStringLiteral("2026-01-01 10:00:00"),
                                QStringLiteral(".."), QStringLiteral("sub/picture"), QStringLiteral("/etc/hosts"),
                                QStringLiteral("a..b")};
    ASSERT_TRUE(ns::AtomicFile::write(cachesFile(ORVAThemeBarView::imageNamesFileName),
                                      ns::PropertyList::writeStrings(listed)));

    EXPECT_EQ(ORVAThemeBarView::userImageNames(), QStringList({QStringLiteral("2026-01-01 10:00:00")}));
    start();
    ORVAThemeBarView& bar = openBar();
    // Only one user thumbnail is built, for the one surviving name.
    EXPECT_NE(bar.scrollView()->viewWithTag(ORVAThemeBarView::userPictureTag), nullptr);
    EXPECT_EQ(bar.scrollView()->viewWithTag(ORVAThemeBarView::userPictureTag * 2), nullptr);
    tap(bar.scrollView()->viewWithTag(ORVAThemeBarView::deleteTag));
    EXPECT_TRUE(ORVAThemeBarView::userImageNames().isEmpty());
    // Deleting that picture must leave the file outside Caches untouched.
    EXPECT_TRUE(QFile::exists(outside));
    QFile::remove(outside);
}

TEST_F(ThemeBarTest, AFileThatIsNoPictureIsRefusedAndTheListStaysAsItWas)
{
    seedUserPictures({QStringLiteral("2026-01-01 10:00:00")});
    const QByteArray before = ns::PropertyList::writeStrings({QStringLiteral("2026-01-01 10:00:00")});
    start();
    ORVAThemeBarView& bar = openBar();
    const QString fifo = pictures_.filePath(QStringLiteral("pipe.jpg"));
    // A named pipe has no picture to read. It is one of four non-picture paths the picker returns
    // here, along with a text file, an empty file and a folder.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList refused = {pictureFile(QStringLiteral("notes.jpg"), QByteArray("plain words, no picture")),
                                 pictureFile(QStringLiteral("empty.png"), QByteArray()), fifo, pictures_.path()};
    for (const QString& path : refused) {
        pick(bar, path);
        // Each refusal must show the localized ThemePictureUnreadable alert.
        EXPECT_TRUE(app_->alertMessages().contains(
            ns::Bundle::localizedString(QStringLiteral("ThemePictureUnreadable"))))
            << path.toStdString();
        // Open panels are dismissed before the next pick, so alerts do not stack.
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            panel->dismissWithClickedButtonIndex(0, false);
        settle();
        QFile list(cachesFile(ORVAThemeBarView::imageNamesFileName));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        // The names list must match, byte for byte, the list written before the launch, and no
        // current theme picture may be written.
        EXPECT_EQ(list.readAll(), before) << path.toStdString();
        EXPECT_FALSE(QFile::exists(cachesFile(ORVAThemeBarView::currentThemePictureFileName)));
    }
}

} // namespace
