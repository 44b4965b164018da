/*
 * Gives viewer screen tests a shared fixture that resets process-wide state: the app services host
 * setting, a fixed set of user-default keys, the root file folder and the temporary folder. SetUp
 * and TearDown do this reset so each test starts from the same empty state. A test calls start
 * with a device profile to install the list and viewer hooks and launch an AppDelegate. It then
 * writes files into the root folder and opens them through the current ListViewerHooks. The
 * remaining helpers read the opened viewer and any showing alerts, and settle pumps queued work
 * between steps.
 */
#include "ViewerTestSupport.h"

#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/ReachabilityAutoChecker.h"
#include "app/hooks/AppHooks.h"
#include "library/ListViewControllerHooks.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Window.h"
#include "viewer/FileContentsViewerHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Deletes every entry in the folder, hidden and system ones included, but keeps the folder itself.
// Symlinks to directories are removed as links rather than followed, so nothing outside the folder
// goes through them. A missing folder lists no entries and is left alone.
void emptyFolder(const QString& path)
{
    QDir folder(path);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// Removes only these keys from the standard defaults, so viewer preferences written by one test do
// not carry into the next.
void clearPreferences()
{
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    for (const char* key : {"Default_text_bg_image_key", "Default_text_color_key", "editTextTheme", "editTextColor",
                            "editTextFont", "editTextSize", "uskeyusecount"})
        defaults.removeObject(QString::fromLatin1(key));
}

} // namespace

void ViewerScreenTest::SetUp()
{
    // Points the app services host at localhost before start creates any delegate.
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QStringLiteral("127.0.0.1"));
    clearPreferences();
    emptyFolder(FileManage::getRootQuilFilePath());
    emptyFolder(ns::Container::temporaryPath());
}

void ViewerScreenTest::TearDown()
{
    // Panels are dismissed with button 0 and no animation, and the main thread is drained, before
    // the delegate is reset. Queued work therefore runs while the objects it reaches still exist.
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
        panel->dismissWithClickedButtonIndex(0, false);
    ui::ModalPanel::clearTestAnswers();
    ns::MainThread::drain();
    delegate.reset();
    ui::Application::shared().reset();
    AppHooks::reset();
    ListViewerHooks::setCurrent(nullptr);
    ReachabilityAutoChecker::sharedChecker().setReachability(nullptr);
    ReachabilityAutoChecker::sharedChecker().setNetworkStatus(0);
    // An undefined value clears the host key that SetUp set.
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QJsonValue(QJsonValue::Undefined));
    emptyFolder(FileManage::getRootQuilFilePath());
    emptyFolder(ns::Container::temporaryPath());
    clearPreferences();
    // Restores the phone profile as the default for the next test.
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
}

void ViewerScreenTest::start(const ui::DeviceProfile& profile)
{
    // The profile is set first so that the hooks and the launch both see it.
    ui::DeviceProfile::setCurrent(profile);
    ListViewControllerHooks::install();
    FileContentsViewerHooks::install();
    delegate = std::make_unique<AppDelegate>();
    ui::Application::shared().setDelegate(delegate.get());
    ui::Application::shared().finishLaunching();
    settle();
}

bool ViewerScreenTest::isPhone() const
{
    return ui::DeviceProfile::current().isPhone();
}

QString ViewerScreenTest::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(FileManage::getRootQuilFilePath()).filePath(name);
    QFile file(path);
    // This is a non-fatal check. If the open fails, write does nothing and the path is still
    // returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

FileContentsViewController_New* ViewerScreenTest::open(const QString& name)
{
    // Builds a minimal element with only a name and a path inside the root folder, where writeFile
    // puts its files.
    auto element = std::make_shared<DirectoryElement>();
    element->name = name;
    element->path = QDir(FileManage::getRootQuilFilePath()).filePath(name);
    return open(element);
}

FileContentsViewController_New* ViewerScreenTest::open(const DirectoryElementPtr& element)
{
    auto* made = qobject_cast<FileContentsViewController_New*>(
        ListViewerHooks::current().createFileContentsViewController(element, false));
    EXPECT_NE(nullptr, made);
    // viewer holds the last opened controller; viewerNavigation and presented read from it.
    viewer = made;
    // On phones the viewer is pushed onto the delegate's navigation stack. Otherwise it becomes
    // the root of a new navigation controller shown as the main screen's contents.
    if (isPhone())
        delegate->navigationController()->pushViewController(made, false);
    else
        AppHooks::mainScreen().showContentsView(AppDelegateBiz::initNavigationControllerWithRootViewControler(made));
    settle();
    return made;
}

FileContentsViewController_New* ViewerScreenTest::openFile(const QString& name, const QByteArray& bytes)
{
    writeFile(name, bytes);
    return open(name);
}

ui::NavigationController* ViewerScreenTest::viewerNavigation() const
{
    return viewer ? viewer->navigationController() : nullptr;
}

ui::ViewController* ViewerScreenTest::presented() const
{
    return viewer ? viewer->presentedViewController() : nullptr;
}

ui::AlertView* ViewerScreenTest::topAlert()
{
    const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
    // Walks the panels from the end, so the last AlertView in showingPanels wins. Non-alert panels
    // are skipped, and the result is null when there are none.
    for (auto panel = panels.crbegin(); panel != panels.crend(); ++panel) {
        if (auto* alert = qobject_cast<ui::AlertView*>(*panel))
            return alert;
    }
    return nullptr;
}

QStringList ViewerScreenTest::alertMessages()
{
    QStringList messages;
    // Messages keep the order of showingPanels.
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        if (auto* alert = qobject_cast<ui::AlertView*>(panel))
            messages.append(alert->message());
    }
    return messages;
}

void ViewerScreenTest::settle()
{
    // Each round advances the scheduler by 5 and then drains the main thread, giving work queued
    // by earlier tasks a chance to run. Work that needs more rounds or a longer delay does not run
    // here.
    for (int round = 0; round < 3; ++round) {
        ns::Scheduler::advance(5);
        ns::MainThread::drain();
    }
}

QString ViewerScreenTest::grab(const QString& name) const
{
    // Screenshots go to screens/viewer beside the test executable, and mkpath creates that folder
    // when needed.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens/viewer");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    delegate->window()->grab().save(path);
    return path;
}
