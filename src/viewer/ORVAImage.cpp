/*
 * Shrinks pictures for showing or storing. A picture with a side above 2048 points is fitted into
 * a 2048 x 2048 box through ImageLargeImage. A picture that is not large is re-encoded as a JPEG
 * at quality 0.01, either always or only when its file is over 30,720 bytes, depending on the
 * entry point. For showing, a file of several frames becomes an animated image when
 * ImageAnimatedGIF can make one. Otherwise, a thumbnail decoded at the target box is used.
 */
#include "viewer/ORVAImage.h"

#include "viewer/ImageAnimatedGIF.h"
#include "viewer/ImageLargeImage.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/ImageSource.h"

namespace {

constexpr qreal kLargestSide = 2048;
constexpr qint64 kLargestUncompressedFile = 30720;
constexpr qreal kSmallestJpegQuality = 0.01;

} // namespace

ui::Image ORVAImage::reduceImageFilePath(const QString& path)
{
    const ui::Image image = ui::Image::fromFile(path);
    // A large picture is fitted whatever its file size. A picture of exactly 2048 is not large.
    if (assetNeedToReduceImage(image))
        return fittedIntoLargestBox(image);
    // A file whose size cannot be read counts as 0 bytes and is kept as read.
    if (ns::RegularFile::sizeOf(path).value_or(0) > kLargestUncompressedFile)
        return recompressed(image);
    return image;
}

ui::Image ORVAImage::reduceImageWithUIImage(const ui::Image& image)
{
    if (assetNeedToReduceImage(image))
        return fittedIntoLargestBox(image);
    // With no file to measure, every picture that is not large is re-encoded.
    return recompressed(image);
}

bool ORVAImage::assetNeedToReducePath(const QString& path)
{
    return assetNeedToReduceImage(ui::Image::fromFile(path));
}

bool ORVAImage::assetNeedToReduceImage(const ui::Image& image)
{
    const QSizeF size = image.size();
    return size.width() > kLargestSide || size.height() > kLargestSide;
}

ui::Image ORVAImage::refineImageFilePath4ShowImage(const QString& path)
{
    if (ImageAnimatedGIF::imageIsAnimatePath(path))
        return refineImageFilePath4ShowImage(path, QSize(int(kLargestSide), int(kLargestSide)));
    const ui::Image image = ui::Image::fromFile(path);
    return assetNeedToReduceImage(image) ? fittedIntoLargestBox(image) : image;
}

ui::Image ORVAImage::refineImageFilePath4ShowImage(const QString& path, const QSize& box, const std::stop_token& stop)
{
    if (std::optional<ui::Image> animated = animatedImageToShow(path, box, stop))
        return *animated;
    return ui::Image::thumbnailFromFile(path, box);
}

std::optional<ui::Image> ORVAImage::animatedImageToShow(const QString& path, const QSize& box,
                                                        const std::stop_token& stop)
{
    const ui::ImageSource source = ui::ImageSource::withPath(path);
    // A file of one frame, or of none, is left to the still-picture path.
    if (source.count() <= 1)
        return std::nullopt;
    if (std::optional<ui::Image> animated = ImageAnimatedGIF::animatedImageWithSource(source, box, stop))
        return animated;
    // When no animation is made, the first-frame thumbnail stands in, unless the stop was asked
    // for, which gives a null image.
    return stop.stop_requested() ? ui::Image() : source.thumbnail(box);
}

ui::Image ORVAImage::fittedIntoLargestBox(const ui::Image& image)
{
    QSizeF box(kLargestSide, kLargestSide);
    return ImageLargeImage::imageWithImage(image, QRectF(), box);
}

ui::Image ORVAImage::recompressed(const ui::Image& image)
{
    // The picture is encoded as JPEG at quality 0.01 and decoded back from those bytes.
    return ui::Image::fromData(image.jpegRepresentation(kSmallestJpegQuality));
}
