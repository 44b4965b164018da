/*
 * Checks how ui::Image and its readers decode files and data. JPEG keeps its stored bitmap and
 * reports the EXIF orientation, which is applied when sizing or drawing. TIFF reports its
 * orientation tag, and HEIC is turned upright as it decodes. ImageSource gives the frames of an
 * animation with their delays; ui::Image keeps only the first frame unless built animated, and
 * JPEG encoding writes the picture upright.
 */
#include "ImageTestSupport.h"
#include "platform/ui/HeifReader.h"
#include "platform/ui/ImageSource.h"
#include "viewer/ImageLargeImage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace {

using namespace ImageFixtures;
using Orientation = ui::Image::Orientation;

// Pixel size of the quartered picture written into every JPEG case; the decoded bitmap must keep
// it whatever the tag.
const QSize kStored(80, 60);

class ExifOrientation : public ImageFileTest, public ::testing::WithParamInterface<ExifCase> {};

TEST_P(ExifOrientation, KeepsTheStoredBitmapAndDrawsItUpright)
{
    const ExifCase& exifCase = GetParam();
    // The bitmap stays as stored, with the upright quarters. size() and the drawn quarters follow
    // the tag, so sideways tags give 60 x 80 for the stored 80 x 60.
    const ui::Image image =
        ui::Image::fromFile(write(QStringLiteral("photo.jpg"), jpegWithExifOrientation(quartered(80, 60), exifCase.exif)));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.orientation(), exifCase.orientation);
    EXPECT_EQ(image.scale(), 1);
    EXPECT_EQ(image.bitmap().size(), kStored);
    EXPECT_EQ(quartersOf(image.bitmap()), kUpright);
    EXPECT_EQ(image.size(), exifCase.sideways ? QSizeF(60, 80) : QSizeF(80, 60));
    EXPECT_EQ(quartersOf(image), exifCase.seen);
}

TEST_P(ExifOrientation, DrawsUprightIntoAnyRectangle)
{
    const ExifCase& exifCase = GetParam();
    const ui::Image image = ui::Image::fromData(jpegWithExifOrientation(quartered(80, 60), exifCase.exif));
    // A transparent canvas, so drawing must fill only the 120 x 160 target and leave (10, 10)
    // outside it untouched.
    QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        image.draw(painter, QRectF(50, 20, 120, 160));
    }
    EXPECT_EQ(quartersOf(canvas.copy(50, 20, 120, 160)), exifCase.seen);
    EXPECT_EQ(canvas.pixelColor(10, 10).alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(EightOrientations, ExifOrientation, ::testing::ValuesIn(exifCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ImageScale, SizeIsInPointsAndUpright)
{
    // 80 x 60 pixels at scale 2 turned Right is 40 x 30 points, swapped to 30 x 40. toImage gives
    // the upright pixels, 60 x 80. A scale of 0 is taken as 1.
    const ui::Image image(quartered(80, 60), 2, Orientation::Right);
    EXPECT_EQ(image.size(), QSizeF(30, 40));
    EXPECT_EQ(image.toImage().size(), QSize(60, 80));
    EXPECT_EQ(ui::Image(quartered(80, 60), 0, Orientation::Up).scale(), 1);
}

class OtherFormats : public ImageFileTest {};

TEST_F(OtherFormats, TiffKeepsItsOrientationTag)
{
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    // Qt writes this rotation as the TIFF orientation tag, which the reader reports as Right, with
    // the size swapped.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(quartered(80, 60)));
    const ui::Image image = ui::Image::fromFile(write(QStringLiteral("scan.tif"), tiff));
    EXPECT_EQ(image.orientation(), Orientation::Right);
    EXPECT_EQ(image.size(), QSizeF(60, 80));
    EXPECT_EQ(quartersOf(image), (Quarters{Colour::Blue, Colour::Red, Colour::Yellow, Colour::Green}));
}

TEST_F(OtherFormats, HeicComesUprightWithTheOrientationUp)
{
    const std::optional<QByteArray> plain = heicOf(quartered(64, 48));
    const std::optional<QByteArray> turned = heicOf(quartered(64, 48), 6);  // a quarter clockwise
    // heicOf gives nothing when it cannot encode, and the test is skipped rather than failed.
    if (!plain || !turned)
        GTEST_SKIP() << "libheif has no HEVC encoder on this machine, so no HEIC picture can be made";
    ASSERT_TRUE(ui::HeifReader::canRead(*plain));

    const ui::Image image = ui::Image::fromFile(write(QStringLiteral("plain.heic"), *plain));
    EXPECT_EQ(image.size(), QSizeF(64, 48));
    EXPECT_EQ(image.orientation(), Orientation::Up);
    EXPECT_EQ(quartersOf(image), kUpright);

    const ui::Image upright = ui::Image::fromFile(write(QStringLiteral("turned.heic"), *turned));
    // Unlike JPEG, HEIC with orientation 6 comes back already turned: orientation Up and a 48 x 64
    // bitmap.
    EXPECT_EQ(upright.orientation(), Orientation::Up);
    EXPECT_EQ(upright.bitmap().size(), QSize(48, 64));
    EXPECT_EQ(quartersOf(upright.bitmap()), (Quarters{Colour::Blue, Colour::Red, Colour::Yellow, Colour::Green}));
}

TEST_F(OtherFormats, HeicMakesAThumbnail)
{
    const std::optional<QByteArray> heic = heicOf(quartered(64, 48));
    if (!heic)
        GTEST_SKIP() << "libheif has no HEVC encoder on this machine, so no HEIC picture can be made";
    QSizeF box(70, 80);
    // The upper-case extension must still reach the HEIC reader. 64 x 48 in 70 x 80 gives 70 x
    // 52.5, cut to 52.
    const ui::Image thumbnail = ImageLargeImage::imageWithPath(write(QStringLiteral("a.HEIC"), *heic), QRectF(), box);
    EXPECT_EQ(box, QSizeF(70, 52));
    EXPECT_EQ(quartersOf(thumbnail), kUpright);
}

TEST(HeifReader, GivesNothingForWhatItCannotDecode)
{
    EXPECT_FALSE(ui::HeifReader::canRead(jpegWithExifOrientation(quartered(8, 8), 1)));
    EXPECT_TRUE(ui::HeifReader::read(QByteArray("not a picture")).isNull());
    // A 24-byte buffer that canRead accepts but that holds no picture, so both readers must give
    // null.
    const QByteArray cutShort("\0\0\0\x18" "ftypheic" "\0\0\0\0" "mif1heic", 24);
    EXPECT_TRUE(ui::HeifReader::canRead(cutShort));
    EXPECT_TRUE(ui::HeifReader::read(cutShort).isNull());
    EXPECT_TRUE(ui::Image::fromData(cutShort).isNull());
}

TEST(ImageSource, FramesComeInOrderWithTheirDelays)
{
    // The delays passed to gifOfFrames are hundredths of a second, as the expected 0.03, 0.07 and
    // 0.12 show.
    const ui::ImageSource source = ui::ImageSource::withData(gifOfFrames({3, 7, 12}));
    ASSERT_EQ(source.count(), 3);
    const QList<ui::ImageSource::Frame> frames = source.frames();
    ASSERT_EQ(frames.size(), 3);
    EXPECT_DOUBLE_EQ(frames[0].delay, 0.03);
    EXPECT_DOUBLE_EQ(frames[1].delay, 0.07);
    EXPECT_DOUBLE_EQ(frames[2].delay, 0.12);
    EXPECT_EQ(frames[0].image.bitmap().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(frames[1].image.bitmap().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(source.imageAtIndex(1).bitmap().pixelColor(0, 0), QColor(Qt::blue));
    // Indexes past either end give a null image.
    EXPECT_TRUE(source.imageAtIndex(3).isNull());
    EXPECT_TRUE(source.imageAtIndex(-1).isNull());
}

TEST(ImageSource, AnimatedFileReadsAsItsFirstFrame)
{
    // Without animatedImageWithImages, a file of several frames is read as its first, red frame.
    const ui::Image image = ui::Image::fromData(gifOfFrames({3, 7}));
    EXPECT_FALSE(image.isAnimated());
    EXPECT_EQ(image.bitmap().pixelColor(0, 0), QColor(Qt::red));
}

TEST(ImageSource, WhatHoldsNoPictureHasNoFrames)
{
    EXPECT_EQ(ui::ImageSource::withData(QByteArray("plain text, no picture")).count(), 0);
    EXPECT_TRUE(ui::ImageSource::withData(QByteArray("plain text, no picture")).frames().isEmpty());
    EXPECT_EQ(ui::ImageSource::withPath(QStringLiteral("/nonexistent/picture.png")).count(), 0);
    EXPECT_TRUE(ui::Image::fromFile(QStringLiteral("/nonexistent/picture.png")).isNull());
}

// Qt's decode at a reduced size gives a picture of one bit a pixel back black.
TEST(ImageSource, AThumbnailOfAOneBitPictureKeepsItsColours)
{
    QImage oneBit(300, 200, QImage::Format_Mono);
    oneBit.setColorTable({qRgb(220, 20, 20), qRgb(20, 20, 220)});
    oneBit.fill(0);
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            oneBit.setPixel(x, y, 1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "png").write(oneBit));

    // 300 x 200 fitted to 70 x 80 is 70 x 46.67, so rows 5 and 40 lie in the upper and lower
    // halves.
    const QImage thumbnail = ui::ImageSource::withData(png).thumbnail(QSize(70, 80)).bitmap();
    ASSERT_EQ(thumbnail.width(), 70);
    EXPECT_EQ(QColor(thumbnail.pixel(35, 5)).red(), 220) << "the upper half stays red";
    EXPECT_EQ(QColor(thumbnail.pixel(35, 40)).blue(), 220) << "the lower half stays blue";
}

TEST(AnimatedImage, TakesItsLookFromTheFirstFrame)
{
    const ui::Image first(quartered(80, 60), 2, Orientation::Down);
    // Size and orientation come from the first frame: 80 x 60 at scale 2 is 40 x 30, not swapped
    // for Down. The second frame's size plays no part.
    const ui::Image animated = ui::Image::animatedImageWithImages({first, ui::Image(quartered(10, 10))}, 1.5);
    EXPECT_TRUE(animated.isAnimated());
    EXPECT_EQ(animated.images().size(), 2);
    EXPECT_EQ(animated.duration(), 1.5);
    EXPECT_EQ(animated.size(), QSizeF(40, 30));
    EXPECT_EQ(animated.orientation(), Orientation::Down);

    // An empty list still gives a non-null image, with no frames, an empty size and a null
    // toImage.
    const ui::Image empty = ui::Image::animatedImageWithImages({}, 0);
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.images().isEmpty());
    EXPECT_TRUE(empty.size().isEmpty());
    EXPECT_TRUE(empty.toImage().isNull());
}

TEST(JpegRepresentation, EncodesUprightAtTheGivenQuality)
{
    const ui::Image turned(quartered(160, 120), 1, Orientation::Right);
    // 160 x 120 turned Right is encoded upright, so it decodes as 120 x 160 with orientation Up
    // and the same quarters.
    const ui::Image decoded = ui::Image::fromData(turned.jpegRepresentation(0.9));
    EXPECT_EQ(decoded.orientation(), Orientation::Up);
    EXPECT_EQ(decoded.size(), QSizeF(120, 160));
    EXPECT_EQ(quartersOf(decoded), quartersOf(turned));
    // Lower quality must give fewer bytes, and a null image gives empty data.
    EXPECT_LT(turned.jpegRepresentation(0.01).size(), turned.jpegRepresentation(0.9).size());
    EXPECT_TRUE(ui::Image().jpegRepresentation(0.9).isEmpty());
}

} // namespace
