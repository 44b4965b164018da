/*
 * Holds a picture and an optional highlighted one, chooses which to show from the highlighted
 * flag, and places it in the drawing rectangle by content mode. Each setter asks for a repaint.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>

namespace ui {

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
    // The highlighted picture is used only while highlighted and only when it is not null.
    return highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
}

QSizeF ImageView::sizeThatFits(const QSizeF&) const
{
    // The offered size is ignored, and the normal picture's size is given even while highlighted.
    return image_.size();
}

QRectF ImageView::placement(const QSizeF& picture, const QRectF& rect, ContentMode mode)
{
    // An empty picture takes the whole rectangle, whatever the mode.
    if (mode == ContentMode::ScaleToFill || picture.isEmpty())
        return rect;
    QSizeF size = picture;
    // A 200×100 picture in a 100×100 rectangle becomes 100×50 at y 25 when fitted, 200×100 at x
    // −50 when filled; Center keeps 200×100, centred.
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
    // Only the filling modes with something to draw cover every point; fitting and centring can
    // leave margins.
    const bool fills = contentMode_ == ContentMode::ScaleToFill || contentMode_ == ContentMode::ScaleAspectFill;
    return fills && !displayedImage().isNull();
}

void ImageView::draw(QPainter& painter, const QRectF& rect)
{
    const Image shown = displayedImage();
    shown.draw(painter, placement(shown.size(), rect, contentMode_));
}

} // namespace ui
