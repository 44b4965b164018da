#pragma once

#include "platform/foundation/Container.h"
#include "platform/ui/Image.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QList>
#include <QSize>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

// Pictures made for the image tests. A picture of four quarters in four colours shows any
// turn or mirror by where each colour ends up.
namespace ImageFixtures {

enum class Colour { Red, Green, Blue, Yellow, Other };

// The colours of the four quarters, as one sees them.
struct Quarters {
    Colour topLeft;
    Colour topRight;
    Colour bottomLeft;
    Colour bottomRight;
    bool operator==(const Quarters& other) const = default;
};
std::ostream& operator<<(std::ostream& out, const Quarters& quarters);

// Red, green / blue, yellow unless said.
inline constexpr Quarters kUpright{Colour::Red, Colour::Green, Colour::Blue, Colour::Yellow};

QImage quartered(int width, int height, const Quarters& quarters = kUpright);
// The colour nearest to the middle of each quarter (Other when none is near).
Quarters quartersOf(const QImage& image);
Quarters quartersOf(const ui::Image& image);

// A picture of kUpright quarters stored with an EXIF orientation, and how it looks.
struct ExifCase {
    const char* label;
    int exif;
    ui::Image::Orientation orientation;
    Quarters seen;
    bool sideways;
};
std::ostream& operator<<(std::ostream& out, const ExifCase& exifCase);
QList<ExifCase> exifCases();

// A JPEG of the bitmap as stored, with an EXIF orientation tag (1 to 8).
QByteArray jpegWithExifOrientation(const QImage& stored, int exifOrientation);
// A PNG of the picture padded with a text chunk to exactly that many bytes.
QByteArray pngOfExactSize(const QImage& image, qint64 bytes);
// A GIF of 1 x 1 frames, red and blue in turn, each with its delay in hundredths. On a
// larger screen each frame still stores one pixel, at the top left, and decodes to the
// whole screen: a few bytes a frame that take many pixels.
QByteArray gifOfFrames(const QList<int>& delayCentiseconds, const QSize& screen = QSize(1, 1));
// A HEIC of the picture turned by the HEIF orientation (1 to 8, as EXIF numbers them),
// or nothing when libheif has no HEVC encoder here.
std::optional<QByteArray> heicOf(const QImage& image, int heifOrientation = 1);

} // namespace ImageFixtures

// Files made for one test in a folder of the temporary home.
class ImageFileTest : public ::testing::Test {
protected:
    ImageFileTest() : folder_(QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("image-XXXXXX"))) {}

    QString folder() const { return folder_.path(); }
    QString pathOf(const QString& name) const { return folder_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const;
    QString writePng(const QString& name, const QImage& image) const;

private:
    QTemporaryDir folder_;
};
