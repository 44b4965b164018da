#pragma once

#include "platform/ui/Image.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

namespace ui {

// Drawing a picture upright into a box: what every screen that shows a picture smaller
// than it is (the viewer, the file list's thumbnails) needs. The error text, when asked
// for, says why no picture came out.
class ImageFitting {
public:
    // The transform that draws a bitmap of that orientation upright into that size, in
    // a bitmap context's user space (origin at the bottom left). Any other value than
    // the eight orientations gives the identity.
    static QTransform transform(Image::Orientation orientation, const QSizeF& size);
    // The rectangle with x and y, width and height swapped for the sideways orientations.
    static QRectF rect(Image::Orientation orientation, const QRectF& rect);

    // The cut of the picture (in pixels; the zero rectangle is the whole picture) fitted
    // into the box, upright, at scale 1; the box receives the output size. A box of
    // (0, 0) stands for the main screen. Null on failure, with the box unchanged when
    // there is no picture.
    static Image fitted(const Image& image, const QRectF& inRect, QSizeF& size, QString* errMsg = nullptr);
    // The whole picture, upright, drawn into exactly that size.
    static Image scaled(const Image& image, const QSizeF& size, QString* errMsg = nullptr);

private:
    static QSizeF fittedSize(const QSizeF& crop, const QSizeF& box);
    // Draws the bitmap upright into a new context of the output size.
    static Image drawUpright(const QImage& bitmap, Image::Orientation orientation, const QSizeF& output,
                             QString* errMsg);
    static void setError(QString* errMsg, const QString& text);
};

} // namespace ui
