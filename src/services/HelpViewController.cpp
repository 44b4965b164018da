/*
 * Runs the Info screen: a table of five rows above a version label, built in loadView and filled
 * in viewDidLoad from rowLooks and the localized titles. Choosing a row shows the FAQ page,
 * composes a mail, opens an address from the settings or shows the social page. Appearance
 * callbacks reset shared flags in StaticObjects, and the feedback mail is recorded there as the
 * current modal controller until its composer finishes. Mail needs a configured account; without
 * one an alert is shown instead.
 */
#include "services/HelpViewController.h"

#include "app/AppDelegateBiz.h"
#include "app/CenterListBiz.h"
#include "app/ContentsViewBiz.h"
#include "app/MainViewBiz.h"
#include "app/ReachabilityAutoCheck.h"
#include "app/StaticObjects.h"
#include "kit/ORVAAlertView.h"
#include "kit/ORVASharing.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "services/BundleInfo.h"
#include "services/DocumentShow.h"
#include "services/HelpCellView.h"

#include <QUrl>

namespace {

// A row's localization key for its title and the picture name of its icon.
struct RowLook {
    const char* titleKey;
    const char* logo;
};

// The rows in screen order; keep it in step with the row constants in didSelectRowAtIndexPath,
// which picks an action by row index.
constexpr RowLook rowLooks[] = {
    {"FAQ", "ios7_Info_FAQ"},
    {"Localizable_Info_TechSupport", "ios7_info_techsupport"},
    {"Send Feedback", "ios7_Info_Feedback"},
    {"Vist US", "ios7_Info_AboutUS"},
    {"Localizable_Info_Facebook", "ios7_Info_Facebook"},
};

constexpr qreal versionAreaHeight = 50;
constexpr qreal versionFontSize = 14;

QString setting(const char* key)
{
    return ns::AppSettings::stringForKey(QString::fromLatin1(key));
}

// A plain alert that the screen hears but does not act on.
void showPlainAlert(ui::AlertViewDelegate* delegate, const QString& title, const char* messageKey)
{
    // The screen is the alert's delegate, and the only button is a localized OK.
    auto* alert = new ui::AlertView(title, ns::localized(messageKey), delegate, ns::localized("OK"));
    alert->show();
}

} // namespace

HelpViewController::HelpViewController(QObject* parent) : BasicViewController(parent) {}

void HelpViewController::loadView()
{
    BasicViewController::loadView();
    const QRectF area = view()->bounds();
    // The table fills the view above the version strip and stretches with it; the label keeps to
    // the bottom through its flexible top margin.
    helpListTableView_ = new ui::TableView(QRectF(0, 0, area.width(), area.height() - versionAreaHeight));
    helpListTableView_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    helpListTableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    helpListTableView_->setDataSource(this);
    helpListTableView_->setDelegate(this);
    view()->addSubview(helpListTableView_);
    versionLabel_ = new ui::Label(QRectF(0, area.height() - versionAreaHeight, area.width(), versionAreaHeight));
    versionLabel_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleTopMargin);
    versionLabel_->setTextAlignment(ui::TextAlignment::Center);
    versionLabel_->setTextColor(Qt::gray);
    versionLabel_->setFont(ui::FontRegistry::systemFont(versionFontSize));
    view()->addSubview(versionLabel_);
}

void HelpViewController::viewDidLoad()
{
    BasicViewController::viewDidLoad();
    // The right bar button dismisses the screen through close().
    auto* close = new ui::BarButtonItem(ns::localized("Close"), this, [this](ui::BarButtonItem*) { this->close(); }, this);
    close->setStyle(ui::BarButtonItem::Style::Done);
    close->setTintColor(Qt::white);
    navigationItem()->setRightBarButtonItem(close);
    setTitle(ns::localized("Info"));
    // Titles are rebuilt from scratch, so a second load does not duplicate rows; versionLabel_
    // exists by now because loadView ran first.
    helpListArray_.clear();
    for (const RowLook& row : rowLooks)
        helpListArray_.append(ns::localized(row.titleKey));
    // The format takes the short version first, then the build number.
    versionLabel_->setText(ns::StringFormat::with(ns::localized("Version&Build"), BundleInfo::shortVersionString(),
                                                  BundleInfo::bundleVersion()));
    initTableViewDataSource();
}

void HelpViewController::initTableViewDataSource()
{
    helpItems_.clear();
    // Rows stop at the shorter of the titles and rowLooks, so indexing rowLooks never runs past
    // its end.
    for (qsizetype row = 0; row < helpListArray_.size() && row < qsizetype(std::size(rowLooks)); ++row)
        helpItems_.append({{HelpCellView::titleKey, helpListArray_.at(row)},
                           {HelpCellView::logoKey, QString::fromLatin1(rowLooks[row].logo)}});
}

void HelpViewController::adpotLabelFrameForiPhone5()
{
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    const qreal screenHeight = device.bounds().height();
    NSLOG(QString::number(screenHeight));
    QRectF tableFrame = helpListTableView_->frame();
    tableFrame.setHeight(screenHeight - 150);
    helpListTableView_->setFrame(tableFrame);
    QRectF labelFrame = versionLabel_->frame();
    // On a 568-point screen the table becomes 418 tall, and the label's top moves to 418 on a
    // phone or 458 otherwise; widths and x positions stay.
    labelFrame.moveTop(screenHeight - (device.isPhone() ? 150 : 110));
    versionLabel_->setFrame(labelFrame);
}

void HelpViewController::viewWillAppear(bool animated)
{
    BasicViewController::viewWillAppear(animated);
    AppDelegateBiz::setTitleForNav(this);
}

void HelpViewController::viewDidAppear(bool animated)
{
    BasicViewController::viewDidAppear(animated);
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    // This screen has no toolbar and shows no file contents, so both shared flags are cleared each
    // time it appears.
    state->setIsHasToolBar4CurrentView(false);
    state->setIsShowingFileContentsOniPhone(false);
}

void HelpViewController::viewWillDisappear(bool animated)
{
    BasicViewController::viewWillDisappear(animated);
    // An open contents pane, such as the FAQ page on a tablet, is dismissed as the screen leaves.
    ContentsViewBiz::dismissContentsView();
}

void HelpViewController::viewDidDisappear(bool animated)
{
    BasicViewController::viewDidDisappear(animated);
    if (!AppDelegateBiz::isRunningOniPhone())
        MainViewBiz::switchToHome();
}

void HelpViewController::close()
{
    dismissViewControllerAnimated(true);
    // The shared record of the current modal controller is cleared along with the dismissal.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(nullptr);
}

int HelpViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(helpItems_.size());
}

ui::TableViewCell* HelpViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Reused cells keep the accessory set at creation; selection style and values are set again on
    // every call.
    auto* cell = qobject_cast<HelpCellView*>(tableView.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = new HelpCellView(ui::TableViewCell::Style::Default, cellIdentifier);
        cell->setAccessoryType(ui::TableViewCell::AccessoryType::None);
    }
    // indexPath.row() must be below helpItems_.size(), which numberOfRowsInSection reports.
    cell->setCellValue(helpItems_.at(indexPath.row()));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

qreal HelpViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return rowHeight;
}

void HelpViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // Rows outside the five known constants do nothing.
    switch (indexPath.row()) {
    case FAQRow:
        showFAQ();
        break;
    case TechSupportRow:
        mailTechSupport();
        break;
    case FeedbackRow:
        mailFeedback("Email_SuggestFeature_Pro", "Email_SuggestFeatureBody");
        break;
    case WebSiteRow:
        openSetting(webSiteSettingKey);
        break;
    case SocialPageRow:
        ORVASharing::showOnFacebook();
        break;
    default:
        break;
    }
}

void HelpViewController::showFAQ()
{
    // The FAQ page is online, so without a network only an error alert shows and no page is built.
    if (!ReachabilityAutoCheck::isReachable()) {
        showPlainAlert(this, ns::localized("ErrorTitle"), "NetConnectFailed");
        return;
    }
    auto* page = new DocumentShow;
    page->setIsFAQ(true);
    page->setHtmlURL(ns::localized("FAQ_Hhml_URL"));
    page->setFileName(ns::localized("FAQ_Doc"));
    page->setTitle(ns::localized("FAQ"));
    // A phone pushes the page onto this screen's navigation stack, and with no stack the page is
    // not shown; a tablet wraps it in a new navigation controller inside the contents pane.
    if (AppDelegateBiz::isRunningOniPhone()) {
        if (ui::NavigationController* navigation = navigationController())
            navigation->pushViewController(page, true);
        return;
    }
    CenterListBiz::showContentsView(AppDelegateBiz::initNavigationControllerWithRootViewControler(page));
}

void HelpViewController::mailTechSupport()
{
    // Unlike feedback, this alert carries a tag and no delegate, and the composer is not recorded
    // as the current modal controller.
    if (!ui::MailComposer::canSendMail()) {
        ORVAAlertView::showAlertViewWithTag(unconfiguredMailAlertTag, nullptr, QString(),
                                            ns::localized("AlertMessage_UnConfigureEmailServer_Info"), ns::localized("OK"));
        return;
    }
    presentMail(supportAddressSettingKey,
                ns::StringFormat::with(ns::localized("Localizable_Info_TechSupport_MailSubject_Pro"),
                                       BundleInfo::shortVersionString()),
                "Email_TechSupportBody");
}

void HelpViewController::mailFeedback(const char* subjectKey, const char* bodyKey)
{
    if (!ui::MailComposer::canSendMail()) {
        showPlainAlert(this, QString(), "AlertMessage_UnConfigureEmailServer_Info");
        return;
    }
    ui::MailComposer* composer = presentMail(feedbackAddressSettingKey, ns::localized(subjectKey), bodyKey);
    // Recorded so mailComposeControllerDidFinish can hand the record back to the navigation
    // controller.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(composer);
}

ui::MailComposer* HelpViewController::presentMail(const char* recipientSettingKey, const QString& subject,
                                                  const char* bodyKey)
{
    auto* composer = new ui::MailComposer;
    composer->setMailComposeDelegate(this);
    // One recipient, read from the settings by the given key.
    composer->setToRecipients({setting(recipientSettingKey)});
    composer->setSubject(subject);
    composer->setMessageBody(ns::localized(bodyKey), true);
    // On a tablet the sheet leaves the Info screen showing, and its FAQ page with it.
    composer->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
    presentViewController(composer, true);
    return composer;
}

void HelpViewController::mailComposeControllerDidFinish(ui::MailComposer& composer, ui::MailComposer::Result,
                                                        const QString&)
{
    // The record is reset only when this composer is the recorded one, so the support mail, never
    // recorded, leaves it unchanged.
    composer.dismissViewControllerAnimated(true);
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    if (state->staticCurrentModalViewController() == &composer)
        state->setStaticCurrentModalViewController(navigationController());
}

void HelpViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet, qint64 buttonIndex)
{
    // Only the sheet tagged moreActionSheetTag is handled; indexes past 2, such as a cancel
    // button, do nothing.
    if (actionSheet.tag() != moreActionSheetTag)
        return;
    if (buttonIndex == 0)
        mailFeedback("Email_ReportProblem_Pro", "Email_ReportProblemBody");
    else if (buttonIndex == 1)
        mailFeedback("Email_SuggestFeature_Pro", "Email_SuggestFeatureBody");
    else if (buttonIndex == 2)
        openSetting(storePageSettingKey);
}

void HelpViewController::openSetting(const char* addressSettingKey)
{
    // The address comes from the settings and goes to the system's launcher.
    ui::AddressLauncher::open(setting(addressSettingKey));
}
