/*
 * Builds a settings row with fixed frames, which depend on phone or tablet, and fills it from a
 * row map. The strip choice lives in a preference as "YES" or "NO". The switch handler writes that
 * preference and then flips it. Reading or flipping the preference also applies the result to the
 * main screen's strip.
 */
#include "library/SettingsTableViewCell.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/MainViewController.h"
#include "app/ORVABiz.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

namespace {

constexpr qreal titleFontSize = 16;
// The stored value that hides the strip; any other value shows it.
const QString hideValue = QStringLiteral("YES");
const QString showValue = QStringLiteral("NO");

bool onTablet()
{
    return !ui::DeviceProfile::current().isPhone();
}

// The phone's rows are 50 high, the tablet's 70: everything sits 10 points lower there.
QRectF placed(qreal x, qreal phoneY, qreal width, qreal height)
{
    // For example, placed(25, 10, 25, 25) puts y at 10 on a phone and 20 on a tablet.
    return QRectF(x, phoneY + (onTablet() ? 10 : 0), width, height);
}

ui::ImageView* clearImageView(const QRectF& frame)
{
    auto* view = new ui::ImageView(frame);
    view->setBackgroundColor(Qt::transparent);
    return view;
}

} // namespace

SettingsTableViewCell::SettingsTableViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier)
{
    // The background fills the row: 540 by 70 on a tablet, 320 by 50 on a phone.
    imageViewBackground_ = new ui::ImageView(onTablet() ? QRectF(0, 0, 540, 70) : QRectF(0, 0, 320, 50));
    showPlainBackground();
    addSubview(imageViewBackground_);
    imageViewLogo_ = clearImageView(placed(25, 10, 25, 25));
    addSubview(imageViewLogo_);
    labelTitle_ = new ui::Label(placed(64, 10, 272, 30));
    labelTitle_->setTextColor(Qt::black);
    labelTitle_->setBackgroundColor(Qt::transparent);
    addSubview(labelTitle_);
    // The 15-high picture is centred vertically: 27.5 + 7.5 = 35, half of 70, and 17.5 + 7.5 = 25,
    // half of 50.
    imageViewRowDetail_ = clearImageView(onTablet() ? QRectF(500, 27.5, 12, 15) : QRectF(285, 17.5, 12, 15));
    addSubview(imageViewRowDetail_);
}

void SettingsTableViewCell::setCellValue(const QVariantMap& row)
{
    imageViewLogo_->setImage(ui::Image::named(row.value(logoKey).toString()));
    labelTitle_->setLineBreakMode(ui::Label::LineBreakMode::TruncatingMiddle);
    // No installed font has this name: the label keeps the default label font.
    if (const std::optional<QFont> font = ui::FontRegistry::fontWithName(QStringLiteral("HelveticalNeue-Bold"), titleFontSize))
        labelTitle_->setFont(*font);
    labelTitle_->setText(row.value(titleKey).toString());
    // The whole row map is kept and is readable through dictionaryCellValue().
    dictionaryCellValue_ = row;
}

void SettingsTableViewCell::showPlainBackground()
{
    imageViewBackground_->setImage(ui::Image::named(QStringLiteral("ios7_cell_bg")));
}

void SettingsTableViewCell::addBlueBackgroundForCell()
{
    showPlainBackground();
}

void SettingsTableViewCell::removeBlueBackgroundForCell()
{
    showPlainBackground();
}

void SettingsTableViewCell::removeRowDetail()
{
    // After the delete the QPointer reads null, so a second call deletes nothing.
    delete imageViewRowDetail_.data();
}

void SettingsTableViewCell::addSwitcher()
{
    auto* toggle = new ui::Switch;
    // isHideRightMenu also pushes the stored state onto the strip as it reads it.
    toggle->setOn(!isHideRightMenu());
    toggle->addTarget(
        this, [this](ui::Control* sender) { switchValueChanged(static_cast<ui::Switch*>(sender)); },
        ui::Control::ValueChanged);
    setAccessoryView(toggle);
    // Each call makes a new switch and replaces the accessory; switchButton_ points to the latest
    // one.
    switchButton_ = toggle;
}

// On stores "YES" and the flip below makes it "NO": the strip shows. Off the other way.
void SettingsTableViewCell::switchValueChanged(ui::Switch* sender)
{
    // Two writes happen: this one, then the flip. Switching on ends with "NO", and the strip shows
    // (applyToStrip(false)).
    ORVABiz::setUserDefaultValue(sender->isOn() ? hideValue : showValue,
                                 QString::fromLatin1(MainViewController::hideRightMenuKey));
    setHideRightMenuStatus();
}

void SettingsTableViewCell::switchAppIcons(ui::Switch* sender)
{
    // One flag is shared by every cell and call; it starts false, so the first call turns the
    // switch on and posts "show".
    static bool showsAppIcons = false;
    showsAppIcons = !showsAppIcons;
    sender->setOn(showsAppIcons, true);
    ns::NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(
        showsAppIcons ? MainViewController::showAppsIconNotification : MainViewController::hideAppsIconNotification));
}

QString SettingsTableViewCell::storedHideRightMenu()
{
    return ORVABiz::userDefaultValueWithKey(QString::fromLatin1(MainViewController::hideRightMenuKey)).toString();
}

bool SettingsTableViewCell::isHideRightMenu()
{
    // Only an exact "YES" hides the strip; an empty or missing value shows it.
    const bool hidden = storedHideRightMenu() == hideValue;
    applyToStrip(hidden);
    return hidden;
}

void SettingsTableViewCell::setHideRightMenuStatus()
{
    // For example, a stored "YES" becomes "NO" and the strip shows; anything else becomes "YES"
    // and the strip hides.
    const QString flipped = storedHideRightMenu() == hideValue ? showValue : hideValue;
    ORVABiz::setUserDefaultValue(flipped, QString::fromLatin1(MainViewController::hideRightMenuKey));
    applyToStrip(flipped == hideValue);
}

// Only the tablet's main screen has the strip; a phone never makes one.
void SettingsTableViewCell::applyToStrip(bool hidden)
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    // The cast gives null when there is no delegate or its main controller is another type, and
    // then nothing changes.
    auto* mainScreen = qobject_cast<MainViewController*>(delegate ? delegate->mainViewController() : nullptr);
    if (mainScreen)
        mainScreen->otherAppsView()->setHidden(hidden);
}
