/*
 * Prints a view through its Printable. drawPages opens a painter on the device and ends one blank
 * page for each page before the start page. It then switches the painter to points with
 * measureInPoints and hands the printable area, cut to any maximum size, to the printable's
 * printPages, whose page count it returns.
 */
#include "platform/ui/ViewPrintFormatter.h"

#include "platform/ui/Printable.h"
#include "platform/ui/View.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace ui {

namespace {

constexpr qreal pointsPerInch = 72;

// A maximum of 0 means no limit: a 540-point width with a maximum of 400 gives 400, and with a
// maximum of 0 gives 540.
qreal limited(qreal length, qreal maximum)
{
    return maximum > 0 ? qMin(length, maximum) : length;
}

} // namespace

ViewPrintFormatter::ViewPrintFormatter(View* view, const Printable* printable)
    : QObject(view), view_(view), printable_(printable)
{
}

View* ViewPrintFormatter::view() const
{
    return view_;
}

int ViewPrintFormatter::drawPages(QPagedPaintDevice& device) const
{
    if (!view_)
        return 0;
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    for (int page = 0; page < startPage_; ++page)
        device.newPage();
    const QSizeF printable = measureInPoints(painter, device).size();
    const QRectF area(0, 0, limited(printable.width(), maximumContentWidth_),
                      limited(printable.height(), maximumContentHeight_));
    return printable_->printPages(painter, device, area);
}

QRectF ViewPrintFormatter::measureInPoints(QPainter& painter, const QPagedPaintDevice& device)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling by the device's logical dots per inch over 72 makes one painter unit one point; at
    // 300 dpi the factor is 300 / 72 ≈ 4.17.
    painter.scale(device.logicalDpiX() / pointsPerInch, device.logicalDpiY() / pointsPerInch);
    return QRectF(QPointF(0, 0), device.pageLayout().paintRect(QPageLayout::Point).size());
}

} // namespace ui
