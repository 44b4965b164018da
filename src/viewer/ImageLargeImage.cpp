#include "viewer/ImageLargeImage.h"

#include "platform/ui/BitmapContext.h"
#include "platform/ui/DeviceProfile.h"

#include <cmath>

namespace {

const QString kFailedToLoad = QStringLiteral("failed to load file");
const QString kFailedToCreateContext = QStringLiteral("failed to create the output bitmap context!");

bool isZeroRect(const QRectF& rect)
{
    return rect.x() == 0 && rect.y() == 0 && rect.width() == 0 && rect.height() == 0;
}

// The bitmap's pixels inside the rectangle, taken out to whole pixels; null when the
// rectangle misses the bitmap.
QImage cutOf(const QImage& bitmap, const QRectF& rect)
{
    const QRect pixels = rect.toAlignedRect().intersected(bitmap.rect());
    return pixels.isEmpty() ? QImage() : bitmap.copy(pixels);
}

} // namespace

QTransform ImageLargeImage::transform(ui::Image::Orientation orientation, const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QTransform transform;
    switch (orientation) {
    case ui::Image::Orientation::Up:
        break;
    case ui::Image::Orientation::Down:
        transform.translate(w, h).rotate(180);
        break;
    case ui::Image::Orientation::Left:
        transform.translate(w, 0).rotate(90);
        break;
    case ui::Image::Orientation::Right:
        transform.translate(0, h).rotate(-90);
        break;
    case ui::Image::Orientation::UpMirrored:
        transform.translate(w, 0).scale(-1, 1);
        break;
    case ui::Image::Orientation::DownMirrored:
        transform.translate(w, h).rotate(180).translate(w, 0).scale(-1, 1);
        break;
    case ui::Image::Orientation::LeftMirrored:
        transform.translate(w, 0).rotate(90).translate(h, 0).scale(-1, 1);
        break;
    case ui::Image::Orientation::RightMirrored:
        transform.translate(0, h).rotate(-90).translate(h, 0).scale(-1, 1);
        break;
    }
    return transform;
}

QRectF ImageLargeImage::rect(ui::Image::Orientation orientation, const QRectF& rect)
{
    if (!ui::Image::isSideways(orientation))
        return rect;
    return QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

QSizeF ImageLargeImage::fittedSize(const QSizeF& crop, const QSizeF& box)
{
    const qreal cropWidth = std::trunc(crop.width());
    const qreal cropHeight = std::trunc(crop.height());
    const qreal widthAtBoxHeight = std::trunc(box.height() / cropHeight * cropWidth);
    if (box.width() >= widthAtBoxHeight)
        return QSizeF(widthAtBoxHeight, std::trunc(box.height()));
    return QSizeF(std::trunc(box.width()), std::trunc(box.width() / cropWidth * cropHeight));
}

ui::Image ImageLargeImage::imageWithImage(const ui::Image& image, const QRectF& inRect, QSizeF& size,
                                          QString* errMsg)
{
    if (image.isNull()) {
        setError(errMsg, kFailedToLoad);
        return ui::Image();
    }
    QRectF crop = inRect;
    if (isZeroRect(crop))
        crop = QRectF(QPointF(0, 0), image.size() * image.scale());
    if (size.width() == 0 && size.height() == 0)
        size = ui::DeviceProfile::current().bounds().size();
    const QSizeF output = fittedSize(crop.size(), size);
    size = output;
    const ui::Image::Orientation orientation = image.orientation();
    return drawUpright(cutOf(image.bitmap(), rect(orientation, crop)), orientation, output, errMsg);
}

ui::Image ImageLargeImage::imageWithPath(const QString& path, const QRectF& inRect, QSizeF& size,
                                         QString* errMsg)
{
    return imageWithImage(ui::Image::fromFile(path), inRect, size, errMsg);
}

ui::Image ImageLargeImage::imageWithUrl(const QUrl& url, const QRectF& inRect, QSizeF& size, QString* errMsg)
{
    return imageWithPath(url.toLocalFile(), inRect, size, errMsg);
}

ui::Image ImageLargeImage::cropImage(const ui::Image& image, const QRectF& rect, QString* errMsg)
{
    const qreal scale = image.scale();
    const QRectF pixels(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
    QSizeF box = rect.size();
    return imageWithImage(image, pixels, box, errMsg);
}

ui::Image ImageLargeImage::cropImagePath(const QString& path, const QRectF& rect, QString* errMsg)
{
    return cropImage(ui::Image::fromFile(path), rect, errMsg);
}

ui::Image ImageLargeImage::scaleImage(const ui::Image& image, const QSizeF& size, QString* errMsg)
{
    if (image.isNull()) {
        setError(errMsg, kFailedToLoad);
        return ui::Image();
    }
    return drawUpright(image.bitmap(), image.orientation(), size, errMsg);
}

ui::Image ImageLargeImage::scaleImagePath(const QString& path, const QSizeF& size, QString* errMsg)
{
    return scaleImage(ui::Image::fromFile(path), size, errMsg);
}

ui::Image ImageLargeImage::mirroUpDownImageWithImage(const ui::Image& image)
{
    return redrawnUpright(image, false,
                          [](const QSizeF& size) { return QTransform().scale(1, -1).translate(0, -size.height()); });
}

ui::Image ImageLargeImage::mirroLeftRightImageWithImage(const ui::Image& image)
{
    return redrawnUpright(image, false,
                          [](const QSizeF& size) { return QTransform().scale(-1, 1).translate(-size.width(), 0); });
}

ui::Image ImageLargeImage::rotateLeftImageWithImage(const ui::Image& image)
{
    return redrawnUpright(image, true,
                          [](const QSizeF& size) { return QTransform().translate(size.height(), 0).rotate(90); });
}

ui::Image ImageLargeImage::rotateRightImageWithImage(const ui::Image& image)
{
    return redrawnUpright(image, true,
                          [](const QSizeF& size) { return QTransform().translate(0, size.width()).rotate(-90); });
}

ui::Image ImageLargeImage::drawUpright(const QImage& bitmap, ui::Image::Orientation orientation,
                                       const QSizeF& output, QString* errMsg)
{
    ui::BitmapContext context(output);
    if (context.isNull()) {
        setError(errMsg, kFailedToCreateContext);
        return ui::Image();
    }
    context.concatenate(transform(orientation, output));
    context.drawImage(rect(orientation, QRectF(QPointF(0, 0), output)), bitmap);
    return ui::Image(context.image());
}

ui::Image ImageLargeImage::redrawnUpright(const ui::Image& image, bool turns,
                                          const std::function<QTransform(const QSizeF&)>& steps)
{
    QSizeF fullSize = image.size() * image.scale();
    const ui::Image upright = imageWithImage(image, QRectF(), fullSize);
    if (upright.isNull())
        return ui::Image();
    const QSizeF size = upright.size();
    ui::BitmapContext context(turns ? size.transposed() : size);
    if (context.isNull())
        return ui::Image();
    context.concatenate(steps(size));
    context.drawImage(QRectF(QPointF(0, 0), size), upright.bitmap());
    return ui::Image(context.image());
}

void ImageLargeImage::setError(QString* errMsg, const QString& text)
{
    if (errMsg)
        *errMsg = text;
}
