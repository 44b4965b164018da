#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>
#include <string>

// The first frame after a moment of a video as a PNG picture, from the video decoder's
// library. The library and the codecs it pulls in are many: they are loaded the first
// time a video needs a picture, not at every start of the app.
class VideoThumbnailer {
public:
    // Nothing when the library is missing or no frame could be read.
    static std::optional<QByteArray> png(const std::string& videoPath, QSize size, const char* seekTime);
};
