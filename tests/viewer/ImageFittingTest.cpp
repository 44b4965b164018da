/*
 * Checks how ImageLargeImage fits a picture, or a cut of it, into a box of points. The box is an
 * in-out size that each fitting call overwrites with the size it drew. An optional QString
 * receives one of two fixed error texts. The FittedSize cases trace the sizing arithmetic, Fitting
 * covers files, URLs and failures, and FittingTurnedPhoto runs every EXIF case from the shared
 * fixtures through fitting, exact scaling and the rect/transform pair.
 */
#include "ImageTestSupport.h"
#include "platform/ui/DeviceProfile.h"
#include "viewer/ImageLargeImage.h"

#include <QUrl>

namespace {

using namespace ImageFixtures;
using Orientation = ui::Image::Orientation;

// The tests compare these error texts whole, so any rewording of the messages breaks them.
const QString kFailedToLoad = QStringLiteral("failed to load file");
const QString kFailedToCreateContext = QStringLiteral("failed to create the output bitmap context!");

// One fitting case: the pixel size of a quartered picture, a crop (empty for the whole picture),
// the box passed in, and the size expected both for the result and for the box afterwards.
struct FitCase {
    const char* label;
    QSize picture;
    QRectF crop;
    QSizeF box;
    QSizeF output;
};

// Lets gtest print a case by its label in failure messages.
std::ostream& operator<<(std::ostream& out, const FitCase& fitCase)
{
    return out << fitCase.label;
}

class FittedSize : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedSize, OutputIsWrittenBackIntoTheBox)
{
    const FitCase& fitCase = GetParam();
    // Set on each run because the empty-box case depends on the current device: a zero box is
    // replaced by the screen width, so 4000 x 3000 becomes 375 x 281.
    ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
    QSizeF box = fitCase.box;
    QString error;
    const ui::Image fitted = ImageLargeImage::imageWithImage(
        ui::Image(quartered(fitCase.picture.width(), fitCase.picture.height())), fitCase.crop, box, &error);
    ASSERT_FALSE(fitted.isNull());
    EXPECT_EQ(fitted.size(), fitCase.output);
    // The box must end equal to the fitted size, not to the size passed in.
    EXPECT_EQ(box, fitCase.output);
    EXPECT_EQ(fitted.scale(), 1);
    EXPECT_EQ(fitted.orientation(), Orientation::Up);
    EXPECT_TRUE(error.isNull());
}

// Worked cases: 4000 x 3000 in 70 x 80 is bound by width, giving 70 x 52.5 cut to 52. 30 x 40 is
// bound by height, giving 60 x 80. The box 70.9 x 80.5 is cut to 70 x 80, so a square gives 70 x
// 70. The 1000 x 3000 crop gives 80 high and 26.67 cut to 26 wide. The 10.9 x 5 crop is cut to an
// exact 2:1 of 10 x 5 that fills 200 x 100; uncut, it would have given 91 high.
INSTANTIATE_TEST_SUITE_P(
    Cases, FittedSize,
    ::testing::Values(
        FitCase{"WidePhotoTakesTheBoxWidth", {4000, 3000}, {}, {70, 80}, {70, 52}},
        FitCase{"SmallPictureIsEnlarged", {10, 10}, {}, {70, 80}, {70, 70}},
        FitCase{"TallPictureTakesTheBoxHeight", {30, 40}, {}, {70, 80}, {60, 80}},
        FitCase{"PictureOfTheBoxProportionsFillsIt", {70, 80}, {}, {70, 80}, {70, 80}},
        FitCase{"FractionalBoxIsCutToWholePoints", {100, 100}, {}, {70.9, 80.5}, {70, 70}},
        FitCase{"EmptyBoxStandsForTheScreen", {4000, 3000}, {}, {0, 0}, {375, 281}},
        FitCase{"CropGivesTheProportions", {4000, 3000}, {0, 0, 1000, 3000}, {70, 80}, {26, 80}},
        FitCase{"CropIsCutToWholePixelsFirst", {20, 20}, {0, 0, 10.9, 5}, {200, 100}, {200, 100}}),
    [](const auto& info) { return std::string(info.param.label); });

class Fitting : public ImageFileTest {};

TEST_F(Fitting, DrawsTheWholePictureOrTheCut)
{
    const ui::Image photo(quartered(400, 300));
    QSizeF whole(70, 80);
    EXPECT_EQ(quartersOf(ImageLargeImage::imageWithImage(photo, QRectF(), whole)), kUpright);
    // Both halves of this cut lie in the picture's right half, so each row of the result repeats
    // one colour.
    QSizeF rightHalf(70, 80);
    EXPECT_EQ(quartersOf(ImageLargeImage::imageWithImage(photo, QRectF(200, 0, 200, 300), rightHalf)),
              (Quarters{Colour::Green, Colour::Green, Colour::Yellow, Colour::Yellow}));
}

TEST_F(Fitting, WhatIsNoPictureGivesNothingAndLeavesTheBox)
{
    const QString text = write(QStringLiteral("notes.jpg"), QByteArray("only text"));
    // Three inputs that cannot be decoded: text under a .jpg name, a file never written, and the
    // fixture's folder. Each must give a null image and the load error, and must leave the box
    // untouched.
    for (const QString& path : {text, pathOf(QStringLiteral("missing.png")), folder()}) {
        QSizeF box(70, 80);
        QString error;
        EXPECT_TRUE(ImageLargeImage::imageWithPath(path, QRectF(), box, &error).isNull()) << path.toStdString();
        EXPECT_EQ(error, kFailedToLoad);
        EXPECT_EQ(box, QSizeF(70, 80));
    }
    QSizeF box(70, 80);
    // The error pointer may be omitted, and the call still fails with a null image.
    EXPECT_TRUE(ImageLargeImage::imageWithPath(text, QRectF(), box).isNull());
}

TEST_F(Fitting, BoxWithoutHeightLeavesNoContext)
{
    // A zero height gives no bitmap context. Unlike a load failure, this path also zeroes the box.
    QSizeF box(70, 0);
    QString error;
    EXPECT_TRUE(ImageLargeImage::imageWithImage(ui::Image(quartered(10, 10)), QRectF(), box, &error).isNull());
    EXPECT_EQ(error, kFailedToCreateContext);
    EXPECT_EQ(box, QSizeF(0, 0));
}

TEST_F(Fitting, CropOutsideThePictureDrawsNothing)
{
    QSizeF box(70, 80);
    // A crop wholly outside the 10 x 10 picture still yields an image of the box, left transparent
    // in the middle.
    const ui::Image fitted =
        ImageLargeImage::imageWithImage(ui::Image(quartered(10, 10)), QRectF(100, 100, 10, 10), box);
    ASSERT_FALSE(fitted.isNull());
    EXPECT_EQ(fitted.toImage().pixelColor(35, 35).alpha(), 0);
}

TEST_F(Fitting, UrlIsReadAsItsFile)
{
    // The space in the file name checks that the local-file URL is turned back into its path. 40 x
    // 30 in 70 x 80 gives 70 x 52.5, cut to 52.
    const QString path = writePng(QStringLiteral("a picture.png"), quartered(40, 30));
    QSizeF box(70, 80);
    EXPECT_EQ(quartersOf(ImageLargeImage::imageWithUrl(QUrl::fromLocalFile(path), QRectF(), box)), kUpright);
    EXPECT_EQ(box, QSizeF(70, 52));
    QSizeF webBox(70, 80);
    QString error;
    // An https URL carrying the same path is not read as a file and fails as a load.
    EXPECT_TRUE(ImageLargeImage::imageWithUrl(QUrl(QStringLiteral("https://example.com") + path), QRectF(), webBox,
                                              &error)
                    .isNull());
    EXPECT_EQ(error, kFailedToLoad);
}

class FittingTurnedPhoto : public ImageFileTest, public ::testing::WithParamInterface<ExifCase> {};

TEST_P(FittingTurnedPhoto, ComesOutUprightAtItsShownProportions)
{
    const ExifCase& exifCase = GetParam();
    const QString path =
        write(QStringLiteral("camera.jpg"), jpegWithExifOrientation(quartered(80, 60), exifCase.exif));
    QSizeF box(120, 120);
    const ui::Image fitted = ImageLargeImage::imageWithPath(path, QRectF(), box);
    ASSERT_FALSE(fitted.isNull());
    // The 120 x 120 box fits the shown proportions: 60 x 80 becomes 90 x 120, and 80 x 60 becomes
    // 120 x 90. The bitmap must have that size with orientation Up, so the turn is in the pixels.
    const QSizeF shown = exifCase.sideways ? QSizeF(90, 120) : QSizeF(120, 90);
    EXPECT_EQ(box, shown);
    EXPECT_EQ(fitted.bitmap().size(), shown.toSize());
    EXPECT_EQ(fitted.orientation(), Orientation::Up);
    EXPECT_EQ(quartersOf(fitted.bitmap()), exifCase.seen);
}

TEST_P(FittingTurnedPhoto, ScalesUprightToExactlyTheSize)
{
    const ExifCase& exifCase = GetParam();
    const QString path =
        write(QStringLiteral("camera.jpg"), jpegWithExifOrientation(quartered(80, 60), exifCase.exif));
    // 30 x 100 matches neither proportion, and the upright picture is stretched to exactly that
    // size.
    const ui::Image scaled = ImageLargeImage::scaleImagePath(path, QSizeF(30, 100));
    EXPECT_EQ(scaled.bitmap().size(), QSize(30, 100));
    EXPECT_EQ(quartersOf(scaled.bitmap()), exifCase.seen);
}

TEST_P(FittingTurnedPhoto, DrawnRectangleLandsOnTheOutput)
{
    const ExifCase& exifCase = GetParam();
    const QSizeF output(120, 90);
    // rect gives the rectangle to draw into before transform is applied, and the pair must map it
    // back onto the output for every orientation.
    const QRectF drawn = ImageLargeImage::rect(exifCase.orientation, QRectF(QPointF(0, 0), output));
    EXPECT_EQ(ImageLargeImage::transform(exifCase.orientation, output).mapRect(drawn),
              QRectF(QPointF(0, 0), output));
}

INSTANTIATE_TEST_SUITE_P(EightOrientations, FittingTurnedPhoto, ::testing::ValuesIn(exifCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(OrientationRect, SwapsForTheSidewaysOrientations)
{
    // Sideways orientations swap x with y and width with height. Orientation(8), past the known
    // values, leaves the rectangle as given.
    const QRectF rect(1, 2, 30, 40);
    const QRectF swapped(2, 1, 40, 30);
    for (const ExifCase& exifCase : exifCases())
        EXPECT_EQ(ImageLargeImage::rect(exifCase.orientation, rect), exifCase.sideways ? swapped : rect)
            << exifCase.label;
    EXPECT_EQ(ImageLargeImage::rect(Orientation(8), rect), rect);
}

TEST(OrientationTransform, UnknownOrientationIsTheIdentity)
{
    EXPECT_TRUE(ImageLargeImage::transform(Orientation(8), QSizeF(30, 40)).isIdentity());
    EXPECT_TRUE(ImageLargeImage::transform(Orientation(-1), QSizeF(30, 40)).isIdentity());
    EXPECT_TRUE(ImageLargeImage::transform(Orientation::Up, QSizeF(30, 40)).isIdentity());
}

TEST(Scaling, FailsWithTheReason)
{
    QString error;
    // Each failing call overwrites the error: a null image gives the load text, and a zero width
    // gives the context text.
    EXPECT_TRUE(ImageLargeImage::scaleImage(ui::Image(), QSizeF(30, 40), &error).isNull());
    EXPECT_EQ(error, kFailedToLoad);
    EXPECT_TRUE(ImageLargeImage::scaleImage(ui::Image(quartered(10, 10)), QSizeF(0, 40), &error).isNull());
    EXPECT_EQ(error, kFailedToCreateContext);
    EXPECT_TRUE(ImageLargeImage::scaleImagePath(QStringLiteral("/nonexistent.png"), QSizeF(30, 40)).isNull());
}

TEST(Cropping, RectangleIsInPoints)
{
    // 80 x 60 pixels at scale 2 is 40 x 30 points, so the crop (20, 0, 20, 15) in points is
    // exactly the top-right quarter, all one colour.
    const ui::Image retina(quartered(80, 60), 2, Orientation::Up);
    const ui::Image topRight = ImageLargeImage::cropImage(retina, QRectF(20, 0, 20, 15));
    EXPECT_EQ(topRight.size(), QSizeF(20, 15));
    EXPECT_EQ(quartersOf(topRight), (Quarters{Colour::Green, Colour::Green, Colour::Green, Colour::Green}));
    QString error;
    EXPECT_TRUE(ImageLargeImage::cropImage(ui::Image(), QRectF(0, 0, 5, 5), &error).isNull());
    EXPECT_EQ(error, kFailedToLoad);
}

TEST_F(Fitting, CropsAPictureFile)
{
    const QString path = writePng(QStringLiteral("p.png"), quartered(80, 60));
    // The bottom half of an 80 x 60 file, whose quarters repeat the picture's two lower colours.
    const ui::Image bottom = ImageLargeImage::cropImagePath(path, QRectF(0, 30, 80, 30));
    EXPECT_EQ(bottom.size(), QSizeF(80, 30));
    EXPECT_EQ(quartersOf(bottom), (Quarters{Colour::Blue, Colour::Yellow, Colour::Blue, Colour::Yellow}));
}

} // namespace
