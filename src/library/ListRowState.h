#pragma once

#include "app/DirectoryElement.h"

#include <QString>

// What one folder's list shows and which of it is picked, apart from the screen: the
// sorted listing, the rows the filter text leaves (the listing itself when there is
// none), the ticks among the rows, the ticks a pull-to-refresh asks the next listing to
// keep, the open row that follows its entry when the rows change, and edit mode.
//
// Main thread only. The refresh and thumbnail threads never touch it: they are given
// plain inputs or a copy of the rows (the lists are implicitly shared, the entries'
// thumbnails guarded) and hand back a finished listing that replaces the arrays as a
// whole; the shown array is never changed in place.
class ListRowState {
public:
    static constexpr qint64 noOpenRow = -1;
    static constexpr qint64 openRowCleared = -9527;

    const DirectoryElementList& listing() const { return listing_; }
    const DirectoryElementList& rows() const { return rows_; }
    const QString& filterText() const { return filterText_; }

    // A new listing, filtered by the current text.
    void setListing(const DirectoryElementList& listing);
    // A new listing with the rows already filtered by the current text.
    void setListing(const DirectoryElementList& listing, const DirectoryElementList& rows);
    // Keeps the text and shows the listing's entries whose name holds it (any case).
    void setFilterText(const QString& text);
    // No filter: every entry of the listing is a row.
    void dropFilter();
    // Shows the whole listing when the filter leaves no row; true when it did.
    bool showListingWhenNoRows();

    // The ticked entries among the rows, in row order.
    DirectoryElementList selectedRows() const;
    // The ticks the next listing restores (a pull-to-refresh keeps them across).
    const DirectoryElementList& ticksToRestore() const { return ticksToRestore_; }
    void keepTicksForNextListing() { ticksToRestore_ = selectedRows(); }
    void forgetTicksToRestore() { ticksToRestore_.clear(); }

    // The index into the rows of the entry last opened or highlighted.
    qint64 openRow() const { return openRow_; }
    DirectoryElementPtr openElement() const { return openElement_; }
    void markOpenRow(qint64 row);
    void clearOpenRow();
    // After the sort sheet's clear notification: no row, and a value of its own.
    void clearOpenRowForSort();

    // The row of an equal entry (same name and path), or noOpenRow.
    qint64 rowOf(const DirectoryElement& element) const;
    // The first row whose entry has that name on disk (the last component of its path,
    // which keeps the name's bytes), else noOpenRow.
    qint64 rowWithName(const QString& name) const;
    // The same, else the last row; noOpenRow without rows.
    qint64 rowNamed(const QString& name) const;

    bool isEditing() const { return isEditing_; }
    void setEditing(bool editing) { isEditing_ = editing; }

private:
    void setRows(const DirectoryElementList& rows);

    DirectoryElementList listing_;
    DirectoryElementList rows_;
    QString filterText_;
    DirectoryElementList ticksToRestore_;
    qint64 openRow_ = noOpenRow;
    DirectoryElementPtr openElement_;
    bool isEditing_ = false;
};
