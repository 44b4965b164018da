/*
 * Shows a sliding page that lists the maker's apps. showORVAOrvaneAppsInView puts a loading
 * overlay on the given view and asks InterfaceCaller for the list. When the answer arrives, the
 * page removes the overlay, slides itself in and builds its table, then fetches logos one at a
 * time on the thread pool. Each logo comes back on the main thread and triggers the next fetch. A
 * single shared page is kept in a guarded pointer, and removeORVAOrvaneAppsView clears that
 * pointer before the slide-out animation, so a new page can be created while the old one is still
 * leaving.
 */
#include "services/ORVAOrvaneAppsView.h"

#include "app/DeviceResolutions.h"
#include "app/Obj_StoreProduct_Caller.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PoolWork.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimation.h"
#include "services/CellForOrvaneApps.h"
#include "services/InterfaceCaller.h"
#include "services/ServiceAddress.h"
#include "services/WebPicture.h"

#include <QThreadPool>
#include <QUrlQuery>

#include <array>

namespace {

QPointer<ORVAOrvaneAppsView> sharedAppsView;

const QString cellIdentifier = QStringLiteral("CellForOrvaneApps");

enum class Screen { FourInchPhone, Phone, Tablet };

// Any device that is not a phone is treated as a tablet; phones are split into the taller
// four-inch screen and the older one.
Screen currentScreen()
{
    if (!DeviceResolutions::isRunningOniPhone())
        return Screen::Tablet;
    return DeviceResolutions::isRunningOniPhone5() ? Screen::FourInchPhone : Screen::Phone;
}

QSizeF screenSize()
{
    switch (currentScreen()) {
    case Screen::FourInchPhone: return QSizeF(320, 568);
    case Screen::Phone: return QSizeF(320, 480);
    case Screen::Tablet: break;
    }
    // The tablet size is landscape, 1024 by 768.
    return QSizeF(1024, 768);
}

} // namespace

ui::Image ORVAOrvaneAppsView::fetchLogo(const QUrl& url, ns::BoundedReply::Limits limits)
{
    return WebPicture::fetch(url, limits);
}

// The page starts at its hidden frame, just below the screen, so the first animation slides it up.
ORVAOrvaneAppsView::ORVAOrvaneAppsView() : ui::View(rectForShowingAppsView(false))
{
    viewOfBackground_ = new ui::View(QRectF(0, 0, 1024, 768));
    // The dimming view is owned by the page through its parent, but it is added to the screen's
    // view only on a tablet.
    viewOfBackground_->setParent(this);
    viewOfBackground_->setBackgroundColor(Qt::gray);
    viewOfBackground_->setAlpha(0.5);
}

ORVAOrvaneAppsView* ORVAOrvaneAppsView::shareORVAOrvaneAppsView()
{
    if (!sharedAppsView)
        sharedAppsView = new ORVAOrvaneAppsView();
    return sharedAppsView;
}

ORVAOrvaneAppsView* ORVAOrvaneAppsView::sharedPage()
{
    return sharedAppsView;
}

QRectF ORVAOrvaneAppsView::rectForShowingAppsView(bool showing)
{
    switch (currentScreen()) {
    // Shown pages start at y 20, below the status bar. Hidden pages sit at the screen's height,
    // just off the bottom. For example, on an older phone the page is shown at 0,20 with 320 by
    // 460, which is 480 minus 20, and hidden at 0,480.
    case Screen::FourInchPhone: return showing ? QRectF(0, 20, 320, 568) : QRectF(0, 568, 320, 568);
    case Screen::Phone: return showing ? QRectF(0, 20, 320, 460) : QRectF(0, 480, 320, 460);
    case Screen::Tablet: break;
    }
    return showing ? QRectF(0, 20, 1024, 748) : QRectF(0, 768, 1024, 748);
}

QString ORVAOrvaneAppsView::localizationStringWithKey(const QString& key)
{
    const QString text = ns::Bundle::localizedString(key);
    // A localized string equal to its key means no translation was found, so an empty string is
    // returned in that case.
    return text == key ? QStringLiteral("") : text;
}

QUrl ORVAOrvaneAppsView::listAddressForApp(int onApp)
{
    static constexpr std::array<int, 9> codes = {1201, 1203, 1202, 1205, 1204, 1206, 1207, 1208, 1209};
    // For example, onApp 1 gives code 1203 on the live host; onApp 0 gives 1201 on the test host;
    // -1 or 9 give 1200, served from the local test host and path.
    const bool known = onApp >= 0 && onApp < int(codes.size());
    const int code = known ? codes.at(onApp) : 1200;
    QUrl url;
    if (!known) {
        url = ServiceAddress::onHost(QStringLiteral("appServicesLocalTestHost"),
                                     ns::AppSettings::stringForKey(QStringLiteral("appServicesLocalTestListPath")));
    } else {
        // Only codes 1203 and 1205 go to the live host; every other known code goes to the test
        // host.
        const bool live = code == 1203 || code == 1205;
        url = ServiceAddress::onHost(live ? QStringLiteral("appServicesHost") : QStringLiteral("appServicesTestHost"),
                                     QString::fromLatin1(listPath));
    }
    QUrlQuery query;
    // The chosen code is sent as the codeOfApp query item, for example codeOfApp=1203.
    query.addQueryItem(QStringLiteral("codeOfApp"), QString::number(code));
    url.setQuery(query);
    return url;
}

void ORVAOrvaneAppsView::showORVAOrvaneAppsInView(ui::View* view, int onApp)
{
    ORVAOrvaneAppsView* page = shareORVAOrvaneAppsView();
    page->viewOfSuperView_ = view;
    // The view passed in must not be null, because the overlay is added to it directly. The
    // overlay's tag is how the answer handler finds it again.
    page->addLoadingOverlay();
    // The shared page is the delegate. For an invalid address the delegate is called before this
    // returns, which takes the overlay straight back off.
    InterfaceCaller::RequestService(listAddressForApp(onApp).toString(QUrl::FullyEncoded), page);
}

void ORVAOrvaneAppsView::addLoadingOverlay()
{
    auto* overlay = new ui::View(QRectF(QPointF(0, 0), screenSize()));
    overlay->setBackgroundColor(Qt::gray);
    overlay->setAlpha(0.7);
    overlay->setTag(loadingOverlayTag);
    auto* indicator = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
    indicator->setCenter(overlay->bounds().center());
    indicator->startAnimating();
    overlay->addSubview(indicator);
    viewOfSuperView_->addSubview(overlay);
}

void ORVAOrvaneAppsView::interfaceCallerEndWithData(InterfaceCaller&, const std::optional<QJsonDocument>& data)
{
    // If the host view has gone, nothing is shown and the answer is dropped.
    if (!viewOfSuperView_)
        return;
    if (ui::View* overlay = viewOfSuperView_->viewWithTag(loadingOverlayTag)) {
        overlay->removeFromSuperview();
        overlay->deleteLater();
    }
    if (!data) {
        // Observers of this notification learn that the list could not be loaded; the page is
        // never shown in that case.
        ns::NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(didLoadFailedNotification));
        return;
    }
    // A document whose top level is not an array gives an empty list, so only the trailing empty
    // section is shown.
    arrayOfOrvaneApps_ = data->array();
    if (currentScreen() == Screen::Tablet)
        viewOfSuperView_->addSubview(viewOfBackground_);
    setFrame(rectForShowingAppsView(false));
    viewOfSuperView_->addSubview(this);
    // The page slides in over 0.35 s while the table is built and fades in over 0.3 s. The logo
    // chain starts only after the fade ends, and only if the page still exists.
    ui::ViewAnimation::animate(0.35, 0, {}, [this] { setFrame(rectForShowingAppsView(true)); }, nullptr);
    configureView();
    QPointer<ORVAOrvaneAppsView> page(this);
    tableViewOrvaneApps_->setAlpha(0);
    ui::ViewAnimation::animate(0.3, 0, {}, [this] { tableViewOrvaneApps_->setAlpha(1); }, [page](bool) {
        if (page)
            page->downloadAllLogos();
    });
}

void ORVAOrvaneAppsView::configureView()
{
    const Screen screen = currentScreen();
    // The four-inch height 548 is 568 minus the 20-point status bar. On a tablet the table is a
    // centered 540 by 550 panel.
    const QRectF frame = screen == Screen::FourInchPhone ? QRectF(0, 0, 320, 548)
                         : screen == Screen::Phone       ? QRectF(0, 0, 320, 460)
                                                         : QRectF(242, 65, 540, 550);
    tableViewOrvaneApps_ = new ui::TableView(frame, ui::TableView::Style::Grouped);
    tableViewOrvaneApps_->setBackgroundView(new ui::ImageView(ui::Image::named(
        screen == Screen::FourInchPhone ? QStringLiteral("bg_orvaneAppsPage_iPhone5") : QStringLiteral("bg_orvaneAppsPage"))));
    if (screen == Screen::Tablet)
        tableViewOrvaneApps_->setCornerRadius(10);
    tableViewOrvaneApps_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableViewOrvaneApps_->setDataSource(this);
    tableViewOrvaneApps_->setDelegate(this);
    addSubview(tableViewOrvaneApps_);
    tableViewOrvaneApps_->reloadData();
    // The content is 200 points taller than the frame so the last rows can scroll clear of the
    // bottom edge.
    tableViewOrvaneApps_->setContentSize(QSizeF(frame.width(), frame.height() + 200));
    addCloseControls();
}

void ORVAOrvaneAppsView::addCloseControls()
{
    const bool phone = currentScreen() != Screen::Tablet;
    const QRectF table = tableViewOrvaneApps_->frame();
    auto* mark = new ui::ImageView(ui::Image::named(QStringLiteral("button_close_ORVAOrvaneApps")));
    // On a tablet the mark sits inside the table's top-right corner. With the table at
    // 242,65,540,550 the right edge is 782, so the mark is at 737,80 and the 70 by 70 button at
    // 712,65 covers it.
    mark->setFrame(phone ? QRectF(288, 6, 30, 30) : QRectF(table.right() - 45, table.top() + 15, 30, 30));
    addSubview(mark);
    buttonClose_ = new ui::Button(phone ? QRectF(250, 0, 70, 70) : QRectF(table.right() - 70, table.top(), 70, 70));
    // The button closes whichever page is currently shared, through the static remover.
    buttonClose_->addTarget(this, [](ui::Control*) { removeORVAOrvaneAppsView(); }, ui::Control::TouchUpInside);
    addSubview(buttonClose_);
}

QJsonObject ORVAOrvaneAppsView::appAt(qint64 index) const
{
    // An index outside the list gives an empty object, which is what the extra trailing section
    // shows.
    return index >= 0 && index < arrayOfOrvaneApps_.size() ? arrayOfOrvaneApps_.at(index).toObject() : QJsonObject();
}

void ORVAOrvaneAppsView::downloadAllLogos()
{
    int_downloadIndex_ = 0;
    if (!arrayOfOrvaneApps_.isEmpty())
        downloadOneLogo(int_downloadIndex_);
}

void ORVAOrvaneAppsView::downloadOneLogo(qint64 index)
{
    // dicValues_ keeps the entry of the logo currently being fetched.
    dicValues_ = appAt(index);
    const QUrl url(dicValues_.value(QStringLiteral("Image")).toString());
    QPointer<ORVAOrvaneAppsView> page(this);
    ns::PoolWork::start(
        *QThreadPool::globalInstance(),
        [page, index, url] {
            // Runs on a pool thread because fetchLogo blocks; the result is sent back to the main
            // thread, and the page pointer is checked there first.
            const ui::Image logo = fetchLogo(url);
            ns::onMainThread([page, index, logo] {
                if (page)
                    page->didLoadLogo(index, logo);
            });
        },
        QThread::HighPriority);
}

// A failed logo or a closed page ends the chain.
void ORVAOrvaneAppsView::didLoadLogo(qint64 index, const ui::Image& logo)
{
    if (logo.isNull() || !superview())
        return;
    // Logos are keyed by app title, so two apps with the same title share the later logo.
    dicCellLogos_.insert(appAt(index).value(QStringLiteral("Title")).toString(), logo);
    tableViewOrvaneApps_->reloadData();
    // The index moves on only after a success, which keeps fetches strictly one after another in
    // list order.
    int_downloadIndex_ = index + 1;
    if (int_downloadIndex_ >= arrayOfOrvaneApps_.size()) {
        NSLOG(QStringLiteral("All logos has been loaded."));
        return;
    }
    downloadOneLogo(int_downloadIndex_);
}

void ORVAOrvaneAppsView::removeORVAOrvaneAppsView()
{
    QPointer<ORVAOrvaneAppsView> page = sharedAppsView;
    if (!page)
        return;
    // The shared pointer is cleared at once, so a show call made during the animation builds a
    // fresh page instead of reusing this one.
    sharedAppsView = nullptr;
    ui::ViewAnimation::animate(
        0.235, 0, {},
        [page] {
            // The dim background fades while the page slides back to its hidden frame over 0.235
            // s; removal and deletion wait for the animation to finish.
            page->viewOfBackground_->setAlpha(0);
            page->setFrame(rectForShowingAppsView(false));
        },
        [page](bool) {
            if (!page)
                return;
            page->viewOfBackground_->removeFromSuperview();
            page->removeFromSuperview();
            page->deleteLater();
        });
}

int ORVAOrvaneAppsView::numberOfSectionsInTableView(ui::TableView&)
{
    // One section per app plus one more, each with one row. The last section has no app, so it
    // shows an empty cell.
    return int(arrayOfOrvaneApps_.size()) + 1;
}

int ORVAOrvaneAppsView::numberOfRowsInSection(ui::TableView&, int)
{
    return 1;
}

ui::TableViewCell* ORVAOrvaneAppsView::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<CellForOrvaneApps*>(tableView.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = new CellForOrvaneApps(cellIdentifier);
        cell->setAccessoryType(ui::TableViewCell::AccessoryType::None);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    const QJsonObject app = appAt(indexPath.section());
    cell->configureCellValues(app, logoForTitle(app.value(QStringLiteral("Title")).toString()));
    return cell;
}

qreal ORVAOrvaneAppsView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return 100;
}

qreal ORVAOrvaneAppsView::heightForHeaderInSection(ui::TableView&, int section)
{
    // The first header is 45 points, leaving room above the first app; later headers are 5-point
    // gaps between cards.
    return section == 0 ? 45 : 5;
}

void ORVAOrvaneAppsView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    const QJsonObject app = appAt(indexPath.section());
    // A tap on the trailing empty section does nothing.
    if (app.isEmpty())
        return;
    // The parent controller is copied before the page is removed, because removal leads to the
    // page's deletion.
    QPointer<ui::ViewController> base = parentViewController_;
    removeORVAOrvaneAppsView();
    Obj_StoreProduct_Caller::sharedInstance()->showStoreProduct(app.value(QStringLiteral("URL")).toString(), base);
}
