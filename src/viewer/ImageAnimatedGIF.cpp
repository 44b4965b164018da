/*
 * Builds animated images from multi-frame pictures and writes their frames out as JPEG files.
 * animatedImageWithSource decodes the frames within the pixel and frame bounds. animatedImageOf
 * then adds up their delays, preferring the ones GifDelays reads straight from the GIF bytes when
 * there is one per decoded frame. The data and URL entry points pass a default QSize and turn a
 * failed decode into a null image.
 */
#include "viewer/ImageAnimatedGIF.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <cmath>

namespace {

constexpr int kShortestFrameCentiseconds = 5;
constexpr double kCentisecondsPerSecond = 100;
constexpr qreal kPageJpegQuality = 0.9;

constexpr uchar kExtensionIntroducer = 0x21;
constexpr uchar kGraphicControlLabel = 0xF9;
constexpr uchar kImageSeparator = 0x2C;
constexpr uchar kTrailer = 0x3B;

// Walks the blocks of a GIF stream for the delay each image's graphic control extension
// gives, in hundredths as stored (0 for an image without one): the reader of the frames
// replaces short delays by a tenth, which the animation must not count.
class GifDelays {
public:
    explicit GifDelays(const QByteArray& data) : data_(data) {}

    // Empty for data that is not a whole GIF stream.
    QList<int> read()
    {
        // The signature and logical screen descriptor take 13 bytes. Byte 10 holds the global
        // colour table flags.
        if ((!data_.startsWith("GIF87a") && !data_.startsWith("GIF89a")) || data_.size() < 13)
            return {};
        pos_ = 13;
        // When the table flag is set, the table has 2^(n+1) three-byte entries for the size bits
        // n: size 7 gives 768 bytes.
        skipColourTable(uchar(data_[10]));
        QList<int> delays;
        int pending = 0;
        while (pos_ < data_.size()) {
            // byteAt answers 0 past the end, so reads never go beyond the data. A stream cut short
            // leaves the loop without its trailer and gives an empty list.
            const uchar introducer = byteAt(pos_++);
            if (introducer == kTrailer)
                return delays;
            // A cut-short extension gives false. Its introducer then fails the separator test, so
            // the whole read gives nothing.
            if (introducer == kExtensionIntroducer && readExtension(pending))
                continue;
            if (introducer != kImageSeparator || !skipImage())
                return {};
            delays.append(pending);
            // Reset, so an image without its own control extension gets 0.
            pending = 0;
        }
        return {};
    }

private:
    uchar byteAt(qsizetype pos) const { return pos < data_.size() ? uchar(data_[pos]) : 0; }
    void skipColourTable(uchar flags)
    {
        if (flags & 0x80)
            pos_ += 3 * (qsizetype(1) << ((flags & 7) + 1));
    }
    bool skipSubBlocks()
    {
        while (pos_ < data_.size()) {
            const uchar length = byteAt(pos_++);
            if (length == 0)
                return true;
            pos_ += length;
        }
        return false;
    }
    bool readExtension(int& pending)
    {
        const uchar label = byteAt(pos_++);
        // pos_ is on the block size. The delay follows the packed byte, little-endian: bytes 0x0A
        // 0x00 give 10 hundredths. pos_ is left on the size, which skipSubBlocks then reads as the
        // first sub-block's length.
        if (label == kGraphicControlLabel && byteAt(pos_) >= 4)
            pending = byteAt(pos_ + 2) | (byteAt(pos_ + 3) << 8);
        return skipSubBlocks();
    }
    bool skipImage()
    {
        // The image descriptor takes 9 bytes after the separator, and its flags are the last of
        // them.
        const uchar flags = byteAt(pos_ + 8);
        pos_ += 9;
        skipColourTable(flags);
        ++pos_;  // the LZW code size
        return skipSubBlocks();
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
};

ui::Image animatedImageOf(const ui::ImageSource& source, const QList<ui::ImageSource::Frame>& frames)
{
    QList<int> stored = GifDelays(source.data()).read();
    // Delays from the bytes are used only when their count matches the decoded frames. Otherwise
    // each decoded delay, in seconds, is rounded to hundredths: 0.033 s gives 3.
    if (stored.size() != frames.size())
        stored.clear();
    QList<ui::Image> images;
    int centiseconds = 0;
    for (qsizetype index = 0; index < frames.size(); ++index) {
        if (frames[index].image.isNull())
            return ui::Image();
        images.append(frames[index].image);
        const int delay = stored.isEmpty() ? int(std::lround(frames[index].delay * kCentisecondsPerSecond))
                                           : stored[index];
        // Every frame counts at least 5 hundredths: stored delays 0, 2 and 10 give 5 + 5 + 10 =
        // 20, an animation of 0.2 s.
        centiseconds += qMax(kShortestFrameCentiseconds, delay);
    }
    return ui::Image::animatedImageWithImages(images, centiseconds / kCentisecondsPerSecond);
}

bool writeAtomically(const QByteArray& data, const QString& path)
{
    // Empty JPEG data is not written and counts as a failure.
    return !data.isEmpty() && ns::AtomicFile::write(path, data);
}

} // namespace

double ImageAnimatedGIF::animationDurationPath(const QString&)
{
    return 0;
}

double ImageAnimatedGIF::animationDurationUrl(const QUrl& url)
{
    return animationDurationPath(url.toLocalFile());
}

bool ImageAnimatedGIF::imageIsAnimatePath(const QString& path)
{
    return ui::ImageSource::withPath(path).count() > 1;
}

bool ImageAnimatedGIF::imageIsAnimateUrl(const QUrl& url)
{
    return imageIsAnimatePath(url.toLocalFile());
}

ui::Image ImageAnimatedGIF::animatedImageWithAnimatedGIFData(const QByteArray& data, double)
{
    // A result of nullopt becomes a null image; the duration argument plays no part.
    return animatedImageWithSource(ui::ImageSource::withData(data), QSize()).value_or(ui::Image());
}

ui::Image ImageAnimatedGIF::animatedImageWithAnimatedGIFURL(const QUrl& url, double)
{
    return animatedImageWithSource(ui::ImageSource::withPath(url.toLocalFile()), QSize()).value_or(ui::Image());
}

std::optional<ui::Image> ImageAnimatedGIF::animatedImageWithSource(const ui::ImageSource& source, const QSize& box,
                                                                   const std::stop_token& stop)
{
    const std::optional<QList<ui::ImageSource::Frame>> frames = source.framesWithin(box, mostPixels, mostFrames, stop);
    if (!frames)
        return std::nullopt;
    return animatedImageOf(source, *frames);
}

QStringList ImageAnimatedGIF::exportAnimatePages(const QString& path, const QString& folder)
{
    const QString name = ns::PathString::deletingPathExtension(ns::PathString::lastPathComponent(path));
    const QString stem = ns::PathString::appendingPathComponent(folder, name);
    const QList<ui::ImageSource::Frame> frames = ui::ImageSource::withPath(path).frames();
    QStringList written;
    for (qsizetype index = 0; index < frames.size(); ++index) {
        if (frames[index].image.isNull())
            continue;
        // Example: "/a/cat.gif" into "/out" gives "/out/cat(0).jpg". The index counts skipped
        // frames too, so the numbers have a gap where a frame could not be decoded.
        const QString page = ns::StringFormat::with(QStringLiteral("%@(%ld).jpg"), stem, qint64(index));
        if (writeAtomically(frames[index].image.jpegRepresentation(kPageJpegQuality), page))
            written.append(page);
    }
    return written;
}
