/*
 * Tests saving pictures to the album, which the desktop recorder places in a Pictures folder under
 * a fresh temporary home. record() gives each save a completion that appends its error code to
 * answers. Completions only arrive when the scheduler is advanced, so each test saves first,
 * advances by zero, then checks the codes in call order and the folder's contents. The tests cover
 * an oversized source, clashing names, the format chosen for an image in memory, and the codes of
 * failed saves.
 */
#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PhotoAlbum.h"
#include "support/DesktopRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using ui::PhotoAlbum;

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file yields an empty array, which no expected content equals.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The album is a Pictures folder of the temporary home, written by the recorder.
class PhotoAlbumTest : public ::testing::Test {
protected:
    // QTemporaryDir fills in the XXXXXX and removes the folder when the fixture ends, so every
    // test starts with an empty home.
    QTemporaryDir home{QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("album-XXXXXX"))};
    DesktopRecorder desktop;
    QString pictures = home.filePath(QStringLiteral("Pictures"));
    QList<int> answers;

    // Runs after the members are built, so the path in pictures is already set.
    void SetUp() override { desktop.picturesFolder = pictures; }

    PhotoAlbum::Completion record()
    {
        // Zero stands for success in the checks below; any other value is one of the album's error
        // codes.
        return [this](int error) { answers.append(error); };
    }

    // Writes under home without making folders, so a test writing inside Pictures makes that
    // folder first.
    QString write(const QString& name, const QByteArray& data)
    {
        const QString path = home.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(data);
        return path;
    }
};

// A file larger than any picture the app reads (a sparse file: no disk is used) is no
// picture to save: it is not read whole, and nothing reaches the Pictures folder.
TEST_F(PhotoAlbumTest, AFileLargerThanAPictureIsNotSaved)
{
    const QString source = write(QStringLiteral("huge.png"), QByteArray());
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Resizing an empty file to one byte past the limit gives a file of that length without
        // writing its bytes.
        ASSERT_TRUE(file.resize(ui::Image::maximumFileSize + 1));
    }
    PhotoAlbum::saveFile(source, record());
    ns::Scheduler::advance(0);
    EXPECT_EQ(answers, QList<int>{PhotoAlbum::invalidDataError});
    EXPECT_TRUE(desktop.savedPictures.isEmpty());
    EXPECT_FALSE(QDir(pictures).exists(QStringLiteral("huge.png")));
}

TEST_F(PhotoAlbumTest, CopiesNeverReplaceAPicture)
{
    QDir().mkpath(pictures);
    // A picture already in the folder under the same name must stay untouched.
    write(QStringLiteral("Pictures/beach.jpg"), "the user's own picture");
    const QString source = write(QStringLiteral("beach.jpg"), "library picture");
    PhotoAlbum::saveFile(source, record());
    // The same source saved twice gets two numbered copies, beach(1) and beach(2), beside the
    // original.
    PhotoAlbum::saveFile(source, record());
    EXPECT_TRUE(answers.isEmpty()) << "the completion comes later, as the platform's does";
    ns::Scheduler::advance(0);
    EXPECT_EQ(answers, (QList<int>{0, 0}));
    EXPECT_EQ(contentsOf(QDir(pictures).filePath(QStringLiteral("beach.jpg"))), "the user's own picture");
    EXPECT_EQ(contentsOf(QDir(pictures).filePath(QStringLiteral("beach(1).jpg"))), "library picture");
    EXPECT_EQ(contentsOf(QDir(pictures).filePath(QStringLiteral("beach(2).jpg"))), "library picture");
}

TEST_F(PhotoAlbumTest, PictureInMemoryIsSavedAsJpegOrAsPngWithTransparency)
{
    QImage opaque(20, 10, QImage::Format_RGB32);
    opaque.fill(Qt::blue);
    QImage clear(20, 10, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // The name's extension is not kept: an opaque image is written as photo.jpg, while an image
    // with transparency stays PNG and keeps its alpha channel.
    PhotoAlbum::saveImage(ui::Image(opaque), QStringLiteral("photo.heic"), record());
    PhotoAlbum::saveImage(ui::Image(clear), QStringLiteral("sticker.png"), record());
    ns::Scheduler::advance(0);
    EXPECT_EQ(answers, (QList<int>{0, 0}));
    EXPECT_EQ(QImage(QDir(pictures).filePath(QStringLiteral("photo.jpg"))).size(), QSize(20, 10));
    EXPECT_TRUE(QImage(QDir(pictures).filePath(QStringLiteral("sticker.png"))).hasAlphaChannel());
}

TEST_F(PhotoAlbumTest, FailuresCarryTheirCodes)
{
    // A file at the Pictures path makes the folder unusable, which gives the library-unavailable
    // code rather than invalid data.
    write(QStringLiteral("blocker"), "a file where the Pictures folder should be");
    desktop.picturesFolder = home.filePath(QStringLiteral("blocker"));
    const QString source = write(QStringLiteral("photo.png"), "bytes");
    PhotoAlbum::saveFile(source, record());
    PhotoAlbum::saveFile(home.filePath(QStringLiteral("missing.png")), record());
    PhotoAlbum::saveImage(ui::Image(), QStringLiteral("nothing"), record());
    ns::Scheduler::advance(0);
    EXPECT_EQ(answers, (QList<int>{PhotoAlbum::libraryDataUnavailableError, PhotoAlbum::invalidDataError,
                                   PhotoAlbum::invalidDataError}));
    // Only the first save, which failed at the folder, was handed to the desktop.
    EXPECT_EQ(desktop.savedPictures.size(), 1) << "nothing to save never reaches the desktop";
}

} // namespace
