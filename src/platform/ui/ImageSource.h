#pragma once

#include "platform/ui/Image.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

namespace ui {

// The pictures a file holds, like the platform's image sources: the frames of an animated
// GIF in order with their delays, or the one picture of any other file. Reads what Qt's
// image plug-ins read (JPEG, PNG, GIF, BMP, TIFF, WebP...) and HEIF through HeifReader.
// Each picture comes at scale 1 with the orientation its file gives (EXIF, TIFF), its
// bitmap not turned.
class ImageSource {
public:
    struct Frame {
        Image image;        // null when the frame cannot be decoded
        // Seconds the frame shows: a GIF's delay, except that a delay below two
        // hundredths is read as a tenth, as browsers and the platform do.
        double delay = 0;
    };

    static ImageSource withData(const QByteArray& data);
    // An unreadable file, or one that is no regular file or larger than
    // Image::maximumFileSize, is a source without pictures.
    static ImageSource withPath(const QString& path);

    // How many pictures the source holds; 0 when it holds none.
    int count() const;
    // The picture at the index (0 first); null when there is none or it cannot be decoded.
    Image imageAtIndex(int index) const;
    // Every picture in order, count() of them.
    QList<Frame> frames() const;
    // Every picture in order, each reduced to fit within the box while it is decoded (never
    // enlarged; an empty box keeps their own size). Nothing when there are more than
    // mostFrames of them or they would hold more than mostPixels pixels in all (told
    // from the sizes the file gives before any is decoded, and checked as each is), or
    // once the stop is asked for, which is looked at between pictures.
    std::optional<QList<Frame>> framesWithin(const QSize& box, qint64 mostPixels, int mostFrames,
                                             const std::stop_token& stop = {}) const;
    // The first picture reduced to fit within the box (never enlarged), upright as its
    // orientation says; decoded at the reduced size where the format allows.
    Image thumbnail(const QSize& box) const;
    // The bytes the source reads its pictures from.
    QByteArray data() const { return data_; }

private:
    explicit ImageSource(QByteArray data) : data_(std::move(data)) {}

    QByteArray data_;
};

} // namespace ui
