/*
 * Keeps one folder's full listing, the filter text and the rows that text leaves, and works the
 * open row out again whenever the rows are replaced, since every change of listing or filter goes
 * through setRows. The open entry, not its index, is what lasts: markOpenRow stores both, and
 * setRows looks the entry up in the new rows. Lookups by entry or by on-disk name scan the rows in
 * order and answer noOpenRow when nothing matches.
 */
#include "library/ListRowState.h"

#include "library/FolderListing.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

void ListRowState::setListing(const DirectoryElementList& listing)
{
    listing_ = listing;
    // Filtered from the stored listing, so the current text applies to the new listing rather than
    // to the old rows.
    setRows(FolderListing::filtered(listing_, filterText_));
}

void ListRowState::setListing(const DirectoryElementList& listing, const DirectoryElementList& rows)
{
    // The rows are taken as given; nothing here filters them again by filterText_.
    listing_ = listing;
    setRows(rows);
}

void ListRowState::setFilterText(const QString& text)
{
    filterText_ = text;
    // Always filtered from the whole listing, not from the current rows, so a shorter text widens
    // the rows again.
    setRows(FolderListing::filtered(listing_, text));
}

void ListRowState::dropFilter()
{
    filterText_ = QString();
    setRows(listing_);
}

bool ListRowState::showListingWhenNoRows()
{
    if (!rows_.isEmpty())
        return false;
    // Only an empty result is replaced; filterText_ stays, so the next setListing filters by it
    // again.
    setRows(listing_);
    return true;
}

// The mark stays with its entry: while the filter hides it no row is marked.
void ListRowState::setRows(const DirectoryElementList& rows)
{
    rows_ = rows;
    // With no open entry the open row is left as it was, which keeps openRowCleared; an open entry
    // missing from the new rows gives noOpenRow.
    if (openElement_)
        openRow_ = rowOf(*openElement_);
}

DirectoryElementList ListRowState::selectedRows() const
{
    return selectedElements(rows_);
}

void ListRowState::markOpenRow(qint64 row)
{
    openRow_ = row;
    // QList::value gives a null pointer for an index outside the rows, such as noOpenRow, so no
    // entry is kept.
    openElement_ = rows_.value(row);
}

void ListRowState::clearOpenRow()
{
    openRow_ = noOpenRow;
    openElement_.reset();
}

void ListRowState::clearOpenRowForSort()
{
    openRow_ = openRowCleared;
    openElement_.reset();
}

qint64 ListRowState::rowOf(const DirectoryElement& element) const
{
    for (qsizetype row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row)->isEqual(element))
            return row;
    }
    return noOpenRow;
}

qint64 ListRowState::rowWithName(const QString& name) const
{
    for (qsizetype row = 0; row < rows_.size(); ++row) {
        NSLOG(rows_.at(row)->name);
        // Compares the last path component, which keeps the name's bytes, not the shown name.
        if (ns::PathString::lastPathComponent(rows_.at(row)->path) == name)
            return row;
    }
    return noOpenRow;
}

qint64 ListRowState::rowNamed(const QString& name) const
{
    const qint64 row = rowWithName(name);
    // Example: three rows and no match give row 2; with no rows, size minus one is -1, which
    // equals noOpenRow.
    return row == noOpenRow ? rows_.size() - 1 : row;
}
