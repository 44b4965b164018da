#pragma once

#include "platform/ui/Image.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QUrl>

#include <functional>

// Fitting pictures into a box upright, cutting, scaling, mirroring and turning them.
// The fitting routines take the box in and give the output size back in it; the error
// text, when asked for, says why no picture came out.
class ImageLargeImage {
public:
    // The fitting itself is ui::ImageFitting's, which these hand on to.
    static QTransform transform(ui::Image::Orientation orientation, const QSizeF& size);
    static QRectF rect(ui::Image::Orientation orientation, const QRectF& rect);
    static ui::Image imageWithImage(const ui::Image& image, const QRectF& inRect, QSizeF& size,
                                    QString* errMsg = nullptr);
    static ui::Image imageWithPath(const QString& path, const QRectF& inRect, QSizeF& size,
                                   QString* errMsg = nullptr);
    // A file URL; any other URL holds no picture.
    static ui::Image imageWithUrl(const QUrl& url, const QRectF& inRect, QSizeF& size,
                                  QString* errMsg = nullptr);

    // The rectangle (in points) of the picture, upright, at its size in points.
    static ui::Image cropImage(const ui::Image& image, const QRectF& rect, QString* errMsg = nullptr);
    static ui::Image cropImagePath(const QString& path, const QRectF& rect, QString* errMsg = nullptr);
    static ui::Image scaleImage(const ui::Image& image, const QSizeF& size, QString* errMsg = nullptr);
    static ui::Image scaleImagePath(const QString& path, const QSizeF& size, QString* errMsg = nullptr);

    // The picture made upright at its full pixel size, then mirrored or turned a quarter.
    static ui::Image mirroUpDownImageWithImage(const ui::Image& image);
    static ui::Image mirroLeftRightImageWithImage(const ui::Image& image);
    static ui::Image rotateLeftImageWithImage(const ui::Image& image);
    static ui::Image rotateRightImageWithImage(const ui::Image& image);

private:
    // The picture made upright at its full pixel size w x h, drawn at (0, 0, w, h) under
    // the steps into a context of w x h, or h x w when it turns.
    static ui::Image redrawnUpright(const ui::Image& image, bool turns,
                                   const std::function<QTransform(const QSizeF&)>& steps);
};
