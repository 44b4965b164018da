/*
 * Tests how the main screen picks its background: the picture saved at themePicturePath when it
 * decodes, otherwise the image named defaultBackgroundName, and a picture chosen in the bar
 * replacing it at once. pixelsOf renders an image at 64 by 48 in RGB32, so two images are compared
 * by their pixels rather than as objects.
 */
#include "MainViewFixture.h"
#include "TestFiles.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <QDir>
#include <QFile>

namespace {

using TestFiles::jpegOf;

using MainViewBackgroundTest = MainViewTest;

void writeThemePicture(const QByteArray& data)
{
    QFile file(MainViewTest::themePicturePath());
    // An ASSERT in a void helper returns only from the helper; the calling test goes on after a
    // failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QImage pixelsOf(const ui::Image& image)
{
    return image.toImage(QSize(64, 48)).convertToFormat(QImage::Format_RGB32);
}

TEST_F(MainViewBackgroundTest, WithoutAChosenPictureTheAppsOwnShows)
{
    MainViewController& screen = launch();
    const ui::Image shown = screen.imageViewBackground()->image();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(pixelsOf(shown), pixelsOf(ui::Image::named(QString::fromLatin1(MainViewController::defaultBackgroundName))));
}

TEST_F(MainViewBackgroundTest, ThePictureChosenLastShowsAtStart)
{
    writeThemePicture(jpegOf(QSize(40, 30), QColor(200, 30, 30)));
    MainViewController& screen = launch();
    const ui::Image shown = screen.imageViewBackground()->image();
    EXPECT_EQ(shown.size(), QSizeF(40, 30));
    const QColor centre = shown.toImage().pixelColor(20, 15);
    // JPEG is lossy, so the centre colour is checked within 4 of what was written.
    EXPECT_NEAR(centre.red(), 200, 4);
    EXPECT_NEAR(centre.green(), 30, 4);
}

TEST_F(MainViewBackgroundTest, ACachesFileThatIsNoPictureLeavesTheAppsOwn)
{
    const ui::Image own = ui::Image::named(QString::fromLatin1(MainViewController::defaultBackgroundName));
    // Text, an empty file and a JPEG cut to its first 20 bytes must each fall back to the app's
    // own picture.
    for (const QByteArray& data : {QByteArray("not a picture"), QByteArray(), jpegOf(QSize(40, 30), Qt::red).left(20)}) {
        writeThemePicture(data);
        EXPECT_EQ(pixelsOf(MainViewController::backgroundPicture()), pixelsOf(own)) << data.size() << " bytes";
    }
    QFile::remove(themePicturePath());
    // A folder at the picture's path must fall back too.
    ASSERT_TRUE(QDir().mkpath(themePicturePath()));
    EXPECT_EQ(pixelsOf(MainViewController::backgroundPicture()), pixelsOf(own)) << "a folder of that name";
}

TEST_F(MainViewBackgroundTest, APictureChosenInTheBarShowsAtOnce)
{
    MainViewController& screen = launch();
    const ui::Image chosen = ui::Image::fromData(jpegOf(QSize(16, 12), Qt::blue));
    // Applied straight away, with no relaunch.
    screen.switchThemeImageWithSelected(chosen);
    EXPECT_EQ(screen.imageViewBackground()->image(), chosen);
}

} // namespace
