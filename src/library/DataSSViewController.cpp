/*
 * Builds the data statistics page, a table with one row that shows the library's file count and
 * total size. loadView creates the table with this controller as its data source. viewDidLoad then
 * fills settingFunctionArr_ with that row's map and reloads the table, so the figures are computed
 * once per load. cellForRowAtIndexPath hands the map to a CellForDataSS. Close dismisses the
 * navigation controller that holds the page rather than popping the page alone.
 */
#include "library/DataSSViewController.h"

#include "app/CommonFunction.h"
#include "app/FileManage.h"
#include "app/ORVABiz.h"
#include "library/CellForDataSS.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace {

// The blanks push the size towards the right end of the row's one line.
constexpr int phoneBlanks = 24;
constexpr int tabletBlanks = 66;

QString text(const char* key)
{
    return ORVABiz::localizationStringWithKey(QString::fromLatin1(key));
}

} // namespace

DataSSViewController::DataSSViewController(QObject* parent) : ui::ViewController(parent) {}

void DataSSViewController::loadView()
{
    ui::ViewController::loadView();
    tableForSettings_ = addTable(*this, this);
}

QString DataSSViewController::detailText()
{
    const qint64 count = FileManage::getFileCount(QString());
    // itemCountKey picks the localized phrase from the count, and StringFormat then puts the count
    // into that phrase.
    const QString countText = ns::StringFormat::with(text(CommonFunction::itemCountKey(count)), count);
    const QString sizeText = FileManage::stringForAllFileSize(FileManage::getFolderSize(QString()));
    // Phones get 24 blanks and tablets 66, so the size sits further right on a tablet's wider row;
    // the width is fixed when the text is built.
    const QString blanks(ui::DeviceProfile::current().isPhone() ? phoneBlanks : tabletBlanks, QLatin1Char(' '));
    return countText + blanks + sizeText;
}

void DataSSViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(text("Data Statistics"));
    addCloseButton(*this, [this] { close(); });
    // The back item has an empty title, so a page pushed on top of this one shows a back button
    // without text.
    navigationItem()->setBackBarButtonItem(new ui::BarButtonItem(QString(), nullptr, {}, this));
    // detailText is read here only, so the count and size are those at load time and do not
    // refresh while the page stays open.
    settingFunctionArr_ = {QVariantMap{{SettingsTableViewCell::titleKey, text("Local Files")},
                            {SettingsTableViewCell::logoKey, QStringLiteral("icon_S_local(50_50)")},
                            {SettingsTableViewCell::detailKey, detailText()}}};
    tableForSettings_->reloadData();
}

// The whole sheet goes, the settings with it.
void DataSSViewController::close()
{
    // With no navigation controller there is nothing to dismiss, and close does nothing.
    if (ui::NavigationController* sheet = navigationController())
        sheet->dismissViewControllerAnimated(true);
}

int DataSSViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // Zero rows before viewDidLoad fills the list, one after; the section argument is ignored.
    return int(settingFunctionArr_.size());
}

ui::TableViewCell* DataSSViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The static_cast relies on every cell queued under cellIdentifier being a CellForDataSS,
    // which holds while only this method makes them.
    auto* cell = static_cast<CellForDataSS*>(tableView.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = new CellForDataSS(cellIdentifier);
    cell->setCellValue(settingFunctionArr_.at(indexPath.row()));
    // Selection is turned off because the row only shows figures.
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
}

