#pragma once

#include <QByteArray>
#include <QImage>

namespace ui {

// HEIF pictures (HEIC and AVIF) through libheif, which Qt's image plug-ins do not read.
// libheif is loaded when the bytes of a picture first open like a HEIF file.
// The primary picture is decoded with the file's own rotation, mirroring and crop
// applied, as libheif does by default: what comes out stands upright, so a picture read
// here always has the orientation up. (A HEIF file turns its picture with its own boxes;
// an EXIF orientation inside it is not applied on top of those.)
class HeifReader {
public:
    // Whether the bytes start like a HEIF file that libheif can decode.
    static bool canRead(const QByteArray& data);
    // The primary picture, upright; null when it cannot be decoded.
    static QImage read(const QByteArray& data);
};

} // namespace ui
