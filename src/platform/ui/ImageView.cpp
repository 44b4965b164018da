#include "platform/ui/ImageView.h"

#include <QPainter>
#include <QPaintDevice>

#include <cmath>

namespace ui {

namespace {

// A picture that overflows the rectangle along an axis shows none of its edges there:
// starting it on a whole pixel of the device along that axis moves it by less than half
// a pixel, and lets an opaque picture be copied instead of blended at every repaint.
QRectF onWholePixelsWhereClipped(const QPainter& painter, const QRectF& placed, const QRectF& rect)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const QTransform& transform = painter.worldTransform();
    if (transform.type() > QTransform::TxTranslate || ratio <= 0)
        return placed;
    const QPointF device = transform.map(placed.topLeft()) * ratio;
    QPointF shift;
    if (placed.width() > rect.width())
        shift.setX((std::round(device.x()) - device.x()) / ratio);
    if (placed.height() > rect.height())
        shift.setY((std::round(device.y()) - device.y()) / ratio);
    return placed.translated(shift);
}

} // namespace

ImageView::ImageView(const QRectF& frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Image& image) : ImageView(QRectF(QPointF(0, 0), image.size()))
{
    image_ = image;
}

void ImageView::setImage(const Image& image)
{
    image_ = image;
    update();
}

void ImageView::setHighlightedImage(const Image& image)
{
    highlightedImage_ = image;
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    contentMode_ = mode;
    update();
}

Image ImageView::displayedImage() const
{
    return highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
}

QSizeF ImageView::sizeThatFits(const QSizeF&) const
{
    return image_.size();
}

QRectF ImageView::placement(const QSizeF& picture, const QRectF& rect, ContentMode mode)
{
    if (mode == ContentMode::ScaleToFill || picture.isEmpty())
        return rect;
    QSizeF size = picture;
    if (mode == ContentMode::ScaleAspectFit)
        size.scale(rect.size(), Qt::KeepAspectRatio);
    else if (mode == ContentMode::ScaleAspectFill)
        size.scale(rect.size(), Qt::KeepAspectRatioByExpanding);
    QRectF placed(QPointF(0, 0), size);
    placed.moveCenter(rect.center());
    return placed;
}

bool ImageView::fillsItsRectangle() const
{
    const bool fills = contentMode_ == ContentMode::ScaleToFill || contentMode_ == ContentMode::ScaleAspectFill;
    return fills && !displayedImage().isNull();
}

void ImageView::draw(QPainter& painter, const QRectF& rect)
{
    const Image shown = displayedImage();
    shown.draw(painter, onWholePixelsWhereClipped(painter, placement(shown.size(), rect, contentMode_), rect));
}

} // namespace ui
