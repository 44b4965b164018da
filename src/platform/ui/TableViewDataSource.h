#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <QString>

namespace ui {

class TableView;

// Where a table takes its rows from. The number of rows and the cell of a row are
// required; the rest is optional. Methods are named after the keyword that follows the
// table in the platform's selectors (tableView:numberOfRowsInSection: is
// numberOfRowsInSection(tableView, section)). Held by the table without ownership.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // The cell for a row that comes into view, made or taken from
    // dequeueReusableCellWithIdentifier; the table takes it over.
    virtual TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) = 0;

    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    // A null text: no title.
    virtual QString titleForHeaderInSection(TableView&, int) { return QString(); }
    virtual QString titleForFooterInSection(TableView&, int) { return QString(); }
    // Whether the row may be edited (deleted) in edit mode or by a swipe.
    virtual bool canEditRowAtIndexPath(TableView&, const IndexPath&) { return true; }

    // The user confirmed the deletion (or insertion) of the row. The data source changes
    // its rows and then tells the table (deleteRowsAtIndexPaths or reloadData).
    virtual void commitEditingStyle(TableView&, TableViewCell::EditingStyle, const IndexPath&) {}
    // The platform offers swipe to delete only to data sources that implement
    // commitEditingStyle; C++ cannot ask that, so a data source that overrides it says so
    // here.
    virtual bool implementsCommitEditingStyle() const { return false; }
};

} // namespace ui
