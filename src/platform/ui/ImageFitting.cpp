/*
 * Crops a picture's bitmap and redraws it upright into a new bitmap context, either fitted into a
 * box with its proportions kept or stretched to a given size. fitted and scaled both turn a null
 * picture into a null result first, then hand the stored bitmap and its orientation to
 * drawUpright. fitted also maps its crop, given in upright pixels, onto the stored bitmap with
 * rect before cutting those pixels out. Failures are reported only through the optional error
 * text.
 */
#include "platform/ui/ImageFitting.h"

#include "platform/ui/BitmapContext.h"
#include "platform/ui/DeviceProfile.h"

#include <cmath>

namespace ui {

namespace {

const QString kFailedToLoad = QStringLiteral("failed to load file");
const QString kFailedToCreateContext = QStringLiteral("failed to create the output bitmap context!");

// Only the rectangle with all four values zero counts; QRectF(5, 5, 0, 0) is not taken as the
// whole picture.
bool isZeroRect(const QRectF& rect)
{
    return rect.x() == 0 && rect.y() == 0 && rect.width() == 0 && rect.height() == 0;
}

// The bitmap's pixels inside the rectangle, taken out to whole pixels; null when the
// rectangle misses the bitmap.
QImage cutOf(const QImage& bitmap, const QRectF& rect)
{
    // toAlignedRect rounds outwards to whole pixels and the intersection clamps the cut to the
    // bitmap, so a cut reaching past an edge keeps just its inside part.
    const QRect pixels = rect.toAlignedRect().intersected(bitmap.rect());
    return pixels.isEmpty() ? QImage() : bitmap.copy(pixels);
}

} // namespace

// For Left with an output of 300×200, the bitmap is drawn into 200×300 and a point (x, y) lands at
// (300 − y, x), so the stored rectangle exactly covers the output box.
QTransform ImageFitting::transform(Image::Orientation orientation, const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QTransform transform;
    switch (orientation) {
    case Image::Orientation::Up:
        break;
    case Image::Orientation::Down:
        transform.translate(w, h).rotate(180);
        break;
    case Image::Orientation::Left:
        transform.translate(w, 0).rotate(90);
        break;
    case Image::Orientation::Right:
        transform.translate(0, h).rotate(-90);
        break;
    case Image::Orientation::UpMirrored:
        transform.translate(w, 0).scale(-1, 1);
        break;
    case Image::Orientation::DownMirrored:
        transform.translate(w, h).rotate(180).translate(w, 0).scale(-1, 1);
        break;
    case Image::Orientation::LeftMirrored:
        transform.translate(w, 0).rotate(90).translate(h, 0).scale(-1, 1);
        break;
    case Image::Orientation::RightMirrored:
        transform.translate(0, h).rotate(-90).translate(h, 0).scale(-1, 1);
        break;
    }
    return transform;
}

// For a sideways orientation, (10, 20, 300, 200) becomes (20, 10, 200, 300).
QRectF ImageFitting::rect(Image::Orientation orientation, const QRectF& rect)
{
    if (!Image::isSideways(orientation))
        return rect;
    return QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

// Sizes are truncated to whole numbers before and after dividing. For a 4000×3000 crop in an
// 800×800 box, the width at the box's height is 1066, which is too wide, so the width is taken
// instead: 800×600.
QSizeF ImageFitting::fittedSize(const QSizeF& crop, const QSizeF& box)
{
    const qreal cropWidth = std::trunc(crop.width());
    const qreal cropHeight = std::trunc(crop.height());
    const qreal widthAtBoxHeight = std::trunc(box.height() / cropHeight * cropWidth);
    if (box.width() >= widthAtBoxHeight)
        return QSizeF(widthAtBoxHeight, std::trunc(box.height()));
    return QSizeF(std::trunc(box.width()), std::trunc(box.width() / cropWidth * cropHeight));
}

Image ImageFitting::fitted(const Image& image, const QRectF& inRect, QSizeF& size, QString* errMsg)
{
    if (image.isNull()) {
        setError(errMsg, kFailedToLoad);
        return Image();
    }
    QRectF crop = inRect;
    // The picture's upright size in points times its scale gives its size in pixels.
    if (isZeroRect(crop))
        crop = QRectF(QPointF(0, 0), image.size() * image.scale());
    if (size.width() == 0 && size.height() == 0)
        size = DeviceProfile::current().bounds().size();
    const QSizeF output = fittedSize(crop.size(), size);
    // The box receives the output size before drawing, so it holds it even when no context can be
    // made.
    size = output;
    const Image::Orientation orientation = image.orientation();
    return drawUpright(cutOf(image.bitmap(), rect(orientation, crop)), orientation, output, errMsg);
}

Image ImageFitting::scaled(const Image& image, const QSizeF& size, QString* errMsg)
{
    if (image.isNull()) {
        setError(errMsg, kFailedToLoad);
        return Image();
    }
    return drawUpright(image.bitmap(), image.orientation(), size, errMsg);
}

Image ImageFitting::drawUpright(const QImage& bitmap, Image::Orientation orientation, const QSizeF& output,
                                QString* errMsg)
{
    // drawUpright's transform is set before drawing, so the bitmap is drawn into its own stored
    // shape (swapped for sideways orientations) and turned upright on the way.
    BitmapContext context(output);
    if (context.isNull()) {
        setError(errMsg, kFailedToCreateContext);
        return Image();
    }
    context.concatenate(transform(orientation, output));
    context.drawImage(rect(orientation, QRectF(QPointF(0, 0), output)), bitmap);
    return Image(context.image());
}

void ImageFitting::setError(QString* errMsg, const QString& text)
{
    // A null pointer means the caller wants no text.
    if (errMsg)
        *errMsg = text;
}

} // namespace ui
