/*
 * Static helpers that fit, crop, scale, mirror and turn pictures. Fitting, which also makes a
 * picture upright, is done by ui::ImageFitting. The path and URL forms load the picture and then
 * go through imageWithImage, and the crop form also ends there. Mirroring and turning first fit
 * the picture upright at its full pixel size, then draw it into a new bitmap under a transform.
 */
#include "viewer/ImageLargeImage.h"

#include "platform/ui/BitmapContext.h"
#include "platform/ui/ImageFitting.h"

QTransform ImageLargeImage::transform(ui::Image::Orientation orientation, const QSizeF& size)
{
    return ui::ImageFitting::transform(orientation, size);
}

QRectF ImageLargeImage::rect(ui::Image::Orientation orientation, const QRectF& rect)
{
    return ui::ImageFitting::rect(orientation, rect);
}

ui::Image ImageLargeImage::imageWithImage(const ui::Image& image, const QRectF& inRect, QSizeF& size,
                                          QString* errMsg)
{
    return ui::ImageFitting::fitted(image, inRect, size, errMsg);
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
    // The rectangle is in points and is turned into pixels by the picture's scale. For example,
    // with scale 2, (10, 20, 100, 50) becomes (20, 40, 200, 100).
    const QRectF pixels(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
    // The output box is the rectangle's size in points, so the 200 x 100 pixel crop above is asked
    // for at 100 x 50.
    QSizeF box = rect.size();
    return imageWithImage(image, pixels, box, errMsg);
}

ui::Image ImageLargeImage::cropImagePath(const QString& path, const QRectF& rect, QString* errMsg)
{
    return cropImage(ui::Image::fromFile(path), rect, errMsg);
}

ui::Image ImageLargeImage::scaleImage(const ui::Image& image, const QSizeF& size, QString* errMsg)
{
    return ui::ImageFitting::scaled(image, size, errMsg);
}

ui::Image ImageLargeImage::scaleImagePath(const QString& path, const QSizeF& size, QString* errMsg)
{
    return scaleImage(ui::Image::fromFile(path), size, errMsg);
}

ui::Image ImageLargeImage::mirroUpDownImageWithImage(const ui::Image& image)
{
    // Under these steps (x, y) maps to (x, h - y), so the top row lands at the bottom and the
    // picture stays inside w x h.
    return redrawnUpright(image, false,
                          [](const QSizeF& size) { return QTransform().scale(1, -1).translate(0, -size.height()); });
}

ui::Image ImageLargeImage::mirroLeftRightImageWithImage(const ui::Image& image)
{
    // Under these steps (x, y) maps to (w - x, y).
    return redrawnUpright(image, false,
                          [](const QSizeF& size) { return QTransform().scale(-1, 1).translate(-size.width(), 0); });
}

ui::Image ImageLargeImage::rotateLeftImageWithImage(const ui::Image& image)
{
    // Under these steps (x, y) maps to (h - y, x). For a 300 x 200 picture, (0, 0) goes to (200,
    // 0) and (300, 200) goes to (0, 300), all inside the 200 x 300 context.
    return redrawnUpright(image, true,
                          [](const QSizeF& size) { return QTransform().translate(size.height(), 0).rotate(90); });
}

ui::Image ImageLargeImage::rotateRightImageWithImage(const ui::Image& image)
{
    // Under these steps (x, y) maps to (y, w - x). For a 300 x 200 picture, (0, 0) goes to (0,
    // 300) and (300, 200) goes to (200, 0).
    return redrawnUpright(image, true,
                          [](const QSizeF& size) { return QTransform().translate(0, size.width()).rotate(-90); });
}

ui::Image ImageLargeImage::redrawnUpright(const ui::Image& image, bool turns,
                                          const std::function<QTransform(const QSizeF&)>& steps)
{
    // An empty rectangle with a box of the full pixel size asks for the whole picture made upright
    // without shrinking it.
    QSizeF fullSize = image.size() * image.scale();
    const ui::Image upright = imageWithImage(image, QRectF(), fullSize);
    // A picture that cannot be made upright, or a bitmap that cannot be made, gives a null image.
    if (upright.isNull())
        return ui::Image();
    const QSizeF size = upright.size();
    ui::BitmapContext context(turns ? size.transposed() : size);
    if (context.isNull())
        return ui::Image();
    // The steps get the upright size before any transposing, so each lambda can refer to w and h
    // of the source.
    context.concatenate(steps(size));
    context.drawImage(QRectF(QPointF(0, 0), size), upright.bitmap());
    return ui::Image(context.image());
}
