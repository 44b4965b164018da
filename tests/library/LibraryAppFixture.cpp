/*
 * Runs the whole app inside a gtest fixture. launch pins the device profile, sets the app-services
 * host to the loopback address, optionally builds the fixture library, clears stored preferences
 * and installs the list hooks before an AppDelegate is created and made the shared application's
 * delegate. The other helpers reach the lists through that delegate's navigation controller to tap
 * or tick rows, find tool-bar items, click views, save screenshots and read alerts. settle runs
 * after launch and open so that queued work has landed before a test checks anything. TearDown
 * undoes the launch so that the next test again starts as a first launch.
 */
#include "LibraryAppFixture.h"

#include "app/AppConfigure.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVAToolBar.h"
#include "kit/ORVAToolBarItem.h"
#include "library/FolderThumbnails.h"
#include "library/ListViewControllerHooks.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModalPanel.h"
#include "viewer/FileContentsViewerHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonValue>
#include <QTest>
#include <QThreadPool>

namespace {

// Called from both launch and TearDown so that a sort order chosen in one test never carries into
// the next.
void removeSortPreference()
{
    ns::UserDefaults::standardUserDefaults().removeObject(QStringLiteral("filesSortMethod"));
}

} // namespace

::testing::internal::ParamGenerator<ui::DeviceProfile> LibraryAppFixture::bothDevices()
{
    // Yields two parameters, phone and then tablet; paired with deviceName, each instance is named
    // after its profile rather than its index.
    return ::testing::Values(ui::DeviceProfile::phone(), ui::DeviceProfile::tablet());
}

std::string LibraryAppFixture::deviceName(const ::testing::TestParamInfo<ui::DeviceProfile>& info)
{
    return info.param.name().toStdString();
}

void LibraryAppFixture::launch(const ui::DeviceProfile& device, bool withFixtureLibrary)
{
    // Set before anything of the app is built, so views made during the launch take this profile.
    ui::DeviceProfile::setCurrent(device);
    // Written before the delegate is created; TearDown sets it back to Undefined.
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QStringLiteral("127.0.0.1"));
    if (withFixtureLibrary)
        ListFixtures::makeLibrary();
    removeSortPreference();
    // Clearing the use count along with the sort preference is what makes each launch look like a
    // first one.
    ns::UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(AppConfigure::useCountKey));
    // Installed before the delegate exists, so the file list is registered ahead of the launch.
    ListViewControllerHooks::install();
    delegate = std::make_unique<AppDelegate>();
    ui::Application::shared().setDelegate(delegate.get());
    delegate->didFinishLaunchingWithOptions(ui::Application::shared(), {});
    settle();
}

void LibraryAppFixture::TearDown()
{
    // Each showing panel is dismissed with button 0 and no animation, so none outlives the
    // delegate released below.
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
        panel->dismissWithClickedButtonIndex(0, false);
    ui::ModalPanel::clearTestAnswers();
    // The delegate goes first, and the drain that follows runs whatever its destruction posted to
    // the main thread, before the hooks and the application are reset.
    delegate.reset();
    ns::MainThread::drain();
    AppHooks::reset();
    ListViewerHooks::setCurrent(nullptr);
    ui::Application::shared().reset();
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QJsonValue(QJsonValue::Undefined));
    removeSortPreference();
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
}

void LibraryAppFixture::installViewer()
{
    FileContentsViewerHooks::install();
}

void LibraryAppFixture::open(const QString& name)
{
    // indexOf answers -1 for an unknown name, which fails the assertion with the name; ASSERT_GE
    // then returns from open only, not from the test.
    const int row = int(rowNames(rootList()).indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    rootList()->didSelectRowAtIndexPath(*rootList()->tableViewCenter(), ui::IndexPath(row, 0));
    settle();
}

ListViewController* LibraryAppFixture::rootList() const
{
    ui::NavigationController* navigation = delegate->navigationController();
    // value(0) answers null on an empty stack, and qobject_cast answers null when the first
    // controller is no ListViewController.
    return navigation ? qobject_cast<ListViewController*>(navigation->viewControllers().value(0)) : nullptr;
}

ListViewController* LibraryAppFixture::topList() const
{
    ui::NavigationController* navigation = delegate->navigationController();
    return navigation ? qobject_cast<ListViewController*>(navigation->topViewController()) : nullptr;
}

QStringList LibraryAppFixture::rowNames(const ListViewController* list) const
{
    QStringList names;
    // The order of arrayOfSearch, which is also the row index that open taps.
    for (const DirectoryElementPtr& element : list->arrayOfSearch())
        names.append(element->name);
    return names;
}

void LibraryAppFixture::tick(const QString& name) const
{
    for (const DirectoryElementPtr& element : rootList()->arrayOfSearch()) {
        if (element->name == name) {
            // Only the first element with that name is marked, directly on the element and without
            // a UI event; a missing name is a non-fatal failure.
            element->selected = true;
            return;
        }
    }
    ADD_FAILURE() << "no row " << name.toStdString();
}

ORVAToolBarItem* LibraryAppFixture::barItem(const char* title, bool editBar) const
{
    ORVAToolBar* bar = editBar ? rootList()->editToolBar() : rootList()->orvaToolBar();
    for (ORVAToolBarItem* item : bar->findChildren<ORVAToolBarItem*>()) {
        // The caption is compared with the localized text, so the title passed in is the
        // untranslated key; the first match wins and null means none.
        if (item->labelBottomTitle()->text() == ns::localized(title))
            return item;
    }
    return nullptr;
}

QImage LibraryAppFixture::grab(const QString& name) const
{
    const QImage picture = delegate->window()->grab().toImage();
    // Pictures go to "screens" beside the test binary, as name.png; the folder is made when
    // missing.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return picture;
}

void LibraryAppFixture::click(ui::View* view) const
{
    // The centre of the bounds, converted with no target view, is the point handed to the window
    // handle.
    const QPointF middle = view->convertPointToView(view->bounds().center(), nullptr);
    QTest::mouseClick(delegate->window()->windowHandle(), Qt::LeftButton, {}, middle.toPoint());
}

QStringList LibraryAppFixture::alertMessages()
{
    QStringList shown;
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        // Only AlertView panels give a message; other modal panels are skipped.
        if (auto* alert = qobject_cast<ui::AlertView*>(panel))
            shown.append(alert->message());
    }
    return shown;
}

void LibraryAppFixture::settle()
{
    // The pools are waited on before the drain so that results they post to the main thread are
    // run by it.
    ns::Scheduler::advance(5);
    for (QThreadPool* pool : {QThreadPool::globalInstance(), &FolderThumbnails::pool()})
        pool->waitForDone();
    ns::MainThread::drain();
}
