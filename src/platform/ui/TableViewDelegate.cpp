/*
 * Supplies the delegate's default answers: a row takes the table's rowHeight, headers and footers
 * take TableView::automaticDimension so the table sizes them itself, selecting or deselecting
 * keeps the tapped row, and every row edits as Delete with a "Delete" button.
 */
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace ui {

qreal TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, const IndexPath&)
{
    return tableView.rowHeight();
}

qreal TableViewDelegate::heightForHeaderInSection(TableView&, int)
{
    return TableView::automaticDimension;
}

qreal TableViewDelegate::heightForFooterInSection(TableView&, int)
{
    return TableView::automaticDimension;
}

std::optional<IndexPath> TableViewDelegate::willSelectRowAtIndexPath(TableView&, const IndexPath& indexPath)
{
    return indexPath;
}

std::optional<IndexPath> TableViewDelegate::willDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath)
{
    return indexPath;
}

TableViewCell::EditingStyle TableViewDelegate::editingStyleForRowAtIndexPath(TableView&, const IndexPath&)
{
    return TableViewCell::EditingStyle::Delete;
}

QString TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&)
{
    return QStringLiteral("Delete");
}

} // namespace ui
