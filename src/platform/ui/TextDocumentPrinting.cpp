/*
 * Prints a clone of a rich-text document page by page. The clone is laid out against a 1×1 image
 * whose resolution is unitsPerInch, split into pages of the area's size in those units, and each
 * page is drawn scaled back to points at the area's corner.
 */
#include "platform/ui/TextDocumentPrinting.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <memory>

namespace ui {

namespace {

constexpr qreal pointsPerInch = 72;
constexpr qreal metresPerInch = 0.0254;

} // namespace

int TextDocumentPrinting::printPages(const QTextDocument& source, QPainter& painter, QPagedPaintDevice& device,
                                     const QRectF& area, qreal unitsPerInch)
{
    // A clone, so the source's layout and page size are left alone.
    const std::unique_ptr<QTextDocument> document(source.clone());
    QImage reference(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(unitsPerInch / metresPerInch);
    reference.setDotsPerMeterX(dotsPerMeter);
    reference.setDotsPerMeterY(dotsPerMeter);
    document->documentLayout()->setPaintDevice(&reference);
    // With unitsPerInch 96 the scale is 0.75, and an area 540 points wide makes pages 720 units
    // wide.
    const qreal scale = pointsPerInch / unitsPerInch;
    const QSizeF page = area.size() / scale;
    document->setPageSize(page);
    const int pages = document->pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            device.newPage();
        painter.save();
        painter.translate(area.topLeft());
        painter.scale(scale, scale);
        // Moves page `index` up to the area's top, so each page is drawn at the same place on its
        // sheet.
        painter.translate(0, -index * page.height());
        document->drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
    }
    return pages;
}

} // namespace ui
