/*
 * Drives the library list screen through the ListScreenTest fixture and checks what its rows show:
 * their order, icons, detail text, thumbnails, empty-state labels and the order set by a stored
 * sort key. Most tests call showRoot with a phone profile, find a row index by name through
 * rowNames and inspect the CellForList at that index. Tests that read rows lower in the list
 * scroll the table first and call waitForWorkers before reading the cell. One test without the
 * screen checks the creation times of fixture entries written one after another.
 */
#include "ListTestSupport.h"

#include "app/FileManage.h"
#include "library/CellForList.h"
#include "support/SpecialFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

#include "support/QtPrinters.h"

namespace {

using ListRows = ListScreenTest;

// Looks up an image by name, so a cell's image can be compared with a named icon.
ui::Image picture(const char* name)
{
    return ui::Image::named(QString::fromLatin1(name));
}

// The date order of every other test rests on this: entries made in a quick row
// each get a later creation time, as the list reads it, than the one before.
TEST(ListFixtureTimes, EntriesMadeInAQuickRowHaveRisingCreationTimes)
{
    ListFixtures::emptyLibrary();
    for (int i = 0; i < 40; ++i) {
        // Names are two zero-padded digits, for example 07, so name order is creation order and 09
        // sorts before 10; even numbers become files and odd ones folders.
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i % 2)
            ListFixtures::makeFolder(number);
        else
            ListFixtures::write(number + QStringLiteral(".txt"), "x");
    }
    DirectoryElementList entries = FileManage::getFolderContents(ListFixtures::root());
    ASSERT_EQ(entries.size(), 40);
    // Sorting by name restores creation order, and EXPECT_GT then rejects equal times as well as
    // earlier ones.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
    for (qsizetype i = 1; i < entries.size(); ++i)
        EXPECT_GT(entries[i]->date, entries[i - 1]->date) << entries[i]->name.toStdString();
}

TEST_F(ListRows, TheRootListsItsEntriesOldestFirstWithoutTrashOrInbox)
{
    showRoot(ui::DeviceProfile::phone());
    EXPECT_EQ(list()->title(), QStringLiteral("Quilmet Pro"));
    // The rows must equal the creation order the fixtures record for the root.
    EXPECT_EQ(rowNames(), ListFixtures::rootEntriesInCreationOrder());
}

// One root entry, with its icon name, its logo frame and the size or item-count text expected
// after its date.
struct RowCase {
    const char* name;
    const char* icon;
    QRectF logoFrame;
    const char* details;
};

class RowLook : public ListScreenTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowLook, ShowsItsIconAndItsDateWithItsSizeOrItemCount)
{
    showRoot(ui::DeviceProfile::phone());
    const RowCase& row = GetParam();
    // indexOf yields -1 for an absent name, which the ASSERT_GE catches before cellAt is reached.
    const int index = int(rowNames().indexOf(QString::fromLatin1(row.name)));
    ASSERT_GE(index, 0);
    CellForList* cell = cellAt(index);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->labelTitle()->text(), QString::fromLatin1(row.name));
    EXPECT_EQ(cell->imageViewLogo()->image(), picture(row.icon));
    EXPECT_EQ(cell->imageViewLogo()->frame(), row.logoFrame);
    // The detail must be a yyyy-mm-dd hh:mm:ss stamp, two spaces, then exactly the escaped details
    // text up to the end, so 12 KB would not pass for 2 KB.
    const QRegularExpression detail(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  ")
                                    + QRegularExpression::escape(QString::fromLatin1(row.details)) + QLatin1Char('$'));
    EXPECT_TRUE(detail.match(cell->labelDetailTitle()->text()).hasMatch()) << cell->labelDetailTitle()->text().toStdString();
    // Every row shows the same checkbox image, whatever kind of entry it is.
    EXPECT_EQ(cell->imageViewCheckbox()->image(), picture("ios7_cell_selected"));
    EXPECT_NE(cell->accessoryView(), nullptr);
}

// Folders get a 34x34 logo at x 55.5 and an item count; Projects holds 2 entries, Empty none.
// Text-like files share a 30x31 frame and the zip a 34x29 one; Text.md gets the unsupported icon
// while notes.txt gets txt; the dotfile is listed, with the unit shown as 1 Bytes.
INSTANTIATE_TEST_SUITE_P(
    Entries, RowLook,
    ::testing::Values(RowCase{"Projects", "directory", QRectF(55.5, 8, 34, 34), "2 items"},
                      RowCase{"Empty", "directory", QRectF(55.5, 8, 34, 34), "0 items"},
                      RowCase{"notes.txt", "txt", QRectF(57.5, 9.5, 30, 31), "11 Bytes"},
                      RowCase{"Text.md", "unsupported", QRectF(57.5, 9.5, 30, 31), "2 KB"},
                      RowCase{".hidden", "unsupported", QRectF(57.5, 9.5, 30, 31), "1 Bytes"},
                      RowCase{"archive.zip", "zip", QRectF(55.5, 10.5, 34, 29), "100 Bytes"}));

TEST_F(ListRows, PicturesShowUprightThumbnailsOnceTheirPassHandsBack)
{
    showRoot(ui::DeviceProfile::phone());
    // Each picture must end up with a real thumbnail no larger than 70 by 80, not the generic pic
    // icon.
    for (const char* name : {"photo.png", "tall.jpg", "turned.jpg", "scan.tif"}) {
        const int index = int(rowNames().indexOf(QString::fromLatin1(name)));
        CellForList* cell = cellAt(index);
        ASSERT_NE(cell, nullptr) << name;
        const QImage thumbnail = cell->imageViewLogo()->image().toImage();
        ASSERT_FALSE(thumbnail.isNull()) << name;
        EXPECT_NE(cell->imageViewLogo()->image(), picture("pic")) << name;
        EXPECT_LE(thumbnail.width(), 70) << name;
        EXPECT_LE(thumbnail.height(), 80) << name;
        const int w = thumbnail.width();
        const int h = thumbnail.height();
        // Sampling at a quarter and three quarters of each side checks orientation: red at the top
        // left and yellow, high in both red and green, at the bottom right, so a rotated or
        // mirrored thumbnail fails.
        EXPECT_GT(thumbnail.pixelColor(w / 4, h / 4).red(), 200) << name << ": red stays at the top left";
        EXPECT_GT(thumbnail.pixelColor(3 * w / 4, 3 * h / 4).green(), 200) << name << ": yellow at the bottom right";
        EXPECT_GT(thumbnail.pixelColor(3 * w / 4, 3 * h / 4).red(), 200) << name;
    }
    const QImage turned = cellAt(int(rowNames().indexOf(QStringLiteral("turned.jpg"))))->imageViewLogo()->image().toImage();
    EXPECT_LT(turned.width(), turned.height()) << "stood up as its orientation says";
}

TEST_F(ListRows, AVideoShowsItsFrameWithACentredPlayBadge)
{
    // Skips instead of failing when no ffmpeg executable is on the search path.
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    showRoot(ui::DeviceProfile::phone());
    // The clip's cell is read only after the table has moved to offset 300 and the workers have
    // finished.
    table()->setContentOffset(QPointF(0, 300));
    waitForWorkers();
    CellForList* cell = cellAt(int(rowNames().indexOf(QStringLiteral("clip.mp4"))));
    ASSERT_NE(cell, nullptr);
    EXPECT_GT(cell->imageViewLogo()->image().toImage().pixelColor(5, 5).red(), 200);
    ASSERT_NE(cell->playIcon(), nullptr);
    EXPECT_EQ(cell->playIcon()->tag(), CellForList::playIconTag);
    EXPECT_EQ(cell->playIcon()->frame(), QRectF(6, 7, 17, 17));
    // Setting the cell again must keep a single badge, not stack a second play icon on the logo.
    cell->setCellValue();
    EXPECT_EQ(cell->imageViewLogo()->subviews().size(), 1) << "one badge after the row is set again";
}

TEST_F(ListRows, APictureThatCannotBeReadKeepsItsTypeIconAndTheOthersGetTheirs)
{
    // A .png holding plain text cannot be decoded, so its cell keeps the pic icon, while scan.tif
    // still gets a real thumbnail.
    ListFixtures::write(QStringLiteral("broken.png"), "not a picture");
    showRoot(ui::DeviceProfile::phone());
    table()->setContentOffset(QPointF(0, 200));
    waitForWorkers();
    CellForList* broken = cellAt(int(rowNames().indexOf(QStringLiteral("broken.png"))));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->imageViewLogo()->image(), picture("pic"));
    EXPECT_NE(cellAt(int(rowNames().indexOf(QStringLiteral("scan.tif"))))->imageViewLogo()->image(), picture("pic"));
}

// A FIFO or a device named like a picture or a video must not hold the pass up.
TEST_F(ListRows, SpecialFilesNamedLikePicturesGetNoThumbnailAndHoldNothingUp)
{
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never ends, so
    // reading any of these three as a picture or video could stall.
    SpecialFiles::makeFifo(ListFixtures::pathOf(QStringLiteral("pipe.png")));
    SpecialFiles::makeFifo(ListFixtures::pathOf(QStringLiteral("fifo.mp4")));
    QFile::link(QStringLiteral("/dev/zero"), ListFixtures::pathOf(QStringLiteral("zero.png")));
    showRoot(ui::DeviceProfile::phone());
    for (const char* name : {"pipe.png", "fifo.mp4", "zero.png"}) {
        const int index = int(rowNames().indexOf(QString::fromLatin1(name)));
        ASSERT_GE(index, 0) << name << " is listed";
        // arrayOfSearch holds the entries behind the rows; a null imageLogo means no thumbnail was
        // made for that entry.
        EXPECT_TRUE(list()->arrayOfSearch().at(index)->imageLogo().isNull()) << name;
    }
    // photo.png still getting its thumbnail shows the pass went on past the special files.
    EXPECT_NE(cellAt(int(rowNames().indexOf(QStringLiteral("photo.png"))))->imageViewLogo()->image(), picture("pic"));
}

TEST_F(ListRows, AnEmptyFolderSaysSoEvenWhileAFilterIsTyped)
{
    showRoot(ui::DeviceProfile::phone(), QStringLiteral("Empty"));
    ui::View* label = list()->view()->viewWithTag(ListViewController::emptyListLabelTag);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(qobject_cast<ui::Label*>(label)->text(), QStringLiteral("This folder is empty"));
    // Typing x must not replace the empty-folder text with the no-match text.
    list()->textDidChange(*list()->searchBar(), QStringLiteral("x"));
    EXPECT_EQ(qobject_cast<ui::Label*>(list()->view()->viewWithTag(ListViewController::emptyListLabelTag))->text(),
              QStringLiteral("This folder is empty"));
}

TEST_F(ListRows, AFilterThatMatchesNothingSaysSoAndTheLabelGoesWithItsRows)
{
    showRoot(ui::DeviceProfile::phone());
    list()->textDidChange(*list()->searchBar(), QStringLiteral("zzz"));
    auto* label = qobject_cast<ui::Label*>(list()->view()->viewWithTag(ListViewController::emptyListLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("No matching files"));
    // no matches notes.txt, so rows return and the label view is removed entirely.
    list()->textDidChange(*list()->searchBar(), QStringLiteral("no"));
    EXPECT_EQ(list()->view()->viewWithTag(ListViewController::emptyListLabelTag), nullptr);
}

// A value stored under filesSortMethod, or none, and the row order it should give.
struct SortCase {
    const char* storedKey;  // nullptr: none stored
    QStringList order;
};

class SortOrder : public ListScreenTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortOrder, FollowsTheStoredKeyAndAnUnknownKeySortsByFileTypeAsTheSheetMarksIt)
{
    ListFixtures::makeFolder(QStringLiteral("Sorting"));
    // Written as b, A, c with sizes 30, 10 and 20 bytes, so date, size and name orders all differ.
    ListFixtures::write(QStringLiteral("Sorting/b.txt"), QByteArray(30, 'b'));
    ListFixtures::write(QStringLiteral("Sorting/A.md"), QByteArray(10, 'a'));
    ListFixtures::write(QStringLiteral("Sorting/c.c"), QByteArray(20, 'c'));
    // The key text is stored as the value of filesSortMethod before the screen is shown.
    if (GetParam().storedKey)
        ns::UserDefaults::standardUserDefaults().setObject(QString::fromLatin1(GetParam().storedKey),
                                                           QStringLiteral("filesSortMethod"));
    showRoot(ui::DeviceProfile::phone(), QStringLiteral("Sorting"));
    EXPECT_EQ(rowNames(), GetParam().order);
}

const QStringList byDate = {QStringLiteral("b.txt"), QStringLiteral("A.md"), QStringLiteral("c.c")};
// Extensions c, md, txt in alphabetical order.
const QStringList byFileType = {QStringLiteral("c.c"), QStringLiteral("A.md"), QStringLiteral("b.txt")};

// No key and an empty key both give date order; fileSize gives 10, 20, 30 bytes; name is a key
// that the sort does not know, so it falls back to file type, the same order as
// upperfileExtension.
INSTANTIATE_TEST_SUITE_P(
    Keys, SortOrder,
    ::testing::Values(SortCase{nullptr, byDate}, SortCase{"date", byDate},
                      SortCase{"fileSize", {QStringLiteral("A.md"), QStringLiteral("c.c"), QStringLiteral("b.txt")}},
                      SortCase{"upperName", {QStringLiteral("A.md"), QStringLiteral("b.txt"), QStringLiteral("c.c")}},
                      SortCase{"upperfileExtension", byFileType}, SortCase{"name", byFileType},
                      SortCase{"", byDate}));

} // namespace
