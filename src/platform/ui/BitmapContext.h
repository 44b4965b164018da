#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace ui {

// A drawing context over a new bitmap, like the platform's bitmap contexts: 8 bits per
// component, RGB, alpha last and premultiplied, starting transparent. Its user space has
// the origin at the bottom left and y growing upwards, and a picture drawn into a
// rectangle stands upright there, its top row along the rectangle's top edge; the
// transforms that callers concatenate are written for that space.
class BitmapContext {
public:
    // A context of whole pixels; it is null when no bitmap of that size can be made
    // (an empty or negative size, or one above 1 GiB of pixels).
    explicit BitmapContext(const QSizeF& size);

    bool isNull() const { return bitmap_.isNull(); }
    QSize size() const { return bitmap_.size(); }

    // Applies the transform to user space before the current one (like a chained
    // translate, rotate or scale of the current transform).
    void concatenate(const QTransform& transform);
    // Draws the bitmap into the rectangle of user space, scaled to fill it.
    void drawImage(const QRectF& rect, const QImage& image);
    // A copy of what has been drawn.
    QImage image() const { return bitmap_.copy(); }

private:
    QImage bitmap_;
    QTransform userToDevice_;
};

} // namespace ui
