#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageSource.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <stop_token>

// Animated pictures (GIF): whether a file is one, the animated image of its frames, and
// its frames written out as JPEG files.
class ImageAnimatedGIF {
public:
    // Always 0: the length of an animation comes from its frames' delays instead.
    static double animationDurationPath(const QString& path);
    static double animationDurationUrl(const QUrl& url);
    // Whether the picture holds more than one frame.
    static bool imageIsAnimatePath(const QString& path);
    static bool imageIsAnimateUrl(const QUrl& url);

    // The frames of an animation are held decoded, so they are held within a bound: at
    // most this many, and this many pixels in all (128 MiB at four bytes a pixel).
    static constexpr int mostFrames = 2000;
    static constexpr qint64 mostPixels = qint64(32) << 20;

    // An animated image of every frame in order, lasting the frames' delays added up
    // (each in whole hundredths of a second, at least 5); the duration argument is not
    // used. No frames give an animated image without frames lasting 0; a frame that
    // cannot be decoded, or frames past the bound, give a null image.
    static ui::Image animatedImageWithAnimatedGIFData(const QByteArray& data, double duration);
    static ui::Image animatedImageWithAnimatedGIFURL(const QUrl& url, double duration);
    // The same with each frame decoded to fit within the box (never enlarged). Nothing
    // when the frames, so reduced, are past the bound, or once the stop is asked for,
    // which is looked at between frames.
    static std::optional<ui::Image> animatedImageWithSource(const ui::ImageSource& source, const QSize& box,
                                                            const std::stop_token& stop = {});

    // Writes every frame that can be decoded as "<folder>/<name>(<index>).jpg" (the
    // picture's name without its extension, the frame's index from 0), each file
    // replaced atomically; answers the paths written.
    static QStringList exportAnimatePages(const QString& path, const QString& folder);
};
