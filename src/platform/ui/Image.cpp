/*
 * Image holds one immutable, shared Data. It is either a raster bitmap with a scale and an
 * orientation, or SVG bytes with a cache of drawings, and it may also carry frames for an
 * animation. Loading recognises SVG by its opening text and hands any other bytes to ImageSource;
 * named looks in the bundle's images folder and remembers each result, misses included. Drawing a
 * raster turns it upright through a transform chosen by its orientation. Drawing an SVG reuses a
 * kept drawing when the painter only translates, and otherwise renders the SVG directly. toImage
 * and jpegRepresentation both go through draw, so what they return is upright.
 */
#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/ImageSource.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <mutex>
#include <QTransform>

namespace ui {

// A picture drawn from its SVG at a few sizes of pixels and offsets within a pixel, kept:
// a screen draws the same pictures at the same places on every repaint (a background
// centred on a half pixel among them), and parsing and drawing the SVG each time cost
// more than the rest of the repaint. One picture often shows at two sizes at once (a
// bar's background on a narrow and a wide bar), which a single kept drawing would draw
// anew on every frame of an animation.
struct RenderedSvg {
    // A fifth distinct drawing evicts the one used least recently.
    static constexpr qsizetype keptDrawings = 4;

    std::mutex lock;
    struct Drawing {
        QImage image;
        QSizeF size;      // the drawing's size in pixels of the device
        QPointF inPixel;  // where the drawing starts within the image's first pixel
    };
    QList<Drawing> drawings;  // the most recently drawn first

    QImage imageOf(const QSize& covered, const QSizeF& size, const QPointF& inPixel, const QByteArray& svg)
    {
        // The cache is reached through a shared pointer held by every copy of the Image, so
        // lookups and inserts are serialised.
        const std::lock_guard<std::mutex> guard(lock);
        for (qsizetype i = 0; i < drawings.size(); ++i) {
            const Drawing& kept = drawings.at(i);
            // Exact comparison works because drawSvg snaps near-whole offsets and lengths to whole
            // values, so repaints at the same place give equal keys.
            if (kept.image.size() == covered && kept.size == size && kept.inPixel == inPixel) {
                // Moving the hit to the front keeps the list in order of recent use, so removeLast
                // drops the stalest drawing.
                drawings.move(i, 0);
                return drawings.first().image;
            }
        }
        QImage image(covered, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter onImage(&image);
            // The sub-pixel offset is drawn into the image itself, which drawSvg then places on a
            // whole device pixel.
            QSvgRenderer(svg).render(&onImage, QRectF(inPixel, size));
        }
        drawings.prepend({image, size, inPixel});
        if (drawings.size() > keptDrawings)
            drawings.removeLast();
        return image;
    }
};

struct Image::Data {
    QImage raster;
    QByteArray svg;
    // Shared rather than owned, so a Data copied whole (as animatedImageWithImages does) uses the
    // same cache, and a const Data can still fill it.
    std::shared_ptr<RenderedSvg> rendered;  // for an SVG
    QSizeF size;
    qreal scale = 1;
    Orientation orientation = Orientation::Up;
    bool animated = false;
    QList<Image> frames;
    double duration = 0;
};

namespace {

bool looksLikeSvg(const QByteArray& data)
{
    const QByteArray head = data.left(512);
    // After an XML prologue, comments or a doctype can push "<svg" past the first 512 bytes, so
    // the whole data is searched.
    return head.contains("<svg") || (head.contains("<?xml") && data.contains("<svg"));
}

QStringList candidatesFor(const QString& name)
{
    static const QStringList knownSuffixes{QStringLiteral(".png"), QStringLiteral(".jpg"),
                                           QStringLiteral(".svg")};
    for (const QString& suffix : knownSuffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return {QStringLiteral("images/") + name};
    }
    // A name with no known suffix tries the PNG first, then the SVG.
    return {QStringLiteral("images/%1.png").arg(name), QStringLiteral("images/%1.svg").arg(name)};
}

QSizeF uprightSize(const QSizeF& stored, Image::Orientation orientation)
{
    // A sideways orientation stores the bitmap with its sides swapped; for example, a 400×300
    // bitmap with Left is 300×400 upright.
    return Image::isSideways(orientation) ? stored.transposed() : stored;
}

// Maps the stored bitmap, laid over the upright target size (transposed when sideways),
// onto the upright picture of size w x h.
QTransform uprightTransform(Image::Orientation orientation, const QSizeF& target)
{
    const qreal w = target.width();
    const qreal h = target.height();
    switch (orientation) {
    case Image::Orientation::Up:
        return QTransform();
    case Image::Orientation::Down:
        return QTransform(-1, 0, 0, -1, w, h);
    case Image::Orientation::Left:
        // With the stored bitmap h wide and w tall, x' = y and y' = h − x. Its origin therefore
        // lands at (0, h), the upright picture's bottom-left corner.
        return QTransform(0, -1, 1, 0, 0, h);
    case Image::Orientation::Right:
        return QTransform(0, 1, -1, 0, w, 0);
    case Image::Orientation::UpMirrored:
        return QTransform(-1, 0, 0, 1, w, 0);
    case Image::Orientation::DownMirrored:
        return QTransform(1, 0, 0, -1, 0, h);
    case Image::Orientation::LeftMirrored:
        return QTransform(0, 1, 1, 0, 0, 0);
    case Image::Orientation::RightMirrored:
        return QTransform(0, -1, -1, 0, w, h);
    }
    return QTransform();
}

} // namespace

Image::Image(const QImage& image) : Image(image, 1, Orientation::Up) {}

Image::Image(const QImage& bitmap, qreal scale, Orientation orientation)
{
    if (bitmap.isNull())
        return;
    Data data;
    data.raster = bitmap;
    // A zero or negative scale falls back to 1 so that the division below is valid.
    data.scale = scale > 0 ? scale : 1;
    data.orientation = orientation;
    // The size is in points and upright; for example, an 800×600 bitmap at scale 2 with Left gives
    // 300×400.
    data.size = uprightSize(QSizeF(bitmap.size()) / data.scale, orientation);
    data_ = std::make_shared<const Data>(std::move(data));
}

Image::Image(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

Image Image::named(const QString& name)
{
    // Misses are cached as null images, so a name that found nothing is not searched again.
    static QHash<QString, Image> cache;
    if (name.isEmpty())
        return Image();
    const auto cached = cache.constFind(name);
    if (cached != cache.constEnd())
        return *cached;
    Image image;
    for (const QString& candidate : candidatesFor(name)) {
        // Checking the resource path first skips reading candidates that are absent; the first
        // candidate that decodes wins.
        if (!ns::Bundle::resourcePath(candidate).isEmpty() && !(image = fromData(ns::Bundle::resourceData(candidate))).isNull())
            break;
    }
    cache.insert(name, image);
    return image;
}

Image Image::fromFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path, maximumFileSize);
    // When readAll gives no bytes the result is a null image.
    return bytes ? fromData(*bytes) : Image();
}

Image Image::thumbnailFromFile(const QString& path, const QSize& box)
{
    const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path, maximumFileSize);
    if (!bytes || box.isEmpty())
        return Image();
    if (!looksLikeSvg(*bytes))
        return ImageSource::withData(*bytes).thumbnail(box);
    QSvgRenderer renderer(*bytes);
    const QSize declared = renderer.defaultSize();
    if (!renderer.isValid() || declared.isEmpty())
        return Image();
    // The declared size is fitted into the box keeping its aspect; for example, 200×100 into 50×50
    // gives 50×25.
    QImage drawing(declared.scaled(box, Qt::KeepAspectRatio), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    QPainter painter(&drawing);
    renderer.render(&painter);
    return Image(drawing);
}

Image Image::fromData(const QByteArray& data)
{
    if (looksLikeSvg(data)) {
        QSvgRenderer renderer(data);
        if (!renderer.isValid())
            return Image();
        Data svg;
        svg.svg = data;
        svg.rendered = std::make_shared<RenderedSvg>();
        // An SVG takes its declared default size, and its scale stays 1.
        svg.size = QSizeF(renderer.defaultSize());
        return Image(std::make_shared<const Data>(std::move(svg)));
    }
    // Only the first frame is kept.
    return ImageSource::withData(data).imageAtIndex(0);
}

Image Image::animatedImageWithImages(const QList<Image>& images, double duration)
{
    Data data;
    if (!images.isEmpty() && images.first().data_)
        data = *images.first().data_;
    data.animated = true;
    data.frames = images;
    data.duration = duration;
    return Image(std::make_shared<const Data>(std::move(data)));
}

bool Image::isNull() const
{
    return !data_;
}

QSizeF Image::size() const
{
    return data_ ? data_->size : QSizeF();
}

qreal Image::scale() const
{
    return data_ ? data_->scale : 1;
}

Image::Orientation Image::orientation() const
{
    return data_ ? data_->orientation : Orientation::Up;
}

QImage Image::bitmap() const
{
    if (!data_)
        return QImage();
    // An SVG has no raster, so its bitmap is drawn at its size.
    return data_->svg.isEmpty() ? data_->raster : toImage();
}

bool Image::isAnimated() const
{
    return data_ && data_->animated;
}

QList<Image> Image::images() const
{
    return data_ ? data_->frames : QList<Image>();
}

double Image::duration() const
{
    return data_ ? data_->duration : 0;
}

bool Image::isSideways(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Left:
    case Orientation::Right:
    case Orientation::LeftMirrored:
    case Orientation::RightMirrored:
        return true;
    default:
        return false;
    }
}

void Image::draw(QPainter& painter, const QRectF& target) const
{
    if (!data_ || target.isEmpty())
        return;
    if (!data_->svg.isEmpty()) {
        drawSvg(painter, target);
        return;
    }
    if (data_->raster.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The stored bitmap is laid over the target's size with the sides swapped when sideways; the
    // transform then turns that rectangle onto the target.
    const QSizeF stored = uprightSize(target.size(), data_->orientation);
    // Qt applies the left factor first, so the picture is turned within the target's own frame
    // before being moved to the target. The final true composes the result with the painter's
    // existing transform.
    painter.setTransform(uprightTransform(data_->orientation, target.size())
                             * QTransform::fromTranslate(target.x(), target.y()),
                         true);
    painter.drawImage(QRectF(QPointF(0, 0), stored), data_->raster);
    painter.restore();
}

namespace {

// A coordinate of the device less its whole pixels; near enough to a whole pixel counts as one.
qreal withinPixel(qreal coordinate)
{
    const qreal whole = std::round(coordinate);
    // Adding 1 keeps the fuzzy comparison meaningful near zero, where a relative test fails. For
    // example, 10.0000000001 gives 0, 10.5 gives 0.5, and −0.25 gives 0.75.
    return qFuzzyCompare(1 + coordinate, 1 + whole) ? 0 : coordinate - std::floor(coordinate);
}

qreal snappedLength(qreal length)
{
    const qreal whole = std::round(length);
    // A length within rounding of a whole number, such as 99.9999999999, becomes 100.
    return qFuzzyCompare(length, whole) ? whole : length;
}

} // namespace

// Without a turn or a scale, the picture drawn once at that size and offset within a
// pixel is copied; elsewhere the SVG is drawn.
void Image::drawSvg(QPainter& painter, const QRectF& target) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // The origin in device pixels: the world transform first, then the device pixel ratio.
    const QPointF origin = painter.worldTransform().map(target.topLeft()) * ratio;
    const QPointF inPixel(withinPixel(origin.x()), withinPixel(origin.y()));
    const QSizeF size(snappedLength(target.width() * ratio), snappedLength(target.height() * ratio));
    // For example, an offset of 0.5 and a width of 10 cover 11 pixels.
    const QSize covered(int(std::ceil(inPixel.x() + size.width())), int(std::ceil(inPixel.y() + size.height())));
    // A scale or a turn would resample a kept bitmap, so those transforms render the SVG directly;
    // a pure translation keeps the pixels aligned.
    if (painter.worldTransform().type() > QTransform::TxTranslate || covered.isEmpty() || !data_->rendered) {
        QSvgRenderer renderer(data_->svg);
        renderer.render(&painter, target);
        return;
    }
    QImage image = data_->rendered->imageOf(covered, size, inPixel, data_->svg);
    image.setDevicePixelRatio(ratio);
    // Moving back by the offset puts the image's first pixel on a whole device pixel. For example,
    // at ratio 2 with the origin at device x 21.5, the offset is 0.5 and the image starts 0.25
    // points left, at device pixel 21.
    painter.drawImage(target.topLeft() - inPixel / ratio, image);
}

QImage Image::toImage(const QSize& size) const
{
    if (!data_)
        return QImage();
    // With no size given, the default is the size times the scale; for example, 400×300 at scale 2
    // gives 800×600.
    const QSize pixels = size.isEmpty() ? (data_->size * data_->scale).toSize() : size;
    // A raster that needs no turning or resizing is returned as stored.
    if (data_->svg.isEmpty() && data_->orientation == Orientation::Up && pixels == data_->raster.size())
        return data_->raster;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A size QImage cannot allocate gives a null image, which is returned as it is.
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QByteArray Image::jpegRepresentation(qreal compressionQuality) const
{
    const QImage upright = toImage();
    if (upright.isNull())
        return QByteArray();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Maps a quality of 0 to 1 onto 0 to 100, clamped; for example, 0.85 becomes 85.
    writer.setQuality(qBound(0, qRound(compressionQuality * 100), 100));
    if (!writer.write(upright))
        return QByteArray();
    return data;
}

} // namespace ui
