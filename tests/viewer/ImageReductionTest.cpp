/*
 * Checks how ORVAImage reduces pictures for sending and for showing. A picture counts as large
 * when a side exceeds 2048 points, and large ones are fitted into 2048. Otherwise, files up to
 * 30720 bytes come back as read, and larger ones come back as a JPEG at quality 0.01.
 * refineImageFilePath4ShowImage turns GIFs into animated images decoded at a page box within
 * ImageAnimatedGIF's bounds, and stops when asked. PeakMemory measures what a decode holds.
 */
#include "ImageTestSupport.h"
#include "support/PeakMemory.h"
#include "viewer/ImageAnimatedGIF.h"
#include "viewer/ORVAImage.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

using namespace ImageFixtures;
using Orientation = ui::Image::Orientation;

struct LargeCase {
    const char* label;
    QSize pixels;
    qreal scale;
    bool large;
};

std::ostream& operator<<(std::ostream& out, const LargeCase& largeCase)
{
    return out << largeCase.label;
}

class Large : public ::testing::TestWithParam<LargeCase> {};

TEST_P(Large, WhenASideExceeds2048Points)
{
    const LargeCase& largeCase = GetParam();
    QImage bitmap(largeCase.pixels, QImage::Format_RGB32);
    bitmap.fill(Qt::gray);
    // The sides are counted in points, the pixel size divided by the scale, so 4096 at scale 2 is
    // exactly 2048 and 4098 is 2049.
    EXPECT_EQ(ORVAImage::assetNeedToReduceImage(ui::Image(bitmap, largeCase.scale, Orientation::Up)), largeCase.large);
}

INSTANTIATE_TEST_SUITE_P(Cases, Large,
                         ::testing::Values(LargeCase{"Exactly2048Square", {2048, 2048}, 1, false},
                                           LargeCase{"OneMoreWide", {2049, 10}, 1, true},
                                           LargeCase{"OneMoreHigh", {10, 2049}, 1, true},
                                           LargeCase{"DoubleScaleCountsPoints", {4096, 4096}, 2, false},
                                           LargeCase{"DoubleScaleOneMore", {4098, 20}, 2, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Large, NoPictureIsNotLarge)
{
    EXPECT_FALSE(ORVAImage::assetNeedToReduceImage(ui::Image()));
    // A null image and a missing file are both not large.
    EXPECT_FALSE(ORVAImage::assetNeedToReducePath(QStringLiteral("/nonexistent/photo.jpg")));
}

// Noise, so that a JPEG of the lowest quality shows in the pixels.
QImage noise(int side)
{
    // The fixed seed makes every call return the same pixels, so a test can compare a result with
    // a fresh noise(side).
    QRandomGenerator random(42);
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    }
    return image;
}

class Reduction : public ImageFileTest {};

TEST_F(Reduction, FileUpTo30720BytesIsReturnedAsRead)
{
    // pngOfExactSize pads the PNG to the given byte count, putting the file exactly on the bound.
    // The picture must come back pixel for pixel.
    const QString path = write(QStringLiteral("small.png"), pngOfExactSize(noise(64), 30720));
    ASSERT_EQ(QFileInfo(path).size(), 30720);
    const ui::Image reduced = ORVAImage::reduceImageFilePath(path);
    EXPECT_EQ(reduced.bitmap().convertToFormat(QImage::Format_RGB32), noise(64));
}

TEST_F(Reduction, LargerFileComesBackAsTheSmallestJpeg)
{
    // One byte past the bound, the result must equal a 0.01-quality JPEG of the same pixels, still
    // 64 x 64.
    const QString path = write(QStringLiteral("bigger.png"), pngOfExactSize(noise(64), 30721));
    ASSERT_EQ(QFileInfo(path).size(), 30721);
    const ui::Image reduced = ORVAImage::reduceImageFilePath(path);
    EXPECT_EQ(reduced.size(), QSizeF(64, 64));
    EXPECT_NE(reduced.bitmap().convertToFormat(QImage::Format_RGB32), noise(64));
    EXPECT_EQ(reduced.bitmap(), ui::Image::fromData(ui::Image(noise(64)).jpegRepresentation(0.01)).bitmap());
}

TEST_F(Reduction, LargeFileIsFittedInto2048)
{
    const QString path = writePng(QStringLiteral("panorama.png"), quartered(2049, 10));
    EXPECT_TRUE(ORVAImage::assetNeedToReducePath(path));
    const ui::Image reduced = ORVAImage::reduceImageFilePath(path);
    // 2049 x 10 scaled by 2048/2049 gives a height just under 10, cut to 9. Pixel (10, 2) must
    // still be red.
    EXPECT_EQ(reduced.size(), QSizeF(2048, 9));
    EXPECT_EQ(reduced.bitmap().pixelColor(10, 2), QColor(Qt::red));
}

TEST_F(Reduction, TurnedLargeFileComesUpright)
{
    // The stored 3000 x 400 with tag 6 is shown as 400 x 3000. Fitting the height to 2048 gives a
    // width of 400 x 2048 / 3000 = 273.07, cut to 273, with the turn in the pixels.
    const QString path = write(QStringLiteral("camera.jpg"), jpegWithExifOrientation(quartered(3000, 400), 6));
    const ui::Image reduced = ORVAImage::reduceImageFilePath(path);
    EXPECT_EQ(reduced.size(), QSizeF(273, 2048));
    EXPECT_EQ(reduced.orientation(), Orientation::Up);
    EXPECT_EQ(quartersOf(reduced), (Quarters{Colour::Blue, Colour::Red, Colour::Yellow, Colour::Green}));
}

TEST_F(Reduction, WhatIsNoPictureGivesNone)
{
    // 40000 bytes lies past the byte bound and one byte lies under it, so both branches must give
    // null for data that holds no picture.
    EXPECT_TRUE(ORVAImage::reduceImageFilePath(write(QStringLiteral("a.png"), QByteArray(40000, 'x'))).isNull());
    EXPECT_TRUE(ORVAImage::reduceImageFilePath(write(QStringLiteral("b.png"), QByteArray("x"))).isNull());
    EXPECT_TRUE(ORVAImage::reduceImageWithUIImage(ui::Image()).isNull());
}

TEST(ReduceImage, LargePictureIsFittedInto2048)
{
    // Just past the largest side, at 4:3: the fitted size is exact.
    const ui::Image reduced = ORVAImage::reduceImageWithUIImage(ui::Image(quartered(2100, 1575)));
    EXPECT_EQ(reduced.size(), QSizeF(2048, 1536));
    EXPECT_EQ(quartersOf(reduced), kUpright);
}

TEST(ReduceImage, OtherPictureIsAlwaysRecompressed)
{
    const ui::Image small(noise(16));
    // Even a 16 x 16 picture, far inside both bounds, is re-encoded, so its pixels change.
    const ui::Image reduced = ORVAImage::reduceImageWithUIImage(small);
    EXPECT_EQ(reduced.size(), QSizeF(16, 16));
    EXPECT_NE(reduced.bitmap().convertToFormat(QImage::Format_RGB32), noise(16));
}

class ShowImage : public ImageFileTest {};

TEST_F(ShowImage, AnimatedFileBecomesAnAnimatedImage)
{
    const ui::Image shown = ORVAImage::refineImageFilePath4ShowImage(
        write(QStringLiteral("clip.gif"), gifOfFrames({10, 20, 30})));
    EXPECT_TRUE(shown.isAnimated());
    EXPECT_EQ(shown.images().size(), 3);
    // The duration is the sum of the frame delays: 0.1 + 0.2 + 0.3.
    EXPECT_DOUBLE_EQ(shown.duration(), 0.6);
}

TEST_F(ShowImage, LargePictureIsFittedOtherPicturesAsRead)
{
    // 10 x 4096 is fitted to 2048 high and 5 wide, while the small noise PNG must come back as
    // read.
    const ui::Image large = ORVAImage::refineImageFilePath4ShowImage(writePng(QStringLiteral("l.png"), quartered(10, 4096)));
    EXPECT_FALSE(large.isAnimated());
    EXPECT_EQ(large.size(), QSizeF(5, 2048));
    const ui::Image small = ORVAImage::refineImageFilePath4ShowImage(writePng(QStringLiteral("s.png"), noise(20)));
    EXPECT_EQ(small.bitmap().convertToFormat(QImage::Format_RGB32), noise(20));
    EXPECT_TRUE(ORVAImage::refineImageFilePath4ShowImage(pathOf(QStringLiteral("missing.gif"))).isNull());
}

// An animation shown in a page: each frame is decoded at the page's size, and the frames
// are held within a bound of pixels and frames, counted at that size.
struct AnimationCase {
    const char* label;
    QSize screen;
    int frames;
    QSize box;
    bool animated;   // else its first frame still
    QSize shown;
};

std::ostream& operator<<(std::ostream& out, const AnimationCase& animationCase)
{
    return out << animationCase.label;
}

class ShowAnimation : public ImageFileTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(ShowAnimation, IsDecodedAtThePageSizeWithinTheBound)
{
    const AnimationCase& animationCase = GetParam();
    // Every frame gets a delay of 10, and the GIF's screen is the case's screen size.
    const QString path = write(QStringLiteral("clip.gif"), gifOfFrames(QList<int>(animationCase.frames, 10), animationCase.screen));
    // reset gives the baseline, so the growth counts only what the refine call held at its peak.
    const qint64 before = PeakMemory::reset();
    const ui::Image shown = ORVAImage::refineImageFilePath4ShowImage(path, animationCase.box);
    const qint64 growth = PeakMemory::growthSince(before);

    EXPECT_EQ(shown.isAnimated(), animationCase.animated);
    EXPECT_EQ(shown.size(), QSizeF(animationCase.shown));
    const QList<ui::Image> frames = shown.isAnimated() ? shown.images() : QList<ui::Image>{shown};
    EXPECT_EQ(frames.size(), animationCase.animated ? animationCase.frames : 1);
    for (const ui::Image& frame : frames)
        EXPECT_EQ(frame.bitmap().size(), animationCase.shown);
    // What is held at most: the frames kept, and one frame of the screen's size while it
    // is decoded; some room for the allocator.
    const qint64 screenFrame = qint64(animationCase.screen.width()) * animationCase.screen.height() * 4;
    const qint64 kept = qint64(frames.size()) * animationCase.shown.width() * animationCase.shown.height() * 4;
    // For the first case: kept is 3 x 100 x 75 x 4 = 90000 bytes and screenFrame is 400 x 300 x 4
    // = 480000 bytes, with 8 MiB more for the allocator.
    EXPECT_LT(growth, kept + 2 * screenFrame + (qint64(8) << 20));
}

// Frames are fitted to the box without enlarging: 400 x 300 into 100 x 100 is 100 x 75, 2000 x
// 2000 into 1024 x 768 is 768 x 768, and 40 x 30 stays. With a 4096 box, nine 2000 x 2000 frames
// pass the pixel bound. mostFrames + 1 frames pass the frame bound. Either way, only the first
// frame is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowAnimation,
    ::testing::Values(
        AnimationCase{"FramesFitTheBox", QSize(400, 300), 3, QSize(100, 100), true, QSize(100, 75)},
        AnimationCase{"SmallFramesAreNotEnlarged", QSize(40, 30), 3, QSize(100, 100), true, QSize(40, 30)},
        AnimationCase{"TheBoundCountsTheFramesAtThePageSize", QSize(2000, 2000), 9, QSize(1024, 768), true,
                      QSize(768, 768)},
        AnimationCase{"PastThePixelBoundOnlyTheFirstFrameShows", QSize(2000, 2000), 9, QSize(4096, 4096), false,
                      QSize(2000, 2000)},
        // Qt gives such a screen as 1 x 1 beforehand, yet decodes it whole.
        AnimationCase{"ALargerScreenIsFittedAsItDecodes", QSize(2400, 2400), 9, QSize(1024, 768), true,
                      QSize(768, 768)},
        AnimationCase{"PastTheFrameBoundOnlyTheFirstFrameShows", QSize(2, 2), ImageAnimatedGIF::mostFrames + 1,
                      QSize(100, 100), false, QSize(2, 2)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShowImage, AStopAskedForDecodesNothing)
{
    const QString path = write(QStringLiteral("clip.gif"), gifOfFrames({10, 10, 10}, QSize(400, 300)));
    std::stop_source stop;
    stop.request_stop();
    // A stop asked for before the call makes it decode nothing and return null.
    EXPECT_TRUE(ORVAImage::refineImageFilePath4ShowImage(path, QSize(100, 100), stop.get_token()).isNull());
}

} // namespace
