/*
 * Checks ImageAnimatedGIF against GIFs built in memory by gifOfFrames, with per-frame delays in
 * hundredths. The tests cover frame count, frame order and total duration, and what damaged or
 * frameless data gives. File tests use the ImageFileTest helpers to write inputs to a test folder,
 * then check the path and URL helpers and the export of each frame as a numbered JPEG.
 */
#include "ImageTestSupport.h"
#include "viewer/ImageAnimatedGIF.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

using namespace ImageFixtures;

struct DurationCase {
    const char* label;
    QList<int> delays;  // hundredths
    double seconds;
};

std::ostream& operator<<(std::ostream& out, const DurationCase& durationCase)
{
    return out << durationCase.label;
}

class AnimationDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(AnimationDuration, IsTheSumOfTheFrameDelays)
{
    const DurationCase& durationCase = GetParam();
    const ui::Image animated = ImageAnimatedGIF::animatedImageWithAnimatedGIFData(gifOfFrames(durationCase.delays), 99);
    ASSERT_TRUE(animated.isAnimated());
    EXPECT_EQ(animated.images().size(), durationCase.delays.size());
    EXPECT_DOUBLE_EQ(animated.duration(), durationCase.seconds);
}

// Any delay below 5 hundredths counts as 5. So {2, 4, 5, 6, 123} sums to 5+5+5+6+123 = 144, that
// is 1.44 s, and {0, 1} gives 0.1 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationDuration,
    ::testing::Values(DurationCase{"OneFrame", {12}, 0.12},
                      DurationCase{"ShortDelaysCountAsFiveHundredths", {2, 4, 5, 6, 123}, 1.44},
                      DurationCase{"NoDelayOrOneHundredthCountsAsFive", {0, 1}, 0.1},
                      DurationCase{"LongDelays", {100, 250}, 3.5}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AnimatedImage, FramesKeepTheirOrder)
{
    const ui::Image animated = ImageAnimatedGIF::animatedImageWithAnimatedGIFData(gifOfFrames({5, 5, 5}), 0);
    const QList<ui::Image> frames = animated.images();
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0].bitmap().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(frames[1].bitmap().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(frames[2].bitmap().pixelColor(0, 0), QColor(Qt::red));
}

// Data with no frames still gives a non-null animated image, with no frames and zero duration.
TEST(AnimatedImage, NoFramesGiveAnEmptyAnimation)
{
    const ui::Image animated = ImageAnimatedGIF::animatedImageWithAnimatedGIFData(QByteArray("no picture"), 3);
    EXPECT_FALSE(animated.isNull());
    EXPECT_TRUE(animated.isAnimated());
    EXPECT_TRUE(animated.images().isEmpty());
    EXPECT_EQ(animated.duration(), 0);
}

TEST(AnimatedImage, FrameThatCannotBeDecodedGivesNone)
{
    const QByteArray gif = gifOfFrames({3, 7, 9});
    // Cutting the last bytes damages the final frame, and then the whole result is a null image.
    const QByteArray lastFrameCut = gif.left(gif.size() - 4);
    EXPECT_TRUE(ImageAnimatedGIF::animatedImageWithAnimatedGIFData(lastFrameCut, 0).isNull());
}

class AnimatedFile : public ImageFileTest {};

TEST_F(AnimatedFile, UrlIsReadAsItsFile)
{
    const QUrl url = QUrl::fromLocalFile(write(QStringLiteral("clip one.gif"), gifOfFrames({10, 10})));
    EXPECT_DOUBLE_EQ(ImageAnimatedGIF::animatedImageWithAnimatedGIFURL(url, 0).duration(), 0.2);
    EXPECT_TRUE(ImageAnimatedGIF::imageIsAnimateUrl(url));
    EXPECT_EQ(ImageAnimatedGIF::animationDurationUrl(url), 0);
}

TEST_F(AnimatedFile, OnlyMoreThanOneFrameIsAnimated)
{
    // Only a GIF with more than one frame counts as animated; a still PNG, bad GIF data and a
    // missing file all give false.
    EXPECT_TRUE(ImageAnimatedGIF::imageIsAnimatePath(write(QStringLiteral("two.gif"), gifOfFrames({5, 5}))));
    EXPECT_FALSE(ImageAnimatedGIF::imageIsAnimatePath(write(QStringLiteral("one.gif"), gifOfFrames({5}))));
    EXPECT_FALSE(ImageAnimatedGIF::imageIsAnimatePath(writePng(QStringLiteral("still.png"), quartered(8, 8))));
    EXPECT_FALSE(ImageAnimatedGIF::imageIsAnimatePath(write(QStringLiteral("text.gif"), QByteArray("GIF? no"))));
    EXPECT_FALSE(ImageAnimatedGIF::imageIsAnimatePath(pathOf(QStringLiteral("missing.gif"))));
}

TEST_F(AnimatedFile, PagesAreWrittenAsNumberedJpegs)
{
    // Only the last extension is dropped, so pages are named "my.clip(N).jpg", numbered from 0.
    // The older file of the same name is replaced, leaving 3 files.
    const QString gif = write(QStringLiteral("my.clip.gif"), gifOfFrames({5, 5, 5}));
    const QString pages = pathOf(QStringLiteral("pages"));
    ASSERT_TRUE(QDir().mkpath(pages));
    const QString first = QDir(pages).filePath(QStringLiteral("my.clip(0).jpg"));
    write(QStringLiteral("pages/my.clip(0).jpg"), QByteArray("an older file"));

    const QStringList written = ImageAnimatedGIF::exportAnimatePages(gif, pages);
    EXPECT_EQ(written, (QStringList{first, QDir(pages).filePath(QStringLiteral("my.clip(1).jpg")),
                                    QDir(pages).filePath(QStringLiteral("my.clip(2).jpg"))}));
    for (qsizetype index = 0; index < written.size(); ++index) {
        const QImage page = ui::Image::fromFile(written[index]).bitmap();
        const QColor colour = page.pixelColor(0, 0);
        // Frames alternate red and blue; JPEG is lossy, so the test checks a channel above 200
        // rather than an exact colour.
        EXPECT_EQ(index % 2 == 0 ? colour.red() > 200 : colour.blue() > 200, true) << index;
    }
    EXPECT_EQ(QDir(pages).entryList(QDir::Files).size(), 3);
}

TEST_F(AnimatedFile, PagesSkipWhatCannotBeDecodedOrWritten)
{
    const QByteArray gif = gifOfFrames({3, 7, 9});
    const QString cut = write(QStringLiteral("cut.gif"), gif.left(gif.size() - 4));
    // The damaged frame is skipped, leaving 2 pages; a still PNG gives one page numbered 0. A file
    // path as destination, or a missing source, gives no pages.
    EXPECT_EQ(ImageAnimatedGIF::exportAnimatePages(cut, folder()).size(), 2);
    EXPECT_EQ(ImageAnimatedGIF::exportAnimatePages(writePng(QStringLiteral("still.png"), quartered(8, 8)), folder()),
              QStringList{pathOf(QStringLiteral("still(0).jpg"))});
    const QString notAFolder = write(QStringLiteral("plain"), QByteArray("a file"));
    EXPECT_TRUE(ImageAnimatedGIF::exportAnimatePages(cut, notAFolder).isEmpty());
    EXPECT_TRUE(ImageAnimatedGIF::exportAnimatePages(pathOf(QStringLiteral("missing.gif")), folder()).isEmpty());
}

} // namespace
