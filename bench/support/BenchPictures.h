#pragma once

#include <QByteArray>

// Pictures for the benchmarks, made in memory.
class BenchPictures {
public:
    // A camera-sized JPEG that compresses like a photo: a gradient under coloured bands.
    static QByteArray bandedJpeg(int width, int height, int bandStep);
    // An animated GIF of frames of that size, each one colour, red and blue in turn,
    // compressed as GIF compresses them (so 400 frames of 2000 x 2000 take about 1.5 MB).
    static QByteArray animatedGif(int width, int height, int frames);
};
