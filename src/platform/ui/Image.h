#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

namespace ui {

// A picture: a raster image or a vector (SVG) drawing, drawn at any size, or an animated
// picture made of frames. A missing or unreadable picture is a null image, which draws
// nothing; it never fails otherwise.
//
// Like the platform's images, a raster picture keeps its bitmap as stored together with
// an orientation (how the bitmap must be turned to stand upright, as a camera's EXIF tag
// says) and a scale (pixels per point). Its size is in points and upright; drawing it and
// toImage() turn the bitmap upright.
class Image {
public:
    // The platform's orientation numbers.
    enum class Orientation : int {
        Up = 0,
        Down = 1,           // turned half round
        Left = 2,           // to be turned a quarter anticlockwise
        Right = 3,          // to be turned a quarter clockwise
        UpMirrored = 4,     // mirrored left to right
        DownMirrored = 5,   // mirrored top to bottom
        LeftMirrored = 6,   // mirrored across the diagonal from the top left
        RightMirrored = 7,  // mirrored across the diagonal from the top right
    };

    Image() = default;
    explicit Image(const QImage& image);
    Image(const QImage& bitmap, qreal scale, Orientation orientation);

    // The app's own picture "resources/images/<name>.png", else "<name>.svg"; a name that
    // already ends in ".png", ".jpg" or ".svg" is taken as it is. Null when there is none.
    static Image named(const QString& name);
    // A picture file anywhere (PNG, JPEG, GIF, BMP, TIFF, HEIF, SVG and what Qt's image
    // plug-ins read), at scale 1 with the orientation the file gives; the first frame of
    // an animated picture.
    // Only a regular file of at most maximumFileSize bytes is read; anything else is null.
    static Image fromFile(const QString& path);
    // The picture of the file reduced to fit within the box (never enlarged), decoded
    // at that size: a vector drawing is drawn at the box's size, not at the size it
    // declares, and a raster one is scaled while it is read. Null as for fromFile.
    static Image thumbnailFromFile(const QString& path, const QSize& box);
    static Image fromData(const QByteArray& data);
    // An animated picture of these frames lasting the duration in seconds. It is never
    // null, even without frames; its size, bitmap and drawing are those of its first frame.
    static Image animatedImageWithImages(const QList<Image>& images, double duration);

    bool isNull() const;
    QSizeF size() const;  // in points, upright
    qreal scale() const;
    Orientation orientation() const;
    // The pixels as stored, not turned (an SVG drawing at its size).
    QImage bitmap() const;

    bool isAnimated() const;
    QList<Image> images() const;  // an animated picture's frames
    double duration() const;      // an animated picture's seconds

    void draw(QPainter& painter, const QRectF& target) const;
    // The picture upright as pixels of the given size (its own size in pixels when the
    // size is empty).
    QImage toImage(const QSize& size = QSize()) const;
    // The picture upright as JPEG data; the quality runs from 0 (smallest) to 1 (best).
    // Empty for a null picture.
    QByteArray jpegRepresentation(qreal compressionQuality) const;

    // Whether the orientation turns the bitmap a quarter round (its width becomes the height).
    static bool isSideways(Orientation orientation);

    // Picture files larger than this are not read.
    static constexpr qint64 maximumFileSize = qint64(64) << 20;

    bool operator==(const Image& other) const { return data_ == other.data_; }
    bool operator!=(const Image& other) const { return data_ != other.data_; }

private:
    struct Data;
    explicit Image(std::shared_ptr<const Data> data);
    void drawSvg(QPainter& painter, const QRectF& target) const;

    std::shared_ptr<const Data> data_;
};

} // namespace ui

Q_DECLARE_METATYPE(ui::Image)
