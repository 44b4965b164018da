/*
 * Builds the right menu panel: a background, the theme button with its caption, and a strip of up
 * to nine app entries from MakersAppList. Row r carries the tag firstAlertTag + r, the member
 * action kActionOfRow[r] and the app type kAppIndexOfRow[r]. A tap passes that app type to
 * AppHooks::makersApps().openORVAApps. If that returns false, an alert with the same tag appears,
 * and its OK button recovers the row from the tag to open that row's store page.
 */
#include "app/ViewForRightMenu.h"

#include "app/MakersAppList.h"
#include "app/ORVABiz.h"
#include "app/Obj_StoreProduct_Caller.h"
#include "app/RightMenuBiz.h"
#include "app/hooks/AppHooks.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QFont>

#include <array>

namespace {

// Store-page row by row: the app type its entry launches and the action it is wired to.
constexpr std::array<int, ViewForRightMenu::numberOfEntries> kAppIndexOfRow = {2, 1, 0, 3, 5, 7, 8, 6, 9};
using EntryAction = void (ViewForRightMenu::*)();
// Each row's action calls launchAppOfRow with its own row, and the handler's name follows the app
// type: row 0 is event_App2, and kAppIndexOfRow[0] is 2.
constexpr std::array<EntryAction, ViewForRightMenu::numberOfEntries> kActionOfRow = {
    &ViewForRightMenu::event_App2, &ViewForRightMenu::event_App1, &ViewForRightMenu::event_App0,
    &ViewForRightMenu::event_App3, &ViewForRightMenu::event_App5, &ViewForRightMenu::event_App7,
    &ViewForRightMenu::event_App8, &ViewForRightMenu::event_App6, &ViewForRightMenu::event_App9,
};

// Room for all nine entries below the picture button on a 768-point screen.
constexpr qreal kThemeButtonTop = 8;
// The theme button spans 8 to 60, its caption 60 to 76, and the strip starts at 88; nine 72-point
// entries end at 88 + 648 = 736.
constexpr qreal kThemeButtonHeight = 52;
constexpr qreal kCaptionHeight = 16;
constexpr qreal kStripTop = 88;
// Inside a 96-wide entry the icon is centred at x = (96 - 46) / 2 = 25. Its caption starts at 4 +
// 46 + 2 = 52 and ends at 68, within the 72-point row.
constexpr qreal kIconSize = 46;
constexpr qreal kIconTop = 4;

ui::Label* makeCaption(const QRectF& frame)
{
    auto* caption = new ui::Label(frame);
    caption->setTextColor(Qt::white);
    caption->setTextAlignment(ui::TextAlignment::Center);
    QFont font = caption->font();
    font.setPixelSize(12);
    caption->setFont(font);
    return caption;
}

} // namespace

ViewForRightMenu::ViewForRightMenu(const QRectF& frame) : ui::View(frame)
{
    setAutoresizingMask(FlexibleLeftMargin | FlexibleHeight);
    auto* background = new ui::ImageView(bounds());
    background->setImage(ui::Image::named(QStringLiteral("pad_right_menu_bg")));
    background->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(background);
    addThemeButton();
    addAppsStrip();
}

void ViewForRightMenu::addThemeButton()
{
    themeButton_ = new ui::Button(QRectF(0, kThemeButtonTop, width, kThemeButtonHeight));
    themeButton_->setImage(ui::Image::named(QStringLiteral("pad_theme_button")));
    themeButton_->setBackgroundImage(ui::Image::named(QStringLiteral("pad_menu_selected")), ui::Control::Highlighted);
    themeButton_->addTarget(this, [this](ui::Control*) { event_SwitchBackground(); }, ui::Control::TouchUpInside);
    addSubview(themeButton_);
    themeTitleLabel_ = makeCaption(QRectF(0, kThemeButtonTop + kThemeButtonHeight, width, kCaptionHeight));
    addSubview(themeTitleLabel_);
}

void ViewForRightMenu::addAppsStrip()
{
    // The strip's height is the panel's height less 88 and it grows with the panel.
    otherAppsView_ = new ui::View(QRectF(0, kStripTop, width, bounds().height() - kStripTop));
    otherAppsView_->setAutoresizingMask(FlexibleHeight);
    addSubview(otherAppsView_);
    const QList<MakersAppList::App> apps = MakersAppList::apps();
    // Stops at the shorter of nine rows and the app list, so rows with no app get no entry and
    // appEntryAtRow returns null for them.
    for (int row = 0; row < numberOfEntries && row < apps.size(); ++row)
        otherAppsView_->addSubview(makeAppEntry(row, apps.at(row).name, apps.at(row).icon));
}

ui::Button* ViewForRightMenu::makeAppEntry(int row, const QString& name, const QString& icon)
{
    auto* entry = new ui::Button(QRectF(0, row * entryHeight, width, entryHeight));
    // The same tag later marks this row's alert, which is how the OK handler finds the row.
    entry->setTag(firstAlertTag + row);
    entry->setBackgroundImage(ui::Image::named(QStringLiteral("pad_menu_selected")), ui::Control::Highlighted);
    auto* picture = new ui::ImageView(QRectF((width - kIconSize) / 2, kIconTop, kIconSize, kIconSize));
    picture->setImage(ui::Image::named(icon));
    entry->addSubview(picture);
    ui::Label* caption = makeCaption(QRectF(2, kIconTop + kIconSize + 2, width - 4, kCaptionHeight));
    caption->setText(name);
    entry->addSubview(caption);
    // at() would throw for a row of 9 or more; the loop in addAppsStrip keeps row below
    // numberOfEntries.
    const EntryAction action = kActionOfRow.at(row);
    entry->addTarget(this, [this, action](ui::Control*) { (this->*action)(); }, ui::Control::TouchUpInside);
    return entry;
}

ui::Button* ViewForRightMenu::appEntryAtRow(int row) const
{
    if (!otherAppsView_ || row < 0 || row >= numberOfEntries)
        return nullptr;
    // Searches only the strip; qobject_cast gives null if the view holding the tag is not a
    // Button.
    return qobject_cast<ui::Button*>(otherAppsView_->viewWithTag(firstAlertTag + row));
}

int ViewForRightMenu::appIndexOfRow(int row)
{
    // Rows outside 0 to 8 give -1 instead of reading past the array.
    if (row < 0 || row >= numberOfEntries)
        return -1;
    return kAppIndexOfRow.at(row);
}

void ViewForRightMenu::event_SwitchBackground()
{
    RightMenuBiz::showThemeBarView();
}

void ViewForRightMenu::event_App2() { launchAppOfRow(0); }
void ViewForRightMenu::event_App1() { launchAppOfRow(1); }
void ViewForRightMenu::event_App0() { launchAppOfRow(2); }
void ViewForRightMenu::event_App3() { launchAppOfRow(3); }
void ViewForRightMenu::event_App5() { launchAppOfRow(4); }
void ViewForRightMenu::event_App7() { launchAppOfRow(5); }
void ViewForRightMenu::event_App8() { launchAppOfRow(6); }
void ViewForRightMenu::event_App6() { launchAppOfRow(7); }
void ViewForRightMenu::event_App9() { launchAppOfRow(8); }

void ViewForRightMenu::launchAppOfRow(int row)
{
    // The alert gets the row's tag only when the launch reports failure.
    if (!AppHooks::makersApps().openORVAApps(appIndexOfRow(row)))
        showAlertView(firstAlertTag + row);
}

void ViewForRightMenu::showAlertView(qint64 tag)
{
    // This view is the delegate, so the button press comes back to alertViewClickedButtonAtIndex.
    auto* alert = new ui::AlertView(QString(), ORVABiz::localizationStringWithKey(QStringLiteral("NoTheApp")), this,
                                    ORVABiz::localizationStringWithKey(QStringLiteral("Cancel")),
                                    {ORVABiz::localizationStringWithKey(QStringLiteral("OK"))});
    alert->setTag(tag);
    alert->show();
}

void ViewForRightMenu::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    // Only the index equal to okButtonIndex opens the store; any other button just closes.
    if (buttonIndex != okButtonIndex)
        return;
    // The tag gives back the row, e.g. 856344 - 856341 = 3. An empty address means that row has no
    // page, and nothing opens.
    const QString address = MakersAppList::storePageAtRow(alertView.tag() - firstAlertTag);
    if (address.isEmpty())
        return;
    Obj_StoreProduct_Caller::sharedInstance()->showStoreProduct(address,
                                                                AppHooks::mainScreen().shareMainViewController());
}
