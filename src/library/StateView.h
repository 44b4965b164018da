#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// The pull-to-refresh header above a list's rows: an arrow that turns as the pull
// passes the release point, a spinner while the list refreshes, the state's text and
// the time of the last update.
class StateView : public ui::View {
    Q_OBJECT
public:
    enum State { PullToRefresh = 0, ReleaseToReload = 1, Refreshing = 2, ReleaseAgain = 3, Quiet = 4 };
    static constexpr qreal height = 40;

    // The height is always 40; any view type but 0 is stored as 1.
    StateView(const QRectF& frame, int viewType);

    ui::ActivityIndicatorView* indicatorView() const { return indicatorView_; }
    ui::ImageView* arrowView() const { return arrowView_; }
    ui::Label* stateLabel() const { return stateLabel_; }
    ui::Label* timeLabel() const { return timeLabel_; }
    int viewType() const { return viewType_; }
    int currentState() const { return currentState_; }

    void changeState(int state);
    // "Last_Update" and the time now, as "MM-dd HH:mm".
    void updateTimeLabel();

private:
    ui::Label* makeLabel(const QRectF& frame, const QString& text);

    QPointer<ui::ActivityIndicatorView> indicatorView_;
    QPointer<ui::ImageView> arrowView_;
    QPointer<ui::Label> stateLabel_;
    QPointer<ui::Label> timeLabel_;
    int viewType_ = 0;
    int currentState_ = PullToRefresh;
};
