#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Window.h"

#include <QStringList>

#include <memory>

// A zoomable page (1 to 4) whose content is one view filling it at zoom 1; it records
// its taps and the ends of its zooms.
class ZoomPage : public ui::ScrollView, public ui::ScrollViewDelegate {
public:
    explicit ZoomPage(const QRectF& frame);

    ui::View* content;
    QStringList log;

    ui::View* viewForZoomingInScrollView(ui::ScrollView&) override { return content; }
    void scrollViewDidEndZooming(ui::ScrollView&, ui::View*, qreal scale) override;

protected:
    void tapped(const QPointF& point) override;
    void doubleTapped(const QPointF& point) override;
};

// Records where the pager comes to rest.
class PagerLog : public ui::ScrollViewDelegate {
public:
    QStringList log;
    void scrollViewDidEndDecelerating(ui::ScrollView& view) override;
};

// A shown window with a pager of three 200-point pages at (0, 100).
struct ZoomPagesWindow {
    static constexpr qreal pageWidth = 200;
    static inline const QPointF pagerOrigin{0, 100};

    ZoomPagesWindow();

    // A point of the pager's frame in the window.
    static QPointF inWindow(qreal x, qreal y) { return pagerOrigin + QPointF(x, y); }
    int shownPage() const;

    std::unique_ptr<ui::Window> window;
    ui::ScrollView* pager;
    QList<ZoomPage*> pages;
    PagerLog pagerLog;
};
