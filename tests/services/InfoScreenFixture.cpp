/*
 * Launches the app once per device parameter, gives the tests ways to open the Info screen, tap
 * its rows, read and answer alerts and save screenshots, and undoes the launch afterwards. SetUp
 * points the app services host and all web traffic at loopback, installs the hooks before the
 * delegate launches, and stops the reachability watch so that only setReachable changes the
 * network status. Most helpers end with settle, so whatever the app scheduled or sent to a thread
 * has run before the test checks it. TearDown answers alerts and destroys the delegate before it
 * resets the app, the settings and the device that SetUp changed.
 */
#include "InfoScreenFixture.h"

#include "app/LeftViewBiz.h"
#include "app/ReachabilityAutoChecker.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "library/FolderThumbnails.h"
#include "library/ListViewController.h"
#include "library/ListViewControllerHooks.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "services/HelpViewControllerHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkProxy>
#include <QThreadPool>

std::string InfoScreenFixture::deviceName(const ::testing::TestParamInfo<ui::DeviceProfile>& info)
{
    // The device profile's name becomes the suffix of each parameterized test's name.
    return info.param.name().toStdString();
}

void InfoScreenFixture::SetUp()
{
    // The device is set first, ahead of the hooks and the launch, so everything created below is
    // created on the test's device.
    ui::DeviceProfile::setCurrent(GetParam());
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QStringLiteral("127.0.0.1"));
    // Both hook sets go in before the delegate exists, so they are in place when launch runs.
    ListViewControllerHooks::install();
    HelpViewControllerHooks::install();
    delegate = std::make_unique<AppDelegate>();
    ui::Application::shared().setDelegate(delegate.get());
    delegate->didFinishLaunchingWithOptions(ui::Application::shared(), {});
    // Lets the work that launch scheduled finish before the reachability checker is read below.
    settle();
    // The test says whether the network is there; the watch's own answers would race it.
    const std::shared_ptr<ns::Reachability>& watch = ReachabilityAutoChecker::sharedChecker().reachability();
    ASSERT_TRUE(watch) << "the app watches the network from its launch";
    watch->stopNotifier();
    // Each test starts online with a mail account; tests switch either off with the static
    // setters.
    setReachable(true);
    setMailAccount(true);
    proxy.setSilent(true);
    // Every request the app makes goes through an HTTP proxy at the local server's port, so tests
    // can see and count what was sent.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
}

void InfoScreenFixture::TearDown()
{
    // Any alert still showing is answered while the app is still alive, and its canned test
    // answers are dropped afterwards.
    answerAlerts();
    ui::ModalPanel::clearTestAnswers();
    // The delegate goes before the main thread drains, so work queued while it is destroyed runs
    // here and not in the next test.
    delegate.reset();
    ns::MainThread::drain();
    AppHooks::reset();
    ui::Application::shared().reset();
    setReachable(false);
    // Both keys SetUp and setMailAccount wrote get an undefined value, so the next test does not
    // inherit them.
    ns::AppSettings::setValue(QStringLiteral("canSendMail"), QJsonValue(QJsonValue::Undefined));
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QJsonValue(QJsonValue::Undefined));
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // The phone is put back as the current device.
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
}

void InfoScreenFixture::setReachable(bool reachable)
{
    ReachabilityAutoChecker::sharedChecker().setNetworkStatus(reachable ? 1 : 0);
}

void InfoScreenFixture::setMailAccount(bool configured)
{
    ns::AppSettings::setValue(QStringLiteral("canSendMail"), configured);
}

HelpViewController* InfoScreenFixture::openInfo()
{
    // On a phone the file list is the first controller of the main navigation; on a tablet the
    // Info screen opens from the menu column.
    if (onPhone()) {
        auto* list = qobject_cast<ListViewController*>(delegate->navigationController()->viewControllers().value(0));
        EXPECT_NE(list, nullptr);
        if (list)
            list->info();
    } else {
        LeftViewBiz::info();
    }
    settle();
    ui::NavigationController* navigation = infoNavigation();
    // The Info screen is expected at the root of the modal navigation recorded as current; info
    // becomes null when there is none or it is some other controller.
    info = navigation ? qobject_cast<HelpViewController*>(navigation->viewControllers().value(0)) : nullptr;
    return info;
}

ui::NavigationController* InfoScreenFixture::infoNavigation() const
{
    return qobject_cast<ui::NavigationController*>(
        StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController());
}

void InfoScreenFixture::tapRow(HelpViewController::Row row)
{
    // info is dereferenced without a check, so openInfo must have returned a screen first.
    info->didSelectRowAtIndexPath(*info->helpListTableView(), ui::IndexPath(row, 0));
    settle();
}

QStringList InfoScreenFixture::alertMessages() const
{
    QStringList shown;
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        // Only alert views are counted; other modal panels are skipped.
        if (auto* alert = qobject_cast<ui::AlertView*>(panel))
            shown.append(alert->message());
    }
    return shown;
}

void InfoScreenFixture::answerAlerts()
{
    // Every showing panel is dismissed with button 0 and no animation.
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
        panel->dismissWithClickedButtonIndex(0, false);
    settle();
}

QImage InfoScreenFixture::grab(const QString& name) const
{
    const QImage picture = delegate->window()->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    // With name "info" the file is screens/info-<device name>.png next to the test binary, so each
    // device keeps its own picture.
    picture.save(folder + QLatin1Char('/') + name + QLatin1Char('-') + GetParam().name() + QStringLiteral(".png"));
    return picture;
}

void InfoScreenFixture::settle()
{
    // Scheduled work runs first because it may start thread-pool jobs; those are waited for, and
    // then the main thread drains whatever they left for it.
    ns::Scheduler::advance(5);
    for (QThreadPool* pool : {QThreadPool::globalInstance(), &FolderThumbnails::pool()})
        pool->waitForDone();
    ns::MainThread::drain();
}
