/*
 * Places the header at negative y, so it shows only when the content is pulled down. The drag
 * callbacks compare the content offset with -releaseDistance. Starting a refresh insets the top by
 * the header's height to keep the header in view, and reloadData takes that inset away again.
 */
#include "library/PullToRefreshTableView.h"

PullToRefreshTableView::PullToRefreshTableView(const QRectF& frame) : TableView(frame)
{
    auto* header = new StateView(QRectF(0, -StateView::height, frame.width(), StateView::height), 0);
    headerView_ = header;
    addSubview(header);
}

void PullToRefreshTableView::tableViewDidDragging()
{
    if (!headerView_ || headerView_->currentState() == StateView::Refreshing)
        return;
    // For example, an offset of -60 (below -50) shows "release", while exactly -50 shows "pull".
    headerView_->changeState(contentOffset().y() < -releaseDistance ? StateView::ReleaseToReload
                                                                     : StateView::PullToRefresh);
}

int PullToRefreshTableView::tableViewDidEndDragging()
{
    if (!headerView_ || headerView_->currentState() == StateView::Refreshing)
        return 0;
    if (contentOffset().y() >= -releaseDistance)
        return 0;
    headerView_->changeState(StateView::Refreshing);
    setContentInset(ui::EdgeInsets{StateView::height, 0, 0, 0});
    return 1;
}

void PullToRefreshTableView::reloadData(bool)
{
    ui::TableView::reloadData();
    // The top inset goes back to 0, so the header slides out of view; the bottom inset stays 100.
    setContentInset(ui::EdgeInsets{0, 0, bottomInset, 0});
    if (headerView_) {
        headerView_->changeState(StateView::PullToRefresh);
        headerView_->updateTimeLabel();
    }
}
