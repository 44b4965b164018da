#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TableViewCell.h"

#include <QString>

#include <optional>

namespace ui {

class TableView;
class View;

// What a table asks about its look and tells about selection and editing; it is also
// the table's scroll-view delegate. Every method is optional; the defaults are the
// table's own values. Methods are named after the keyword that follows the table in the
// platform's selectors (tableView:didSelectRowAtIndexPath: is
// didSelectRowAtIndexPath(tableView, indexPath)). Held without ownership.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // The table's rowHeight by default.
    virtual qreal heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
    // TableView::automaticDimension: the table's own header height (none without a title or view).
    virtual qreal heightForHeaderInSection(TableView&, int section);
    virtual qreal heightForFooterInSection(TableView&, int section);
    // A view for the section's header or footer instead of its title. The table takes
    // it over and releases it when it leaves the screen or on a reload, unless it has
    // been given a parent of its own meanwhile; a delegate that keeps one holds a QPointer.
    virtual View* viewForHeaderInSection(TableView&, int) { return nullptr; }
    virtual View* viewForFooterInSection(TableView&, int) { return nullptr; }

    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}

    // Whether a press on the row highlights it.
    virtual bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
    // The row to select instead of the tapped one; nothing: no selection.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& indexPath);
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual std::optional<IndexPath> willDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath);
    virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) {}

    // Delete, for every row, by default.
    virtual TableViewCell::EditingStyle editingStyleForRowAtIndexPath(TableView&, const IndexPath&);
    // "Delete" by default.
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&);
    // A swipe began or ended showing the delete button of the row.
    virtual void willBeginEditingRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void didEndEditingRowAtIndexPath(TableView&, const IndexPath&) {}
};

} // namespace ui
