/*
 * The settings page. loadView adds a table through SettingsSheetLook, and viewDidLoad fills the
 * rows in initTableViewList. A tablet gets the strip row first; every device then gets Data
 * Statistics and Remove All. A selection is matched by its localized title. Remove All asks for
 * confirmation through a tagged alert, and a YES passes through the editor's unsaved-text guard
 * before removeAllNow runs. removeAllNow removes the files, reloads the current list and reports
 * the result after a delay. close dismisses the page and clears the shared reference to it.
 */
#include "library/SettingsViewController.h"

#include "app/ORVABiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "library/DataSSViewController.h"
#include "library/LibraryOperations.h"
#include "library/SettingsTableViewCell.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

QString text(const QString& key)
{
    return ORVABiz::localizationStringWithKey(key);
}

const QString stripSwitchKey = QStringLiteral("Strings_MainPageSettings");
const QString dataStatisticsKey = QStringLiteral("Data Statistics");
const QString removeAllKey = QStringLiteral("Remove All Local Files");

QVariantMap row(const QString& titleKey, const QString& logo)
{
    // The row stores the localized title, so didSelectRowAtIndexPath compares localized strings.
    return {{SettingsTableViewCell::titleKey, text(titleKey)}, {SettingsTableViewCell::logoKey, logo}};
}

void showNotice(const QString& messageKey)
{
    auto* alert = new ui::AlertView(QString(), text(messageKey), nullptr, text(QStringLiteral("OK")));
    alert->show();
}

} // namespace

SettingsViewController::SettingsViewController(QObject* parent) : ui::ViewController(parent) {}

void SettingsViewController::loadView()
{
    ui::ViewController::loadView();
    tableForSettings_ = addTable(*this, this);
}

void SettingsViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    initTableViewList();
    setTitle(text(QStringLiteral("Settings")));
    addCloseButton(*this, [this] { close(); });
    // Escape is Close; return has nothing to confirm here.
    ui::DialogKeys::attach(view(), {}, [this] { close(); });
    // Resetting before the reload leaves no row marked as picked.
    loadingRowIndex_ = -1;
    tableForSettings_->reloadData();
}

void SettingsViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    ORVABiz::setTitleForNav(this);
}

void SettingsViewController::initTableViewList()
{
    settingFunctionArr_.clear();
    // A phone shows 2 rows and a tablet 3, with the strip row at index 0.
    if (!ui::DeviceProfile::current().isPhone())
        settingFunctionArr_.append(row(stripSwitchKey, QStringLiteral("icon_s_hideIcons")));
    settingFunctionArr_.append(row(dataStatisticsKey, QStringLiteral("icon_s_data Staticstics")));
    settingFunctionArr_.append(row(removeAllKey, QStringLiteral("icon_s_remove")));
}

void SettingsViewController::close()
{
    // The shared settings reference is cleared only after the dismissal finishes.
    dismissViewControllerAnimated(true, [] { StaticObjects::shareCurrentStaticObjects()->setViewControllerSetting(nullptr); });
}

int SettingsViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return int(settingFunctionArr_.size());
}

ui::TableViewCell* SettingsViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                 const ui::IndexPath& indexPath)
{
    // In this file, cells under this identifier are made only as SettingsTableViewCell, just
    // below.
    auto* cell = static_cast<SettingsTableViewCell*>(tableView.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = new SettingsTableViewCell(cellIdentifier);
    cell->setCellValue(settingFunctionArr_.at(indexPath.row()));
    cell->setAccessoryType(ui::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // On a tablet, row 0 swaps the disclosure arrow for the switch. Other rows clear the accessory
    // view, because a reused cell could still hold a switch.
    if (!ui::DeviceProfile::current().isPhone() && indexPath.row() == 0) {
        cell->addSwitcher();
        cell->setAccessoryType(ui::TableViewCell::AccessoryType::None);
    } else {
        cell->setAccessoryView(nullptr);
    }
    // A reused cell gets the plain background back every time.
    cell->removeBlueBackgroundForCell();
    return cell;
}

void SettingsViewController::setRowBackground(ui::TableView& tableView, qint64 row)
{
    if (auto* cell = qobject_cast<SettingsTableViewCell*>(tableView.cellForRowAtIndexPath(ui::IndexPath(int(row), 0))))
        cell->addBlueBackgroundForCell();
}

void SettingsViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // addBlueBackgroundForCell restores the plain background for this cell type, so neither the
    // old row nor the new one looks picked.
    if (loadingRowIndex_ >= 0)
        setRowBackground(tableView, loadingRowIndex_);
    setRowBackground(tableView, indexPath.row());
    loadingRowIndex_ = indexPath.row();
    const QString title = settingFunctionArr_.at(indexPath.row()).value(SettingsTableViewCell::titleKey).toString();
    // The strip row matches neither title; its switch does that row's work.
    if (title == text(dataStatisticsKey)) {
        if (ui::NavigationController* sheet = navigationController())
            sheet->pushViewController(new DataSSViewController, true);
    } else if (title == text(removeAllKey)) {
        removeAllData();
    }
}

void SettingsViewController::removeAllData()
{
    auto* alert = new ui::AlertView(QString(), text(QStringLiteral("AlertViewMessageRemoveAllData")), this,
                                    text(QStringLiteral("NO")), {text(QStringLiteral("YES"))});
    alert->setTag(removeAllDataTag);
    alert->show();
}

void SettingsViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    // Other alerts sent to this delegate, and the NO button, do nothing.
    if (alertView.tag() != removeAllDataTag || buttonIndex != 1)
        return;
    // An editor with unsaved changes would lose its file and its side file: it is asked
    // about first, and NO removes nothing.
    AppHooks::editor().guardUnsavedText(&SettingsViewController::removeAllNow);
}

void SettingsViewController::removeAllNow()
{
    // The result is taken before the reload, and the list then shows whatever remains.
    const bool everythingRemoved = LibraryOperations::removeAll();
    AppHooks::fileList().reloadFolderContents(StaticObjects::shareCurrentStaticObjects()->staticCurrentListViewController());
    // Only the bool is captured and the callee is static, so the notice still appears if the page
    // has closed in the meantime.
    ns::Scheduler::performAfterDelay(finishRemoveDelay, [everythingRemoved] { finishRemoveData(everythingRemoved); });
}

void SettingsViewController::finishRemoveData(bool everythingRemoved)
{
    // Both messages are keys translated through text() before the alert shows.
    showNotice(everythingRemoved ? QStringLiteral("Data remove OK!") : QStringLiteral("Data remove failed"));
}
