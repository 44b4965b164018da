#include "platform/ui/ImageSource.h"

#include "platform/ui/HeifReader.h"

#include <QBuffer>
#include <QFile>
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

// Reads the source's frames one after another, leaving the bitmaps as stored.
class FrameReader {
public:
    explicit FrameReader(const QByteArray& data) : data_(data), buffer_(&data_), reader_(&buffer_)
    {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setAutoTransform(false);
    }

    int count() { return qMax(0, reader_.imageCount()); }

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ImageSource(QByteArray());
    return ImageSource(file.readAll());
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

} // namespace ui
