/*
 * Builds a shown window holding a paging scroll view of three side-by-side zoomable pages, and
 * logs what they report so tests can read it. Each ZoomPage is its own delegate and appends zoom
 * ends, taps and double taps to its own log. PagerLog appends the pager's x offset each time the
 * pager comes to rest.
 */
#include "ZoomPagesSupport.h"

#include <cmath>

namespace {

QString pointText(const QPointF& point)
{
    // Uses arg's default number format, so the point (12.5, 40) reads "12.5,40".
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

} // namespace

ZoomPage::ZoomPage(const QRectF& frame) : ui::ScrollView(frame), content(new ui::View(QRectF(QPointF(), frame.size())))
{
    addSubview(content);
    setDelegate(this);
    setMinimumZoomScale(1);
    setMaximumZoomScale(4);
}

void ZoomPage::scrollViewDidEndZooming(ui::ScrollView&, ui::View*, qreal scale)
{
    log << QStringLiteral("end zoom %1").arg(scale);
}

void ZoomPage::tapped(const QPointF& point)
{
    log << QStringLiteral("tap ") + pointText(point);
}

void ZoomPage::doubleTapped(const QPointF& point)
{
    log << QStringLiteral("double ") + pointText(point);
}

void PagerLog::scrollViewDidEndDecelerating(ui::ScrollView& view)
{
    log << QStringLiteral("rest %1").arg(view.contentOffset().x());
}

ZoomPagesWindow::ZoomPagesWindow() : window(std::make_unique<ui::Window>())
{
    // The pager shows one square page, but its content is three pages wide, so paging can rest at
    // x = 0, 200 and 400.
    pager = new ui::ScrollView(QRectF(pagerOrigin, QSizeF(pageWidth, pageWidth)));
    pager->setPagingEnabled(true);
    pager->setContentSize(QSizeF(3 * pageWidth, pageWidth));
    pager->setDelegate(&pagerLog);
    for (int index = 0; index < 3; ++index) {
        // Each page sits one page width further right inside the pager's content.
        pages.append(new ZoomPage(QRectF(index * pageWidth, 0, pageWidth, pageWidth)));
        pager->addSubview(pages.last());
    }
    window->addSubview(pager);
    window->makeKeyAndVisible();
}

int ZoomPagesWindow::shownPage() const
{
    // Rounds the offset to the nearest page: an offset of 390 gives 1.95, which rounds to page 2.
    return int(std::lround(pager->contentOffset().x() / pageWidth));
}
