/*
 * Paints the table's accessory pictures and editing controls into transparent, antialiased,
 * premultiplied ARGB images. Each picture is built on its first call through a function-local
 * static, and that same Image is returned on every later call. paint creates the QImage and
 * QPainter for a single drawing callback.
 */
#include "platform/ui/TableViewGlyphs.h"

#include "platform/ui/FontRegistry.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace ui {

namespace {

// Draws on a 22-wide canvas: a disc 20 wide inset by 1, then a white bar across the middle, and
// for plus a second bar crossing it, so both bars centre on (11, 11).
void drawRoundControl(QPainter& painter, const QColor& fill, bool plus)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(1, 1, 20, 20));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(6, 10, 10, 2), 1, 1);
    if (plus)
        painter.drawRoundedRect(QRectF(10, 6, 2, 10), 1, 1);
}

} // namespace

Image TableViewGlyphs::paint(const QSize& size, const std::function<void(QPainter&)>& drawing)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter);
    return Image(image);
}

Image TableViewGlyphs::disclosureIndicator()
{
    static const Image image = paint(QSize(8, 13), [](QPainter& painter) {
        painter.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The points sit on half-pixel centres so the 2-wide stroke lines up with the pixels. The
        // tip at x 6.5 plus the round cap's 1 reaches 7.5, which stays inside the 8-wide canvas.
        painter.drawPolyline(QPolygonF({QPointF(1.5, 1.5), QPointF(6.5, 6.5), QPointF(1.5, 11.5)}));
    });
    return image;
}

Image TableViewGlyphs::checkmark()
{
    static const Image image = paint(QSize(14, 11), [](QPainter& painter) {
        painter.setPen(QPen(tint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(1.5, 6), QPointF(5, 9.5), QPointF(12.5, 1.5)}));
    });
    return image;
}

Image TableViewGlyphs::detailButton()
{
    static const Image image = paint(QSize(22, 22), [](QPainter& painter) {
        painter.setPen(QPen(tint, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(1, 1, 20, 20));
        QFont font = FontRegistry::boldSystemFont(14);
        font.setItalic(false);
        painter.setFont(font);
        painter.drawText(QRectF(1, 1, 20, 20), Qt::AlignCenter, QStringLiteral("i"));
    });
    return image;
}

Image TableViewGlyphs::deleteControl()
{
    // The minus control is shared through drawRoundControl with the plus control below, so the two
    // differ only in fill colour and the vertical bar.
    static const Image image = paint(QSize(22, 22), [](QPainter& painter) { drawRoundControl(painter, deleteRed, false); });
    return image;
}

Image TableViewGlyphs::insertControl()
{
    static const Image image =
        paint(QSize(22, 22), [](QPainter& painter) { drawRoundControl(painter, QColor(76, 217, 100), true); });
    return image;
}

} // namespace ui
