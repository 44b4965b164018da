#pragma once

#include <QByteArray>

// A camera-sized JPEG that compresses like a photo: a gradient under coloured bands.
class BenchPictures {
public:
    static QByteArray bandedJpeg(int width, int height, int bandStep);
};
