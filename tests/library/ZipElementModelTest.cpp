/*
 * Checks two models of the library: FolderContent, which keeps its entries in two lists, contents
 * and contentsOfOringal, each entry holding a name, a path and a ticked flag, and ZipFile, which
 * turns an archive's list of entries into records of parent folder, own name and kind. Removal has
 * to act on both lists at once, and selection on the ticked flags in list order. The helpers build
 * entries and reduce lists to plain names, so each expectation compares string lists.
 */
#include "library/FolderContent.h"
#include "library/ZipFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A fresh shared entry each time, so the tests match entries by their values and never by pointer.
DirectoryElementPtr entry(const QString& name, const QString& path, bool selected = false)
{
    auto element = std::make_shared<DirectoryElement>();
    element->name = name;
    element->path = path;
    element->selected = selected;
    return element;
}

QStringList namesOf(const DirectoryElementList& list)
{
    QStringList names;
    for (const DirectoryElementPtr& element : list)
        names.append(element->name);
    return names;
}

QStringList currentsOf(const QList<ZippedFileStructure>& records)
{
    QStringList names;
    for (const ZippedFileStructure& record : records)
        names.append(record.current);
    return names;
}

// Two entries of the same name in different folders, and the same entry twice.
class FolderContentTest : public ::testing::Test {
protected:
    // Entries 0 and 3 are equal in name and path; entries 0 and 2 are ticked, entry 3 is not.
    void SetUp() override
    {
        content.add(entry(QStringLiteral("a.txt"), QStringLiteral("Sub"), true));
        content.add(entry(QStringLiteral("a.txt"), QStringLiteral("Other")));
        content.add(entry(QStringLiteral("b.txt"), QStringLiteral("Sub"), true));
        content.add(entry(QStringLiteral("a.txt"), QStringLiteral("Sub")));
    }
    FolderContent content;
};

TEST_F(FolderContentTest, RemoveTakesOnlyTheFirstEqualEntryFromBothLists)
{
    // The first of the two equal entries is the ticked one while the entry passed is not, so the
    // ticked flag plays no part in finding it; afterwards Other leads and the unticked Sub entry
    // comes last.
    content.remove(*entry(QStringLiteral("a.txt"), QStringLiteral("Sub")));
    for (const DirectoryElementList* list : {&content.contents, &content.contentsOfOringal}) {
        ASSERT_EQ(list->size(), 3);
        EXPECT_EQ(list->at(0)->path, QStringLiteral("Other"));
        EXPECT_EQ(list->at(2)->path, QStringLiteral("Sub")) << "the second equal entry stays";
    }
    // A name found in neither list leaves both at their three entries.
    content.remove(*entry(QStringLiteral("c.txt"), QStringLiteral("Sub")));
    EXPECT_EQ(content.contents.size(), 3) << "an entry that is not there changes nothing";
}

TEST_F(FolderContentTest, TheSelectedAreTheTickedOnesInOrderAndTheStatusSetsThemAll)
{
    // The ticked entries come back in list order: the Sub a.txt at index 0, then b.txt.
    EXPECT_EQ(namesOf(content.getSelected()), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(content.getSelected().first()->path, QStringLiteral("Sub"));
    // Ticking all covers all four entries, the duplicate included; unticking all leaves none
    // selected.
    content.setSelectStatus(true);
    EXPECT_EQ(content.getSelected().size(), 4);
    content.setSelectStatus(false);
    EXPECT_TRUE(content.getSelected().isEmpty());
}

// An archive's directory: a folder, its file and sub-folder, a top-level file that is
// encrypted, and a file whose name ends in "/" but has data.
class ZipFileTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fields are name, size, date, ratio and a fifth string that is set only on top.txt;
        // the order of the entries is the order of the records.
        zip = ZipFile::initWithFileInfoArray(
            {
                {"F/", 0, 0, 0, QString()},
                {"F/b.txt", 12, 1700000000, 0.5, QString()},
                {"F/G/", 0, 0, 0, QString()},
                {"F/G/c.txt", 7, 1700000001, 0.25, QString()},
                {"top.txt", 3, 1700000002, 1, QStringLiteral("*")},
                {"odd/", 5, 0, 0, QString()},
            },
            QStringLiteral("Report.zip"));
    }
    std::shared_ptr<ZipFile> zip;
};

TEST_F(ZipFileTreeTest, EachRecordKnowsItsFolderItsNameAndItsKind)
{
    EXPECT_EQ(zip->name, QStringLiteral("Report.zip"));
    const QList<ZippedFileStructure>& records = zip->zippedFileStructure;
    ASSERT_EQ(records.size(), 6);
    // The trailing / is dropped from a folder's name, and a top-level record has a null parent.
    EXPECT_EQ(records[0].type, ZippedFileStructure::Folder);
    EXPECT_EQ(records[0].current, QStringLiteral("F"));
    EXPECT_TRUE(records[0].parent.isNull());
    EXPECT_EQ(records[2].parent, QStringLiteral("F"));
    EXPECT_EQ(records[2].current, QStringLiteral("G"));
    const ZippedFileStructure& file = records[3];
    EXPECT_EQ(file.type, ZippedFileStructure::File);
    // A parent is the whole folder path, here F/G, while current is the last part of the name
    // only.
    EXPECT_EQ(file.parent, QStringLiteral("F/G"));
    EXPECT_EQ(file.current, QStringLiteral("c.txt"));
    EXPECT_EQ(file.size, 7);
    EXPECT_EQ(file.date, 1700000001u);
    EXPECT_EQ(file.ratio.toDouble(), 0.25);
    EXPECT_EQ(file.charFileName, QByteArray("F/G/c.txt"));
    // odd/ ends in / but has 5 bytes of data, so it is made a file.
    EXPECT_EQ(records[5].type, ZippedFileStructure::File) << "a name ending in / with data is a file";
    // Only top.txt carries the fifth field, yet the flag is found on the first record and not on
    // top.txt's own.
    EXPECT_TRUE(records[0].encrypt) << "an encrypted entry marks the first record";
    EXPECT_FALSE(records[4].encrypt);
}

TEST_F(ZipFileTreeTest, ChildrenAreTheRecordsOfOneFolderAndNullGivesTheTop)
{
    // A null folder gives the top-level records in archive order, folders and files alike.
    EXPECT_EQ(currentsOf(zip->getChildren(QString())),
              (QStringList{QStringLiteral("F"), QStringLiteral("top.txt"), QStringLiteral("odd")}));
    EXPECT_EQ(currentsOf(zip->getChildren(QStringLiteral("F"))),
              (QStringList{QStringLiteral("b.txt"), QStringLiteral("G")}));
    EXPECT_EQ(currentsOf(zip->getChildren(QStringLiteral("F/G"))), QStringList{QStringLiteral("c.txt")});
    // An empty but not null name is no folder at all, and G alone matches nothing since parents
    // are full paths.
    EXPECT_TRUE(zip->getChildren(QStringLiteral("")).isEmpty()) << "an empty folder name is not the top";
    EXPECT_TRUE(zip->getChildren(QStringLiteral("G")).isEmpty());
}

TEST_F(ZipFileTreeTest, TheSelectedAreTheTickedRecords)
{
    EXPECT_TRUE(zip->getSelected().isEmpty());
    // Ticked out of order, yet returned in record order: b.txt before c.txt.
    zip->zippedFileStructure[3].selected = true;
    zip->zippedFileStructure[1].selected = true;
    EXPECT_EQ(currentsOf(zip->getSelected()), (QStringList{QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
}

} // namespace
