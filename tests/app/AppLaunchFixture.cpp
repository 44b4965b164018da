/*
 * Sets up and tears down the app around one AppDelegate for in-process tests. The constructor
 * selects the device, points the app-services host at the loopback address, empties the library
 * and temporary folders, clears the preferences a launch writes, and registers the hook fakes
 * before the delegate is made, so the delegate finds them from its first call. The destructor
 * closes whatever is showing, destroys the delegate, undoes the set-up and leaves the phone as the
 * current device.
 */
#include "AppLaunchFixture.h"

#include "TestFiles.h"

#include "app/FileManage.h"
#include "app/ReachabilityAutoChecker.h"
#include "app/hooks/AppHooks.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModalPanel.h"

AppLaunchFixture::AppLaunchFixture(const ui::DeviceProfile& device)
{
    ui::DeviceProfile::setCurrent(device);
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QStringLiteral("127.0.0.1"));
    clearPreferences();
    TestFiles::emptyFolder(FileManage::getRootQuilFilePath());
    TestFiles::emptyFolder(ns::Container::temporaryPath());
    AppHookFakes::registerAll(recorder, answers);
    delegate_ = std::make_unique<AppDelegate>();
    application().setDelegate(delegate_.get());
}

AppLaunchFixture::~AppLaunchFixture()
{
    // Showing panels are dismissed with button 0 without animation and queued main-thread work is
    // drained while the delegate still exists.
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
        panel->dismissWithClickedButtonIndex(0, false);
    ui::ModalPanel::clearTestAnswers();
    ns::MainThread::drain();
    delegate_.reset();
    // Hooks are reset only after the delegate is gone, since the fakes refer to this fixture's
    // recorder and answers.
    AppHooks::reset();
    ReachabilityAutoChecker::sharedChecker().setReachability(nullptr);
    ReachabilityAutoChecker::sharedChecker().setNetworkStatus(0);
    // An undefined value undoes the host set in the constructor.
    ns::AppSettings::setValue(QString::fromLatin1(AppDelegate::appServicesHostKey), QJsonValue(QJsonValue::Undefined));
    TestFiles::emptyFolder(FileManage::getRootQuilFilePath());
    TestFiles::emptyFolder(ns::Container::temporaryPath());
    clearPreferences();
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
}

ui::Application& AppLaunchFixture::application()
{
    return ui::Application::shared();
}

void AppLaunchFixture::launch()
{
    // Launches with an empty set of launch options.
    delegate_->didFinishLaunchingWithOptions(application(), {});
}

void AppLaunchFixture::clearPreferences()
{
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    // These are the five keys a first launch writes, so clearing them makes each test start as a
    // first launch.
    for (const char* key : {"uskeyusecount", "Default_text_bg_image_key", "Default_text_color_key", "editTextTheme",
                            "editTextColor"})
        defaults.removeObject(QString::fromLatin1(key));
}

QStringList AppLaunchFixture::alertMessages() const
{
    QStringList shown;
    for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
        // Only alert views count; any other kind of modal panel is skipped.
        if (auto* alert = qobject_cast<ui::AlertView*>(panel))
            shown.append(alert->message());
    }
    return shown;
}
