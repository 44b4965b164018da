#include "platform/ui/ImageSource.h"

#include "platform/foundation/RegularFile.h"
#include "platform/ui/HeifReader.h"

#include <QBuffer>
#include <QImageReader>

namespace ui {

namespace {

// Qt's transformation is what turns the stored bitmap upright; the platform names the
// same eight cases by orientation.
Image::Orientation orientationOf(QImageIOHandler::Transformations transformation)
{
    switch (int(transformation)) {
    case QImageIOHandler::TransformationRotate180:
        return Image::Orientation::Down;
    case QImageIOHandler::TransformationRotate270:
        return Image::Orientation::Left;
    case QImageIOHandler::TransformationRotate90:
        return Image::Orientation::Right;
    case QImageIOHandler::TransformationMirror:
        return Image::Orientation::UpMirrored;
    case QImageIOHandler::TransformationFlip:
        return Image::Orientation::DownMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return Image::Orientation::LeftMirrored;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return Image::Orientation::RightMirrored;
    default:
        return Image::Orientation::Up;
    }
}

QSize fittedInto(const QSize& stored, const QSize& box, Image::Orientation orientation)
{
    const QSize storedBox = Image::isSideways(orientation) ? box.transposed() : box;
    if (!stored.isValid() || box.isEmpty() || (stored.width() <= storedBox.width() && stored.height() <= storedBox.height()))
        return stored;
    return stored.scaled(storedBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool isOneBit(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

// A frame as decoded, scaled down to fit the box: the size a file gives beforehand may
// not be the size its frames decode at.
Image fittedFrame(const Image& frame, const QSize& box)
{
    QImage bitmap = frame.bitmap();
    const QSize fitted = fittedInto(bitmap.size(), box, frame.orientation());
    if (fitted == bitmap.size())
        return frame;
    // Qt scales a picture of one bit a pixel into black: it is given colours first.
    if (isOneBit(bitmap.format()))
        bitmap = bitmap.convertToFormat(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return Image(bitmap.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), frame.scale(),
                 frame.orientation());
}

// Reads the source's frames one after another, leaving the bitmaps as stored.
class FrameReader {
public:
    explicit FrameReader(const QByteArray& data) : data_(data), buffer_(&data_), reader_(&buffer_)
    {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setAutoTransform(false);
    }

    int count() { return qMax(0, reader_.imageCount()); }

    // The size the stored bitmap takes to fit the box, which is given upright: never
    // enlarged; the stored size for an empty box, invalid when the file gives none.
    QSize fittedSize(const QSize& box)
    {
        return fittedInto(reader_.size(), box, orientationOf(reader_.transformation()));
    }

    // The first frame scaled while it is decoded to fit the box.
    Image reduced(const QSize& box)
    {
        const QSize fitted = fittedSize(box);
        // A picture of one bit a pixel decodes black at a reduced size; whole, it is small.
        if (fitted != reader_.size() && !isOneBit(reader_.imageFormat()))
            reader_.setScaledSize(fitted);
        const Image::Orientation orientation = orientationOf(reader_.transformation());
        const QImage bitmap = reader_.read();
        return bitmap.isNull() ? Image() : fittedFrame(Image(bitmap, 1, orientation), box);
    }

    ImageSource::Frame next()
    {
        const QImage bitmap = reader_.read();
        ImageSource::Frame frame;
        frame.delay = reader_.nextImageDelay() / 1000.0;
        if (!bitmap.isNull())
            frame.image = Image(bitmap, 1, orientationOf(reader_.transformation()));
        return frame;
    }

private:
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
};

} // namespace

ImageSource ImageSource::withData(const QByteArray& data)
{
    return ImageSource(data);
}

ImageSource ImageSource::withPath(const QString& path)
{
    return ImageSource(ns::RegularFile::readAll(path, Image::maximumFileSize).value_or(QByteArray()));
}

int ImageSource::count() const
{
    if (data_.isEmpty())
        return 0;
    if (HeifReader::canRead(data_))
        return 1;
    return FrameReader(data_).count();
}

Image ImageSource::imageAtIndex(int index) const
{
    if (index < 0 || data_.isEmpty())
        return Image();
    if (HeifReader::canRead(data_))
        return index == 0 ? Image(HeifReader::read(data_)) : Image();
    FrameReader reader(data_);
    for (int skipped = 0; skipped < index; ++skipped) {
        if (reader.next().image.isNull())
            return Image();
    }
    return reader.next().image;
}

QList<ImageSource::Frame> ImageSource::frames() const
{
    if (data_.isEmpty())
        return {};
    if (HeifReader::canRead(data_))
        return {Frame{Image(HeifReader::read(data_)), 0}};
    FrameReader reader(data_);
    QList<Frame> frames;
    const int total = reader.count();
    for (int index = 0; index < total; ++index)
        frames.append(reader.next());
    return frames;
}

std::optional<QList<ImageSource::Frame>> ImageSource::framesWithin(const QSize& box, qint64 mostPixels, int mostFrames,
                                                                  const std::stop_token& stop) const
{
    if (data_.isEmpty())
        return QList<Frame>();
    if (HeifReader::canRead(data_)) {
        const Image picture = box.isEmpty() ? Image(HeifReader::read(data_)) : thumbnail(box);
        if (qint64(picture.bitmap().width()) * picture.bitmap().height() > mostPixels)
            return std::nullopt;
        return QList<Frame>{Frame{picture, 0}};
    }
    FrameReader reader(data_);
    const int total = reader.count();
    const QSize size = reader.fittedSize(box);
    if (total > mostFrames || (size.isValid() && qint64(size.width()) * size.height() * total > mostPixels))
        return std::nullopt;
    QList<Frame> frames;
    qint64 pixels = 0;
    for (int index = 0; index < total; ++index) {
        if (stop.stop_requested())
            return std::nullopt;
        Frame frame = reader.next();
        frame.image = fittedFrame(frame.image, box);
        frames.append(frame);
        const QImage bitmap = frame.image.bitmap();
        pixels += qint64(bitmap.width()) * bitmap.height();
        if (pixels > mostPixels)
            return std::nullopt;
    }
    return frames;
}

Image ImageSource::thumbnail(const QSize& box) const
{
    if (data_.isEmpty() || box.isEmpty())
        return Image();
    if (!HeifReader::canRead(data_))
        return FrameReader(data_).reduced(box);
    const QImage upright = HeifReader::read(data_);
    const bool larger = upright.width() > box.width() || upright.height() > box.height();
    return Image(larger ? upright.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation) : upright);
}

} // namespace ui
