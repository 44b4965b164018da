#pragma once

#include "app/DirectoryElement.h"
#include "library/CenterViewController.h"
#include "library/ListRowState.h"

// A list of library entries: the folder's sorted listing, the rows shown (the listing
// filtered by name, or the listing itself) and the open row, kept in its row state.
class BasicViewController : public CenterViewController {
    Q_OBJECT
public:
    static constexpr qint64 noOpenRow = ListRowState::noOpenRow;
    static constexpr qint64 openRowCleared = ListRowState::openRowCleared;

    using CenterViewController::CenterViewController;

    const DirectoryElementList& arrayOfSearch() const { return rowState_.rows(); }
    const DirectoryElementList& arrayOfOrignal() const { return rowState_.listing(); }
    // The index into arrayOfSearch of the entry last opened or highlighted.
    qint64 loadingRowIndex() const { return rowState_.openRow(); }
    const ListRowState& rowState() const { return rowState_; }

protected:
    ListRowState& changeableRowState() { return rowState_; }

private:
    ListRowState rowState_;
};
