#include "platform/ui/BitmapContext.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace ui {

namespace {

// No bitmap above this many bytes is attempted: a mistaken size must fail here rather
// than exhaust the memory.
constexpr qint64 kMaximumBytes = qint64(1) << 30;
constexpr int kBytesPerPixel = 4;

// The side of a bitmap in pixels, 0 for one that cannot be made.
int wholePixels(qreal side)
{
    if (!std::isfinite(side) || side < 1 || side > std::numeric_limits<int>::max())
        return 0;
    return int(side);
}

// Turns a rectangle upside down about its own middle: QPainter draws a picture's top row
// at the rectangle's smaller y, which in this context's user space is its bottom.
QTransform flippedWithin(const QRectF& rect)
{
    return QTransform(1, 0, 0, -1, 0, rect.top() + rect.bottom());
}

} // namespace

BitmapContext::BitmapContext(const QSizeF& size)
{
    const int width = wholePixels(size.width());
    const int height = wholePixels(size.height());
    if (width == 0 || height == 0 || qint64(width) * height > kMaximumBytes / kBytesPerPixel)
        return;
    bitmap_ = QImage(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap_.isNull())
        return;
    bitmap_.fill(Qt::transparent);
    // User space y grows upwards from the bottom row.
    userToDevice_ = QTransform(1, 0, 0, -1, 0, height);
}

void BitmapContext::concatenate(const QTransform& transform)
{
    userToDevice_ = transform * userToDevice_;
}

void BitmapContext::drawImage(const QRectF& rect, const QImage& image)
{
    if (isNull() || image.isNull() || rect.isEmpty())
        return;
    QPainter painter(&bitmap_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(flippedWithin(rect) * userToDevice_);
    painter.drawImage(rect, image);
}

} // namespace ui
