#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The video decoder's thumbnail call, loaded the first time a thumbnail is asked for:
// the decoder brings a hundred and more libraries of its own, which a start would
// otherwise load and link before its first frame.
class VideoFrameLibrary {
public:
    VideoFrameLibrary() = delete;

    // A PNG of the frame at one second into the video, fitted into width x height
    // with its proportions kept; nothing when the video gives no frame or the
    // decoder cannot be loaded.
    static std::optional<QByteArray> thumbnailPng(const QString& videoPath, int width, int height);
};
