/*
 * Checks FileManage::getVideoImage against short videos made with the installed ffmpeg in a
 * temporary folder, and skips every test when ffmpeg cannot be found. The tests cover the
 * thumbnail's bounds, the moment it is taken, the rotation it follows, and a null image for
 * anything without a frame.
 */
#include "TestFiles.h"

#include "app/FileManage.h"
#include "platform/foundation/Container.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Videos are made at test time with the installed ffmpeg.
class VideoImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        // GTEST_SKIP in SetUp skips the test body, so no video is made.
        if (ffmpeg.isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }

    QString pathOf(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    bool runFfmpeg(const QStringList& arguments) const
    {
        // "-v error" keeps ffmpeg quiet, and "-y" lets it overwrite an existing output.
        const QStringList quiet{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
        return ChildProcess::run(ffmpeg, quiet + arguments).exitCode == 0;
    }

    // A red 160 x 120 picture that turns blue from 0.9 s on, 2 s long.
    QString makeVideo(const QString& name)
    {
        const QString path = pathOf(name);
        EXPECT_TRUE(runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                               QStringLiteral("color=c=red:s=160x120:r=15:d=2"), QStringLiteral("-vf"),
                               QStringLiteral("drawbox=c=blue:t=fill:enable='gte(t,0.9)'"), QStringLiteral("-c:v"),
                               QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2"), path}));
        return path;
    }

    QString ffmpeg;
    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/videoXXXXXX")};
};

TEST_F(VideoImageTest, TakesTheFrameAtOneSecondWithinSeventyByEighty)
{
    const QImage image = FileManage::getVideoImage(makeVideo(QStringLiteral("clip.mp4")));
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(image.width(), 70);
    EXPECT_LE(image.height(), 80);
    // A 160 x 120 frame fitted within 70 x 80 is bounded by its width and stays wider than tall.
    EXPECT_GT(image.width(), image.height());
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    // Blue at the centre shows the frame comes from after the 0.9 s change, not from the red
    // start.
    EXPECT_GT(centre.blue(), 200);
    EXPECT_LT(centre.red(), 60);
}

TEST_F(VideoImageTest, TurnsTheFrameAsTheVideoSays)
{
    const QString plain = makeVideo(QStringLiteral("plain.mp4"));
    const QString turned = pathOf(QStringLiteral("turned.mp4"));
    // The stream is copied unchanged and only its rotate tag is set to 90, so a taller-than-wide
    // result shows the tag is honoured.
    ASSERT_TRUE(runFfmpeg({QStringLiteral("-i"), plain, QStringLiteral("-c"), QStringLiteral("copy"),
                           QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90"), turned}));
    const QImage image = FileManage::getVideoImage(turned);
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(image.width(), 70);
    EXPECT_LE(image.height(), 80);
    EXPECT_GT(image.height(), image.width());
}

TEST_F(VideoImageTest, AFileWithoutAFrameGivesNil)
{
    TestFiles::writeFile(pathOf(QStringLiteral("fake.mp4")), "not a video at all");
    // A text file, a missing path and a folder each give a null image.
    EXPECT_TRUE(FileManage::getVideoImage(pathOf(QStringLiteral("fake.mp4"))).isNull());
    EXPECT_TRUE(FileManage::getVideoImage(pathOf(QStringLiteral("missing.mp4"))).isNull());
    EXPECT_TRUE(FileManage::getVideoImage(folder.path()).isNull());
}

} // namespace
