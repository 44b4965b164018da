#include "app/AppDelegate.h"

#include "app/AppConfigure.h"
#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "app/FileUtils.h"
#include "app/IncomingFile.h"
#include "app/MainViewBiz.h"
#include "app/ORVABiz.h"
#include "app/ReachabilityAutoCheck.h"
#include "app/StaticObjects.h"
#include "app/UnsavedTextNotice.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVALoadingView.h"
#include "platform/foundation/Analytics.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"

namespace {

const QColor kNavigationBarGrey = QColor::fromRgbF(68 / 255.0, 68 / 255.0, 68 / 255.0, 1);

void setNavigationBarLook()
{
    ui::NavigationBarAppearance appearance = ui::NavigationBarAppearance::opaqueBackground();
    appearance.setBackgroundColor(kNavigationBarGrey);
    ui::NavigationBarAppearance::setGlobal(appearance);
}

} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    if (ui::Application::shared().delegate() == this)
        ui::Application::shared().setDelegate(nullptr);
    window_.reset();
}

void AppDelegate::setWindow(std::unique_ptr<ui::Window> window)
{
    window_ = std::move(window);
}

void AppDelegate::setNavigationController(ui::NavigationController* controller)
{
    navigationController_ = controller;
    if (controller)
        controller->adoptIfUnowned(this);
}

void AppDelegate::setMainViewController(ui::ViewController* controller)
{
    mainViewController_ = controller;
    if (controller)
        controller->adoptIfUnowned(this);
}

void AppDelegate::setStaticObjects(std::unique_ptr<StaticObjects> staticObjects)
{
    staticObjects_ = std::move(staticObjects);
}

void AppDelegate::setAskForReview(std::unique_ptr<QObject> askForReview)
{
    askForReview_ = std::move(askForReview);
}

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application, const QVariantMap&)
{
    ns::Analytics::configure();
    setNavigationBarLook();
    writeEditorDefaultsOnce();
    AppConfigure::configureApp();
    ORVALoadingView::setHooks(MainViewBiz::loadingViewHooks());
    application.setStatusBarHidden(false);
    setWindow(std::make_unique<ui::Window>(ui::DeviceProfile::current().bounds()));
    showRootViewController();
    StaticObjects::shareCurrentStaticObjects()->setIsHasToolBar(false);
    window_->makeKeyAndVisible();
    window_->setOverrideUserInterfaceStyle(ui::Window::UserInterfaceStyle::Light);
    setupServiceAlert();
    startReachabilityWatch();
    return true;
}

// Each marker test writes its marker, so each default is written once per home.
void AppDelegate::writeEditorDefaultsOnce()
{
    if (!ORVABiz::isSetedUserDefaultWithKey(QString::fromLatin1(textThemeMarkerKey)))
        ORVABiz::setUserDefaultValue(QStringLiteral("icon_u_upgradeTextBg"), QStringLiteral("editTextTheme"));
    if (!ORVABiz::isSetedUserDefaultWithKey(QString::fromLatin1(textColorMarkerKey)))
        ORVABiz::setUserDefaultValue(QStringLiteral("black"), QStringLiteral("editTextColor"));
}

void AppDelegate::showRootViewController()
{
    if (AppDelegateBiz::isRunningOniPhone()) {
        ui::NavigationController* list = AppHooks::fileList().shareListViewController();
        setNavigationController(list);
        window_->setRootViewController(list);
        AppHooks::mainScreen().setCurrentCenterListView(list);
    } else {
        window_->setRootViewController(AppHooks::mainScreen().shareMainViewController());
    }
}

void AppDelegate::setupServiceAlert()
{
    StartupServiceHooks& service = AppHooks::startupService();
    service.passKeyChainValueFromOldKey(QStringLiteral("Key_Recommend_IsFirstTimeSettings"),
                                        QStringLiteral("KEY_FIRST_TIME_RUN"));
    service.passKeyChainValueFromOldKey(QStringLiteral("Recommend4Review_Cofferly_Count"),
                                        QStringLiteral("KEY_REVIEW_TIME_COUNT"));
    service.setReviewHandle([] {});
    service.fetchServiceData();
}

void AppDelegate::startReachabilityWatch()
{
    const QString host = ns::AppSettings::stringForKey(QString::fromLatin1(appServicesHostKey));
    ReachabilityAutoCheck::startCheckWithReachability(
        std::shared_ptr<ns::Reachability>(ns::Reachability::reachabilityWithHostName(host)));
}

// The kind is told from the text as it came: a parsed URL has its scheme lower-cased.
bool AppDelegate::openURL(ui::Application&, const QString& absoluteString, const QVariantMap& options)
{
    AppHooks::makersApps().removeORVAOrvaneAppsView();
    NSLOG(ns::StringFormat::with(QStringLiteral("url : %@"), absoluteString));
    const int kind = AppHooks::openIn().assertOpenInType(absoluteString);
    setIsOpenInPlace(options.contains(ui::Application::openURLOptionsOpenInPlaceKey));
    switch (kind) {
    case OpenInHooks::FileURL:
        return openIncomingFile(QUrl(absoluteString));
    case OpenInHooks::HandOverScheme:
        clearScreenForHandOver();
        closeEditorThen(IfKept::Drop, [this] {
            AppHooks::editor().writeAutosaveNow();
            if (navigationController_)
                navigationController_->popToRootViewControllerAnimated(false);
        });
        return true;
    case OpenInHooks::CloudStorageCallback:
        return true;
    default:
        return false;
    }
}

bool AppDelegate::openIncomingFile(const QUrl& url)
{
    const QString refusal = IncomingFile::refusalOf(url);
    if (!refusal.isEmpty()) {
        NSLOG(refusal);
        showRefusal(refusal);
        return false;
    }
    setUrlOpenInFile(url);
    clearScreenForHandOver();
    // The sender was told the file is taken: kept back at the question, it waits.
    closeEditorThen(IfKept::Wait, [this, url] {
        AppHooks::editor().writeAutosaveNow();
        dismissModalScreens();
        if (!AppDelegateBiz::isRunningOniPhone())
            AppHooks::mainScreen().switchToHome();
        AppHooks::fileList().copyFileFromInbox(url);
    });
    return true;
}

// A hand-over changes the screens under whatever shows over them: as when the app enters
// the background, every open alert answers with its first button (a name prompt cancels,
// a question keeps what it asked about) and the store page and the settings close, so
// that no answer given afterwards is lost on a screen that has gone.
void AppDelegate::clearScreenForHandOver()
{
    ui::ModalPanel::answerShowingPanelsAsInBackground();
    dismissStoreAndSettings();
}

// A phone's hand-over pops the editor off the list's stack: it goes past the editor's
// guard, which asks, or in the background, where nobody can answer, keeps the text in the
// side file (the return to the foreground says where) and keeps the editor when it cannot.
// A file the user holds back at the question waits until the editor is left (its sender
// was told it is taken). A tablet's list asks for its contents pane itself, and a NO there
// still takes the file in; in the background the guard keeps the text first, and the
// list's question waits for the user only when that failed.
void AppDelegate::closeEditorThen(IfKept ifKept, const std::function<void()>& handOver)
{
    const bool background = ui::Application::shared().applicationState() == ui::Application::State::Background;
    EditorHooks& editor = AppHooks::editor();
    if (AppDelegateBiz::isRunningOniPhone()) {
        if (ifKept == IfKept::Wait)
            editor.guardUnsavedText(handOver, [handOver] { AppHooks::editor().runAfterLeaving(handOver); });
        else
            editor.guardUnsavedText(handOver);
    } else if (background) {
        editor.guardUnsavedText(handOver, handOver);
    } else {
        handOver();
    }
}

void AppDelegate::showRefusal(const QString& message)
{
    auto* alert = new ui::AlertView(CommonFunction::localizationStringWithKey(QStringLiteral("IncomingFile_Refused")),
                                    message, nullptr, CommonFunction::localizationStringWithKey(QStringLiteral("OK")));
    alert->setTag(incomingFileRefusedAlertTag);
    alert->show();
}

void AppDelegate::dismissModalScreens()
{
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    ui::ViewController* modal = state->staticCurrentModalViewController();
    if (!modal)
        return;
    if (ui::ViewController* subModal = state->staticSubModalViewController())
        subModal->dismissViewControllerAnimated(false);
    modal->dismissViewControllerAnimated(false);
}

void AppDelegate::applicationWillResignActive(ui::Application&)
{
    FileUtils::clearTmpDirectory();
}

void AppDelegate::applicationDidEnterBackground(ui::Application& application)
{
    ui::ViewController* top = topOfFileList();
    if (top && AppHooks::fileList().isListViewController(top))
        AppHooks::fileList().resignSearchBar(top);
    dismissStoreAndSettings();
    if (ui::ViewController* root = window_ ? window_->rootViewController() : nullptr) {
        if (root->presentedViewController())
            root->dismissViewControllerAnimated(false);
    }
    AppHooks::makersApps().removeORVAOrvaneAppsView();
    // The background-picture bar's picker went with the presented controllers: the bar follows.
    AppHooks::frontViews().hideThemeBar();
    application.setStatusBarHidden(false);
}

void AppDelegate::dismissStoreAndSettings()
{
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    if (ui::ViewController* store = state->viewControllerStore())
        store->dismissViewControllerAnimated(false, [] {
            StaticObjects::shareCurrentStaticObjects()->setViewControllerStore(nullptr);
        });
    if (ui::ViewController* settings = state->viewControllerSetting())
        settings->dismissViewControllerAnimated(false, [] {
            StaticObjects::shareCurrentStaticObjects()->setViewControllerSetting(nullptr);
        });
}

void AppDelegate::applicationWillEnterForeground(ui::Application& application)
{
    AppHooks::startupService().fetchServiceData();
    application.setStatusBarHidden(false);
}

void AppDelegate::applicationDidBecomeActive(ui::Application&)
{
    if (!askForReview_)
        setAskForReview(AppHooks::review().createAskForReview());
    UnsavedTextNotice::showIfAny();
    if (ui::ViewController* viewer = viewerInContentsPane())
        AppHooks::viewer().redrawFileTextView(viewer);
}

// Closing the window asks the editor's own question while it holds unsaved changes;
// its Save or YES then ends the app.
bool AppDelegate::applicationShouldTerminate(ui::Application& application)
{
    return !AppHooks::editor().askBeforeGoingOn(true, [&application] { application.terminate(); });
}

// Nobody is asked here: unsaved text goes to its side file first, and the next start
// names it.
void AppDelegate::applicationWillTerminate(ui::Application&)
{
    UnsavedTextNotice::remember(AppHooks::editor().writeUnsavedTextNow());
    FileUtils::clearTmpDirectory();
    ns::UserDefaults::standardUserDefaults().synchronize();
}

int AppDelegate::supportedInterfaceOrientationsForWindow(ui::Application&, ui::Window*)
{
    if (AppDelegateBiz::isRunningOniPhone()) {
        ui::ViewController* top = topOfFileList();
        return top && AppHooks::viewer().isViewer(top) ? ui::DeviceProfile::allOrientationsMask
                                                       : ui::DeviceProfile::portraitMask;
    }
    auto* contents = qobject_cast<ui::NavigationController*>(AppHooks::mainScreen().getCurrentContentsView());
    ui::ViewController* top = contents ? contents->topViewController() : nullptr;
    return top && AppHooks::viewer().isViewer(top) && AppHooks::viewer().isFullScreen(top)
               ? ui::DeviceProfile::allOrientationsMask
               : ui::DeviceProfile::landscapeMask;
}

ui::ViewController* AppDelegate::topOfFileList() const
{
    return navigationController_ ? navigationController_->topViewController() : nullptr;
}

// The contents pane's viewer: the pane's controller itself, or the top of the
// navigation controller the pane holds.
ui::ViewController* AppDelegate::viewerInContentsPane() const
{
    ui::ViewController* contents = AppHooks::mainScreen().getCurrentContentsView();
    if (!contents)
        return nullptr;
    if (AppHooks::viewer().isViewer(contents))
        return contents;
    auto* navigation = qobject_cast<ui::NavigationController*>(contents);
    ui::ViewController* top = navigation ? navigation->topViewController() : nullptr;
    return top && AppHooks::viewer().isViewer(top) ? top : nullptr;
}

void AppDelegate::action_Recommend4Review()
{
    const auto text = [](const char* key) { return CommonFunction::localizationStringWithKey(QLatin1String(key)); };
    auto* alert = new ui::AlertView(text("AlertTitle_EnjoyingQuilmet"), text("AlertMessage_EnjoyingQuilmet"), this,
                                    text("AlertButton_EnjoyingQuilmet_Remind"),
                                    {text("AlertButton_EnjoyingQuilmet_YES"), text("AlertButton_EnjoyingQuilmet_NO")});
    alert->setTag(recommendForReviewAlertTag);
    alert->show();
}

// Button 0 asks again later; the others stop the question for this version, and the
// second opens the review page.
void AppDelegate::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    if (alertView.tag() != recommendForReviewAlertTag || buttonIndex == 0)
        return;
    AppHooks::startupService().doNotAskReviewForThisVersion();
    if (buttonIndex == 1)
        ui::AddressLauncher::open(ns::AppSettings::stringForKey(QString::fromLatin1(storeReviewURLKey)));
}
