/*
 * Installs recording hooks through AppHooks for the file list, the menu screens, the app launcher
 * and the main screen's theme bar. Each hook writes into a record held by shared_ptr, and the
 * fixture keeps the same pointer, so a test reads what the app asked after a tap. The rest are
 * helpers that launch the app, reach its main screen and window, click views and grab pictures.
 * Construction and destruction both clear the hide-right-menu preference and the Caches theme
 * picture. Destruction also dismisses open panels, drains the main thread and resets every setting
 * changed through setSetting.
 */
#include "MainViewFixture.h"

#include "app/hooks/AppHooks.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTest>

namespace {

// Each openORVAApps call appends the type to asked and returns true only when that type is in
// installed, so a test fills installed before it taps.
class RecordingLauncher : public MakersAppsHooks {
public:
    explicit RecordingLauncher(std::shared_ptr<MainViewTest::Launcher> launcher) : launcher_(std::move(launcher)) {}
    bool openORVAApps(int appType) override
    {
        launcher_->asked.append(appType);
        return launcher_->installed.contains(appType);
    }

private:
    std::shared_ptr<MainViewTest::Launcher> launcher_;
};

// Writes each list call's name into the shared calls list, so a test reads them in the order the
// app made them.
class RecordingFileList : public FileListHooks {
public:
    explicit RecordingFileList(std::shared_ptr<MainViewTest::FileList> record) : record_(std::move(record)) {}
    void reloadFolderContents(ui::ViewController* list) override { record("reload", list); }
    void didCancelSearch(ui::ViewController* list) override { record("didCancelSearch", list); }
    void didFinishSearch(ui::ViewController* list) override { record("didFinishSearch", list); }
    void info(ui::ViewController* list) override { record("info", list); }
    void recommend(ui::ViewController* list) override { record("recommend", list); }

private:
    void record(const char* call, ui::ViewController* list)
    {
        ui::NavigationController* stack = shareListViewController();
        // A call counts as "on root" only when it is made on the first controller of the shared
        // list stack. With a stack of [root, folder], reload on folder records "reload" and reload
        // on root records "reload on root". value(0) gives null on an empty stack, and the null
        // check on list keeps a null argument from matching that null.
        const bool onRoot = list && list == stack->viewControllers().value(0);
        record_->calls.append(QString::fromLatin1(call) + (onRoot ? QStringLiteral(" on root") : QString()));
    }

    std::shared_ptr<MainViewTest::FileList> record_;
};

// Shares the FileList record with RecordingFileList, so "createSettings" falls into the same calls
// list, in order with the list's own calls.
class RecordingMenuScreens : public MenuScreensHooks {
public:
    explicit RecordingMenuScreens(std::shared_ptr<MainViewTest::FileList> record) : record_(std::move(record)) {}
    ui::ViewController* createSettingsViewController() override
    {
        // The record holds the new controller only through a QPointer, which turns null if the
        // controller is deleted.
        record_->settings = new ui::ViewController;
        record_->calls.append(QStringLiteral("createSettings"));
        return record_->settings;
    }

private:
    std::shared_ptr<MainViewTest::FileList> record_;
};

// Keeps the arguments of the latest showThemeBar call and counts how many calls there were.
class RecordingMainScreen : public MainScreenHooks {
public:
    explicit RecordingMainScreen(std::shared_ptr<MainViewTest::ThemeBar> bar) : bar_(std::move(bar)) {}
    void showThemeBar(ui::ViewController* mainScreen, const QStringList& pictureNames) override
    {
        bar_->mainScreen = mainScreen;
        bar_->pictureNames = pictureNames;
        ++bar_->shown;
    }

private:
    std::shared_ptr<MainViewTest::ThemeBar> bar_;
};

} // namespace

// The hooks are set here, before any test calls launch(). The preference and the picture file are
// cleared so that state from an earlier test does not carry over.
MainViewTest::MainViewTest() : app(ui::DeviceProfile::tablet())
{
    AppHooks::setFileList(std::make_unique<RecordingFileList>(fileList));
    AppHooks::setMenuScreens(std::make_unique<RecordingMenuScreens>(fileList));
    AppHooks::setMakersApps(std::make_unique<RecordingLauncher>(launcher));
    AppHooks::setMainScreen(std::make_unique<RecordingMainScreen>(themeBar));
    setHideRightMenu(QVariant());
    QFile::remove(themePicturePath());
}

// Open panels are dismissed and queued main-thread work is drained before the settings are reset,
// so that work runs while the test's values are still in place.
MainViewTest::~MainViewTest()
{
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
        panel->dismissWithClickedButtonIndex(0, false);
    ui::ModalPanel::clearTestAnswers();
    ns::MainThread::drain();
    // A key passed to setSetting twice is reset twice, which ends in the same state.
    for (const QByteArray& key : changedSettings_)
        ns::AppSettings::setValue(QString::fromLatin1(key), QJsonValue(QJsonValue::Undefined));
    setHideRightMenu(QVariant());
    QFile::remove(themePicturePath());
    // The theme path is removed both as a file and as a folder, so whichever shape is there goes.
    QDir(themePicturePath()).removeRecursively();
}

MainViewController& MainViewTest::launch()
{
    app.launch();
    return mainScreen();
}

// Fails the test if the delegate's main controller is not a MainViewController.
MainViewController& MainViewTest::mainScreen()
{
    auto* mainScreen = qobject_cast<MainViewController*>(app.delegate().mainViewController());
    EXPECT_NE(mainScreen, nullptr);
    return *mainScreen;
}

ui::Window& MainViewTest::window()
{
    return *app.delegate().window();
}

// With nullptr as the target, convertRectToView gives the rect in window coordinates, which is
// what mouseClick on the window handle needs. For example, a 64 x 64 button at (0, 100) in the
// window gets its click at (32, 132).
void MainViewTest::tap(ui::View* view)
{
    ASSERT_NE(view, nullptr);
    const QPointF centre = view->convertRectToView(view->bounds(), nullptr).center();
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, centre.toPoint());
}

// The picture is saved as <build dir>/screenshots/app/<name>.png, and the folder is created if it
// is missing. The grab is returned whether or not the save worked.
QImage MainViewTest::screenshot(const QString& name)
{
    const QImage picture = window().grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/app");
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return picture;
}

// The fixture passes an empty QVariant here to reset the preference.
void MainViewTest::setHideRightMenu(const QVariant& value)
{
    ns::UserDefaults::standardUserDefaults().setObject(value, QString::fromLatin1(MainViewController::hideRightMenuKey));
}

// The key is recorded before the value is set, so the destructor resets it.
void MainViewTest::setSetting(const char* key, const QJsonValue& value)
{
    changedSettings_.append(key);
    ns::AppSettings::setValue(QString::fromLatin1(key), value);
}

QString MainViewTest::themePicturePath()
{
    return ns::Container::cachesPath() + QLatin1Char('/') + QString::fromLatin1(MainViewController::themePictureFileName);
}
