#pragma once

#include "platform/ui/Image.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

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

    // An animated image of every frame in order, lasting the frames' delays added up
    // (each in whole hundredths of a second, at least 5); the duration argument is not
    // used. No frames give an animated image without frames lasting 0; a frame that
    // cannot be decoded gives a null image.
    static ui::Image animatedImageWithAnimatedGIFData(const QByteArray& data, double duration);
    static ui::Image animatedImageWithAnimatedGIFURL(const QUrl& url, double duration);

    // Writes every frame that can be decoded as "<folder>/<name>(<index>).jpg" (the
    // picture's name without its extension, the frame's index from 0), each file
    // replaced atomically; answers the paths written.
    static QStringList exportAnimatePages(const QString& path, const QString& folder);
};
