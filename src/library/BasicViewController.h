#pragma once

#include "app/DirectoryElement.h"
#include "library/CenterViewController.h"

// A list of library entries: the folder's sorted listing, the rows shown (the listing
// filtered by name, or the listing itself) and the open row.
class BasicViewController : public CenterViewController {
    Q_OBJECT
public:
    static constexpr qint64 noOpenRow = -1;
    static constexpr qint64 openRowCleared = -9527;

    using CenterViewController::CenterViewController;

    const DirectoryElementList& arrayOfSearch() const { return arrayOfSearch_; }
    void setArrayOfSearch(const DirectoryElementList& rows) { arrayOfSearch_ = rows; }
    const DirectoryElementList& arrayOfOrignal() const { return arrayOfOrignal_; }
    void setArrayOfOrignal(const DirectoryElementList& listing) { arrayOfOrignal_ = listing; }
    // The index into arrayOfSearch of the entry last opened or highlighted.
    qint64 loadingRowIndex() const { return loadingRowIndex_; }
    void setLoadingRowIndex(qint64 row) { loadingRowIndex_ = row; }

private:
    DirectoryElementList arrayOfSearch_;
    DirectoryElementList arrayOfOrignal_;
    qint64 loadingRowIndex_ = noOpenRow;
};
