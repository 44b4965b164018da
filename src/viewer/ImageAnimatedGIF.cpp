#include "viewer/ImageAnimatedGIF.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ImageSource.h"

#include <cmath>

namespace {

constexpr int kShortestFrameCentiseconds = 5;
constexpr double kCentisecondsPerSecond = 100;
constexpr qreal kPageJpegQuality = 0.9;

int frameCentiseconds(double delaySeconds)
{
    return qMax(kShortestFrameCentiseconds, int(std::lround(delaySeconds * kCentisecondsPerSecond)));
}

ui::Image animatedImageOf(const ui::ImageSource& source)
{
    QList<ui::Image> images;
    int centiseconds = 0;
    for (const ui::ImageSource::Frame& frame : source.frames()) {
        if (frame.image.isNull())
            return ui::Image();
        images.append(frame.image);
        centiseconds += frameCentiseconds(frame.delay);
    }
    return ui::Image::animatedImageWithImages(images, centiseconds / kCentisecondsPerSecond);
}

bool writeAtomically(const QByteArray& data, const QString& path)
{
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
    return animatedImageOf(ui::ImageSource::withData(data));
}

ui::Image ImageAnimatedGIF::animatedImageWithAnimatedGIFURL(const QUrl& url, double)
{
    return animatedImageOf(ui::ImageSource::withPath(url.toLocalFile()));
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
        const QString page = ns::StringFormat::with(QStringLiteral("%@(%ld).jpg"), stem, qint64(index));
        if (writeAtomically(frames[index].image.jpegRepresentation(kPageJpegQuality), page))
            written.append(page);
    }
    return written;
}
