#pragma once

#include "platform/ui/Image.h"

#include <QSize>
#include <QString>

#include <optional>
#include <stop_token>

// Reduces pictures before they are shown or stored, so that a photo of many megapixels
// never reaches the screen at full size: a large picture (a side above 2048 points) is
// fitted into 2048 x 2048, and a picture that is not large is re-encoded as a very small
// JPEG.
class ORVAImage {
public:
    // The picture of the file, reduced when it is large or its file holds more than
    // 30,720 bytes; otherwise as read.
    static ui::Image reduceImageFilePath(const QString& path);
    // The picture fitted when large, else re-encoded.
    static ui::Image reduceImageWithUIImage(const ui::Image& image);
    // Whether the picture is large.
    static bool assetNeedToReducePath(const QString& path);
    static bool assetNeedToReduceImage(const ui::Image& image);
    // The picture to show: an animated image for an animated file (its frames fitted
    // into 2048 x 2048), else the picture fitted when large, else as read.
    static ui::Image refineImageFilePath4ShowImage(const QString& path);
    // The same for a box of pixels it is shown in, decoded at that size (never enlarged),
    // so that no photo is ever held at its full size: a still picture, or each frame of
    // an animated one. An animation whose frames would be past ImageAnimatedGIF's bound
    // even so shows its first frame still. Null once the stop is asked for, which is
    // looked at between frames.
    static ui::Image refineImageFilePath4ShowImage(const QString& path, const QSize& box,
                                                   const std::stop_token& stop = {});

private:
    // The picture to show of a file of more than one frame; nothing for any other file.
    static std::optional<ui::Image> animatedImageToShow(const QString& path, const QSize& box,
                                                        const std::stop_token& stop);
    static ui::Image fittedIntoLargestBox(const ui::Image& image);
    static ui::Image recompressed(const ui::Image& image);
};
