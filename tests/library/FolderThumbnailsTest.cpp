/*
 * Tests folder thumbnails on files written to a temporary folder under the documents path and read
 * back through the listing the file list uses. Special items must yield a null thumbnail at once:
 * FIFOs, a zero device, links to /dev/zero and a 2 GiB sparse file. Vector and large pictures must
 * be drawn or decoded at thumbnail size, and storeInto must go on past an entry that gets none.
 */
#include "app/FileManage.h"
#include "library/FolderThumbnails.h"
#include "platform/foundation/Container.h"
#include "platform/ui/Image.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

namespace {

// Entries of a folder of the library, listed as the file list lists them.
class FolderThumbnailsTest : public ::testing::Test {
protected:
    QString pathOf(const char* name) const { return folder.path() + QLatin1Char('/') + QLatin1String(name); }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Takes the entry from FileManage's listing, so the thumbnail code sees what the list would. A
    // missing name fails the test and returns an empty entry, so the caller can still go on.
    DirectoryElementPtr entry(const char* name) const
    {
        for (const DirectoryElementPtr& element : FileManage::getFolderContents(folder.path())) {
            if (element->name == QLatin1String(name))
                return element;
        }
        ADD_FAILURE() << name << " is not listed";
        return std::make_shared<DirectoryElement>();
    }
    static QByteArray jpeg(const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }

    // The XXXXXX template gives each test its own folder, which QTemporaryDir removes when the
    // fixture goes.
    QTemporaryDir folder{ns::Container::documentsPath() + QStringLiteral("/thumbsXXXXXX")};
};

struct SpecialCase {
    const char* name;
    // Makes the item; false when this machine cannot (the case is skipped).
    std::function<bool(const QString& path)> make;
};

class NoThumbnailCases : public FolderThumbnailsTest, public ::testing::WithParamInterface<SpecialCase> {};

// Each of these once blocked a worker for ever, or read gigabytes.
TEST_P(NoThumbnailCases, GetNoThumbnailAndReturnAtOnce)
{
    // make returns false when the item cannot be created, such as a device node without root, and
    // the case is then skipped rather than failed.
    if (!GetParam().make(pathOf(GetParam().name)))
        GTEST_SKIP() << GetParam().name << " cannot be made here (not root)";
    EXPECT_TRUE(FolderThumbnails::thumbnailFor(*entry(GetParam().name)).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Items, NoThumbnailCases,
    ::testing::Values(
        SpecialCase{"pipe.png", [](const QString& path) { SpecialFiles::makeFifo(path); return true; }},
        SpecialCase{"fifo.jpg", [](const QString& path) { SpecialFiles::makeFifo(path); return true; }},
        SpecialCase{"fifo.mp4", [](const QString& path) { SpecialFiles::makeFifo(path); return true; }},
        SpecialCase{"zero.png", [](const QString& path) { return SpecialFiles::makeZeroDevice(path); }},
        SpecialCase{"linked.png", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        SpecialCase{"linked.mp4", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        SpecialCase{"big.jpg", [](const QString& path) { SpecialFiles::makeSparseFile(path, qint64(2) << 30); return true; }}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names allow no dot, so the first one becomes an underscore: pipe.png gives
        // pipe_png.
        name[name.find('.')] = '_';
        return name;
    });

TEST_F(FolderThumbnailsTest, AVectorPictureIsDrawnAtTheThumbnailsSizeNotAtItsDeclaredSize)
{
    write("vector.png", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12000\" height=\"12000\">"
                          "<rect width=\"12000\" height=\"12000\" fill=\"red\"/></svg>");
    const QImage thumbnail = FolderThumbnails::thumbnailFor(*entry("vector.png"));
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.size(), QSize(70, 70));
    EXPECT_GT(thumbnail.pixelColor(35, 35).red(), 200);

    // Asked directly with a 70 by 80 box, the 12000-pixel square fits as 70 by 70 and is never
    // drawn at full size.
    const ui::Image drawn = ui::Image::thumbnailFromFile(pathOf("vector.png"), QSize(70, 80));
    EXPECT_EQ(drawn.bitmap().size(), QSize(70, 70)) << "never drawn at 12000 x 12000 first";
}

TEST_F(FolderThumbnailsTest, ALargePictureIsDecodedAtTheReducedSize)
{
    write("wide.jpg", jpeg(QSize(4000, 1000)));
    const ui::Image decoded = ui::Image::thumbnailFromFile(pathOf("wide.jpg"), QSize(70, 80));
    EXPECT_LE(decoded.bitmap().width(), 70);
    EXPECT_LE(decoded.bitmap().height(), 80);
    const QImage thumbnail = FolderThumbnails::thumbnailFor(*entry("wide.jpg"));
    // Scaling 4000 by 1000 to 70 wide keeps the 4:1 shape: 1000 × 70 / 4000 = 17.5, which gives 17
    // rows.
    EXPECT_EQ(thumbnail.size(), QSize(70, 17));
}

TEST_F(FolderThumbnailsTest, AnEntryWithoutThumbnailIsSkippedAndTheNextStillGetsOne)
{
    SpecialFiles::makeFifo(pathOf("a-pipe.png"));
    write("b-photo.jpg", jpeg(QSize(140, 160)));
    const DirectoryElementList entries = {entry("a-pipe.png"), entry("b-photo.jpg")};
    // The pipe comes first, so an entry that failed or stalled would show up as the photo missing
    // its 70 by 80 logo.
    FolderThumbnails::storeInto(entries);
    EXPECT_TRUE(entries[0]->imageLogo().isNull());
    EXPECT_EQ(entries[1]->imageLogo().size(), QSize(70, 80));
}

} // namespace
