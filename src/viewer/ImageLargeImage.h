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
    // The transform that draws a bitmap of that orientation upright into that size, in
    // a bitmap context's user space (origin at the bottom left). Any other value than
    // the eight orientations gives the identity.
    static QTransform transform(ui::Image::Orientation orientation, const QSizeF& size);
    // The rectangle with x and y, width and height swapped for the sideways orientations.
    static QRectF rect(ui::Image::Orientation orientation, const QRectF& rect);

    // The cut of the picture (in pixels; the zero rectangle is the whole picture) fitted
    // into the box, upright, at scale 1; the box receives the output size. A box of
    // (0, 0) stands for the main screen. Null on failure, with the box unchanged when
    // there is no picture.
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
    // The whole picture, upright, drawn into exactly that size.
    static ui::Image scaleImage(const ui::Image& image, const QSizeF& size, QString* errMsg = nullptr);
    static ui::Image scaleImagePath(const QString& path, const QSizeF& size, QString* errMsg = nullptr);

    // The picture made upright at its full pixel size, then mirrored or turned a quarter.
    static ui::Image mirroUpDownImageWithImage(const ui::Image& image);
    static ui::Image mirroLeftRightImageWithImage(const ui::Image& image);
    static ui::Image rotateLeftImageWithImage(const ui::Image& image);
    static ui::Image rotateRightImageWithImage(const ui::Image& image);

private:
    static QSizeF fittedSize(const QSizeF& crop, const QSizeF& box);
    // Draws the bitmap upright into a new context of the output size.
    static ui::Image drawUpright(const QImage& bitmap, ui::Image::Orientation orientation,
                                 const QSizeF& output, QString* errMsg);
    // The picture made upright at its full pixel size w x h, drawn at (0, 0, w, h) under
    // the steps into a context of w x h, or h x w when it turns.
    static ui::Image redrawnUpright(const ui::Image& image, bool turns,
                                   const std::function<QTransform(const QSizeF&)>& steps);
    static void setError(QString* errMsg, const QString& text);
};
