#pragma once

#include "library/StateView.h"
#include "platform/ui/TableView.h"

#include <QPointer>

// A table with a pull-to-refresh header above its content: a pull past the release
// point and a release there starts a refresh, which holds the header in view until the
// table is reloaded.
class PullToRefreshTableView : public ui::TableView {
    Q_OBJECT
public:
    // How far past the top the content must be pulled (strictly) to refresh.
    static constexpr qreal releaseDistance = 50;

    explicit PullToRefreshTableView(const QRectF& frame);

    StateView* headerView() const { return headerView_; }
    void setHeaderView(StateView* view) { headerView_ = view; }

    // While the user drags: "release" past the release point, else "pull" (not while refreshing).
    void tableViewDidDragging();
    // On release: 1 when it starts a refresh (the header then stays in view), else 0.
    int tableViewDidEndDragging();
    // Reloads the rows and puts the header back to rest; the flag changes nothing.
    void reloadData(bool hasMoreRows);
    using ui::TableView::reloadData;

    static constexpr qreal bottomInset = 100;

private:
    QPointer<StateView> headerView_;
};
