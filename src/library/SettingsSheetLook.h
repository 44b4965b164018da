#pragma once

#include "platform/ui/TableViewDelegate.h"

#include <QtGlobal>

#include <functional>

namespace ui {
class TableView;
class TableViewDataSource;
class View;
class ViewController;
} // namespace ui

// What the settings and the data statistics share, as their tables' delegate: a table
// over the whole page without separators, rows 50 high on a phone and 70 on a tablet,
// a clear section header 10 high, and the white "Close" button at the right of the bar.
class SettingsSheetLook : public ui::TableViewDelegate {
public:
    static constexpr qreal headerHeight = 10;

    static qreal rowHeight();

    qreal heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(ui::TableView& tableView, int section) override;
    ui::View* viewForHeaderInSection(ui::TableView& tableView, int section) override;

protected:
    // The page's table, with this look as its delegate.
    ui::TableView* addTable(ui::ViewController& page, ui::TableViewDataSource* dataSource);
    static void addCloseButton(ui::ViewController& page, std::function<void()> close);
};
