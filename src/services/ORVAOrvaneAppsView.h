#pragma once

#include "platform/foundation/BoundedReply.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "services/InterfaceCallerDelegate.h"
#include "services/WebPicture.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

namespace ui {
class Button;
class TableView;
} // namespace ui

// The page of the maker's other apps: fetched from the app-services list, one row per
// app with logo, title and description; a tapped row opens the app's store page. One
// shared page at a time. Main thread only; logos are fetched one after the other on a
// background thread.
class ORVAOrvaneAppsView : public ui::View,
                           public InterfaceCallerDelegate,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    static ORVAOrvaneAppsView* shareORVAOrvaneAppsView();
    // The shared page when there is one.
    static ORVAOrvaneAppsView* sharedPage();
    // Asks for the list of the app of the index (0 to 8; others: the local test server)
    // and shows it in the view once it came.
    static void showORVAOrvaneAppsInView(ui::View* view, int onApp);
    // Slides the shown page away and drops it; nothing when no page exists.
    static void removeORVAOrvaneAppsView();
    static QRectF rectForShowingAppsView(bool showing);
    static QString localizationStringWithKey(const QString& key);
    static QUrl listAddressForApp(int onApp);
    // A logo picture from the web (http or https only), fetched on the calling thread,
    // which must not be the main thread; a null image when it fails.
    static ui::Image fetchLogo(const QUrl& url, ns::BoundedReply::Limits limits = logoLimits);

    const QJsonArray& getArrayOfOrvaneApps() const { return arrayOfOrvaneApps_; }
    ui::TableView* tableView() const { return tableViewOrvaneApps_; }
    ui::Image logoForTitle(const QString& title) const { return dicCellLogos_.value(title); }
    void setParentViewController(ui::ViewController* controller) { parentViewController_ = controller; }

    void interfaceCallerEndWithData(InterfaceCaller& caller, const std::optional<QJsonDocument>& data) override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    static constexpr char didLoadFailedNotification[] = "NotificationName_DidLoadFailedOrvaneApps";
    static constexpr qint64 loadingOverlayTag = 1219145;
    static constexpr ns::BoundedReply::Limits logoLimits = WebPicture::limits;
    static constexpr char listPath[] = "/app_services/common/getListOfAvailableApps.php";

private:
    ORVAOrvaneAppsView();

    void addLoadingOverlay();
    void configureView();
    void addCloseControls();
    void downloadAllLogos();
    void downloadOneLogo(qint64 index);
    void didLoadLogo(qint64 index, const ui::Image& logo);
    QJsonObject appAt(qint64 index) const;

    ui::TableView* tableViewOrvaneApps_ = nullptr;
    QJsonArray arrayOfOrvaneApps_;
    ui::Button* buttonClose_ = nullptr;
    ui::View* viewOfBackground_;
    QPointer<ui::View> viewOfSuperView_;
    QHash<QString, ui::Image> dicCellLogos_;
    qint64 int_downloadIndex_ = 0;
    QJsonObject dicValues_;
    QPointer<ui::ViewController> parentViewController_;
};
