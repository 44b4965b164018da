/*
 * addTable builds a table over the whole page and sets this object as its delegate, so the row and
 * header heights come from the methods here. addCloseButton puts a white Done-style button on the
 * right of the page's bar, and the button runs the given callback.
 */
#include "library/SettingsSheetLook.h"

#include "app/ORVABiz.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

ui::TableView* SettingsSheetLook::addTable(ui::ViewController& page, ui::TableViewDataSource* dataSource)
{
    ui::View* root = page.view();
    auto* table = new ui::TableView(root->bounds());
    table->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    // The table's own row height is set too, and matches what heightForRowAtIndexPath returns.
    table->setRowHeight(rowHeight());
    table->setDataSource(dataSource);
    table->setDelegate(this);
    root->addSubview(table);
    return table;
}

qreal SettingsSheetLook::rowHeight()
{
    // 50 on a phone, 70 on anything else.
    return ui::DeviceProfile::current().isPhone() ? 50 : 70;
}

qreal SettingsSheetLook::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return rowHeight();
}

qreal SettingsSheetLook::heightForHeaderInSection(ui::TableView&, int)
{
    return headerHeight;
}

ui::View* SettingsSheetLook::viewForHeaderInSection(ui::TableView& tableView, int)
{
    // Each section gets a new clear view as wide as the table, which leaves a 10-point gap.
    auto* header = new ui::View(QRectF(0, 0, tableView.bounds().width(), headerHeight));
    header->setBackgroundColor(Qt::transparent);
    return header;
}

void SettingsSheetLook::addCloseButton(ui::ViewController& page, std::function<void()> close)
{
    // The callback is moved into the button's handler, and the page is passed as the button's
    // owner.
    auto* item = new ui::BarButtonItem(ORVABiz::localizationStringWithKey(QStringLiteral("Close")), &page,
                                       [close = std::move(close)](ui::BarButtonItem*) { close(); });
    item->setStyle(ui::BarButtonItem::Style::Done);
    item->setTintColor(Qt::white);
    page.navigationItem()->setRightBarButtonItem(item);
}
