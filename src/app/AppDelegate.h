#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class StaticObjects;

// The app's entry into the life cycle: the start-up, the life-cycle events, the
// orientations the window may take and the URLs handed over. It owns the window and
// the long-lived objects the other screens reach through it, until the process ends.
// Main thread only.
class AppDelegate : public QObject, public ui::ApplicationDelegate, public ui::AlertViewDelegate {
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    bool didFinishLaunchingWithOptions(ui::Application& application, const QVariantMap& options) override;
    void setupServiceAlert();
    bool openURL(ui::Application& application, const QString& absoluteString, const QVariantMap& options) override;
    void applicationWillResignActive(ui::Application& application) override;
    void applicationDidEnterBackground(ui::Application& application) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    void applicationDidBecomeActive(ui::Application& application) override;
    bool applicationShouldTerminate(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;
    int supportedInterfaceOrientationsForWindow(ui::Application& application, ui::Window* window) override;

    // Asks whether the user enjoys the app: later, review it now, or never for this version.
    void action_Recommend4Review();
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;

    ui::Window* window() const { return window_.get(); }
    void setWindow(std::unique_ptr<ui::Window> window);
    // The file list's navigation controller; the delegate keeps the one it is given
    // unless something else owns it.
    ui::NavigationController* navigationController() const { return navigationController_; }
    void setNavigationController(ui::NavigationController* controller);
    // The tablet main screen, kept likewise.
    ui::ViewController* mainViewController() const { return mainViewController_; }
    void setMainViewController(ui::ViewController* controller);
    StaticObjects* staticObjects() const { return staticObjects_.get(); }
    void setStaticObjects(std::unique_ptr<StaticObjects> staticObjects);
    QObject* askForReview() const { return askForReview_.get(); }
    void setAskForReview(std::unique_ptr<QObject> askForReview);
    QUrl urlOpenInFile() const { return urlOpenInFile_; }
    void setUrlOpenInFile(const QUrl& url) { urlOpenInFile_ = url; }
    bool isOpenInPlace() const { return isOpenInPlace_; }
    void setIsOpenInPlace(bool openInPlace) { isOpenInPlace_ = openInPlace; }

    static constexpr char textThemeMarkerKey[] = "Default_text_bg_image_key";
    static constexpr char textColorMarkerKey[] = "Default_text_color_key";
    // The setting that names the host of the app's web services.
    static constexpr char appServicesHostKey[] = "appServicesHost";
    // The setting that holds the address of the app's review page in the store.
    static constexpr char storeReviewURLKey[] = "storeReviewURL";
    static constexpr qint64 recommendForReviewAlertTag = 121120123;
    static constexpr qint64 incomingFileRefusedAlertTag = 121120124;

private:
    void writeEditorDefaultsOnce();
    void showRootViewController();
    void startReachabilityWatch();
    bool openIncomingFile(const QUrl& url);
    // Whether a hand-over the user holds back at the editor's question waits for the
    // editor to be left, or is dropped.
    enum class IfKept { Drop, Wait };
    void clearScreenForHandOver();
    void closeEditorThen(IfKept ifKept, const std::function<void()>& handOver);
    void showRefusal(const QString& message);
    void dismissModalScreens();
    void dismissStoreAndSettings();
    ui::ViewController* topOfFileList() const;
    ui::ViewController* viewerInContentsPane() const;

    std::unique_ptr<ui::Window> window_;
    QPointer<ui::NavigationController> navigationController_;
    QPointer<ui::ViewController> mainViewController_;
    std::unique_ptr<StaticObjects> staticObjects_;
    std::unique_ptr<QObject> askForReview_;
    QUrl urlOpenInFile_;
    std::atomic<bool> isOpenInPlace_ = false;
};
