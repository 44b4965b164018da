/*
 * Tests FileManage against real files under the app's documents folder. It covers where the
 * library and caches live, folder creation, existence and size checks, picking and claiming free
 * file names, and listing a folder into DirectoryElements. It also covers counting and sizing the
 * library, the size texts and the file-type tables. Each test uses either a throwaway folder
 * inside the library or the library root, so it sees only its own files. Files are built through
 * TestFiles, and names that are not UTF-8 through SpecialFiles.
 */
#include "TestFiles.h"

#include "app/FileManage.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <sys/stat.h>
#include <thread>
#include <utime.h>
#include <vector>

namespace {

using namespace TestFiles;

// A fresh folder inside the library, removed afterwards.
class LibraryFolderTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    // Placed inside the documents folder so the code under test treats its files as part of the
    // library.
    QTemporaryDir folder{ns::Container::documentsPath() + QStringLiteral("/testXXXXXX")};
};

// The library root itself, which must start and end empty.
class LibraryRootTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so leftovers from another test are reported
    // here rather than as wrong counts.
    void SetUp() override { ASSERT_TRUE(namesIn(root()).isEmpty()) << "a test left files in the library"; }
    void TearDown() override { emptyFolder(root()); }

    static QString root() { return FileManage::getRootQuilFilePath(); }
    static QString pathOf(const QString& name) { return root() + QLatin1Char('/') + name; }
};

// Sorted so tests can compare against a fixed list whatever order the listing uses.
QStringList listedNames(const QString& folder)
{
    QStringList names;
    for (const DirectoryElementPtr& element : FileManage::getFolderContents(folder))
        names.append(element->name);
    names.sort();
    return names;
}

// Returns nullptr when no listed element has that name.
DirectoryElementPtr listed(const QString& folder, const QString& name)
{
    for (const DirectoryElementPtr& element : FileManage::getFolderContents(folder)) {
        if (element->name == name)
            return element;
    }
    return nullptr;
}

// An empty cache subfolder name gives the caches root itself.
TEST(FileManagePlaces, TheLibraryAndCachesLiveInTheAppHome)
{
    EXPECT_EQ(FileManage::getRootDocumentPath(), ns::Container::documentsPath());
    EXPECT_EQ(FileManage::getRootQuilFilePath(), ns::Container::documentsPath());
    EXPECT_EQ(FileManage::getCachesRootFilePath(QStringLiteral("CurrentThemePicture")),
              ns::Container::cachesPath() + QStringLiteral("/CurrentThemePicture"));
    EXPECT_EQ(FileManage::getCachesRootFilePath(QString()), ns::Container::cachesPath());
}

// The result tells whether the path was free: an existing folder or file gives false. Missing
// parents, a and b here, are created along the way.
TEST_F(LibraryFolderTest, CreateFolderIfNotExistingSaysWhetherTheSpotWasFree)
{
    EXPECT_TRUE(FileManage::createFolderIfNotExisting(pathOf(QStringLiteral("a/b/c"))));
    EXPECT_TRUE(QDir(pathOf(QStringLiteral("a/b/c"))).exists());
    EXPECT_FALSE(FileManage::createFolderIfNotExisting(pathOf(QStringLiteral("a/b/c"))));
    writeFile(pathOf(QStringLiteral("file")));
    EXPECT_FALSE(FileManage::createFolderIfNotExisting(pathOf(QStringLiteral("file"))));
    // Under a file nothing can be made; that failure is only logged.
    EXPECT_TRUE(FileManage::createFolderIfNotExisting(pathOf(QStringLiteral("file/sub"))));
    EXPECT_FALSE(QDir(pathOf(QStringLiteral("file/sub"))).exists());
}

// A dangling link counts as existing, so the check looks at the entry itself rather than its
// target. An empty path gives false.
TEST_F(LibraryFolderTest, IsFileExistsSeesFilesFoldersAndDanglingLinks)
{
    writeFile(pathOf(QStringLiteral("f.txt")));
    makeLink(pathOf(QStringLiteral("missing")), pathOf(QStringLiteral("dangling")));
    EXPECT_TRUE(FileManage::isFileExists(pathOf(QStringLiteral("f.txt"))));
    EXPECT_TRUE(FileManage::isFileExists(folder.path()));
    EXPECT_TRUE(FileManage::isFileExists(pathOf(QStringLiteral("dangling"))));
    EXPECT_FALSE(FileManage::isFileExists(pathOf(QStringLiteral("missing"))));
    EXPECT_FALSE(FileManage::isFileExists(QString()));
}

// A missing path reads as 0 rather than failing.
TEST_F(LibraryFolderTest, GetFileSizeReadsOneItemOrZero)
{
    writeFile(pathOf(QStringLiteral("five")), "12345");
    EXPECT_EQ(FileManage::getFileSize(pathOf(QStringLiteral("five"))), 5u);
    EXPECT_EQ(FileManage::getFileSize(pathOf(QStringLiteral("missing"))), 0u);
}

// Unique names.

struct UniqueNameCase {
    const char* label;
    QStringList taken;
    const char* wanted;
    const char* expected;
};

class UniqueNames : public LibraryFolderTest, public ::testing::WithParamInterface<UniqueNameCase> {};

TEST_P(UniqueNames, TakeTheFirstFreeCounter)
{
    const UniqueNameCase& c = GetParam();
    // Taken entries are encoded in their names. A trailing slash makes a folder, a leading @ makes
    // a dangling link to "nowhere" under the rest of the name, and anything else makes a plain
    // file.
    for (const QString& name : c.taken) {
        if (name.endsWith(QLatin1Char('/')))
            makeFolder(pathOf(name));
        else if (name.startsWith(QLatin1Char('@')))
            makeLink(pathOf(QStringLiteral("nowhere")), pathOf(name.mid(1)));
        else
            writeFile(pathOf(name));
    }
    EXPECT_EQ(FileManage::newFilePathForCreateFileAtPath(pathOf(QString::fromUtf8(c.wanted))),
              pathOf(QString::fromUtf8(c.expected)));
}

// The counter goes in before the last dot, starting at 0 and taking the first free value: with
// a.txt and a(0).txt taken, the result is a(1).txt. Counting starts from the wanted name as given,
// so a(0).txt becomes a(0)(1).txt. A name with no dot, or only a leading dot, gets an empty
// extension and so ends in a dot, as in notes(0). Folders and dangling links occupy a name just as
// files do.
INSTANTIATE_TEST_SUITE_P(
    Table, UniqueNames,
    ::testing::Values(UniqueNameCase{"free", {}, "a.txt", "a.txt"},
                      UniqueNameCase{"taken", {"a.txt"}, "a.txt", "a(0).txt"},
                      UniqueNameCase{"zero_taken", {"a.txt", "a(0).txt"}, "a.txt", "a(1).txt"},
                      UniqueNameCase{"only_zero_taken", {"a(0).txt"}, "a.txt", "a.txt"},
                      UniqueNameCase{"from_the_wanted_name", {"a(0).txt", "a(0)(0).txt"}, "a(0).txt", "a(0)(1).txt"},
                      UniqueNameCase{"no_extension", {"notes"}, "notes", "notes(0)."},
                      UniqueNameCase{"no_extension_zero_taken", {"notes", "notes(0)."}, "notes", "notes(1)."},
                      UniqueNameCase{"leading_dot_only", {".profile"}, ".profile", ".profile(0)."},
                      UniqueNameCase{"last_dot_counts", {"archive.tar.gz"}, "archive.tar.gz", "archive.tar(0).gz"},
                      UniqueNameCase{"folder_takes_the_name", {"pics/"}, "pics", "pics(0)."},
                      UniqueNameCase{"dangling_link_takes_the_name", {"@a.txt"}, "a.txt", "a(0).txt"}),
    [](const auto& info) { return std::string(info.param.label); });

// A claim creates an empty file at the name it returns. A second claim for the same wanted path
// therefore finds it taken and moves to the next counter.
TEST_F(LibraryFolderTest, AClaimCreatesTheFileAndTheNextClaimMovesOn)
{
    const QString wanted = pathOf(QStringLiteral("new.txt"));
    EXPECT_EQ(FileManage::claimNewFilePathForCreateFileAtPath(wanted), wanted);
    EXPECT_TRUE(QFile::exists(wanted));
    EXPECT_EQ(FileManage::claimNewFilePathForCreateFileAtPath(wanted), pathOf(QStringLiteral("new(0).txt")));
    EXPECT_EQ(FileManage::claimNewFilePathForCreateFileAtPath(wanted), pathOf(QStringLiteral("new(1).txt")));

    // The caller then writes the claimed file atomically.
    QSaveFile file(wanted);
    // QSaveFile writes to a temporary file and swaps it in on commit, replacing the empty claimed
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(FileManage::getFileSize(wanted), 4u);
}

// new.txt is a link to a missing target.txt. The claim treats the name as taken instead of
// creating through the link, so target.txt stays absent.
TEST_F(LibraryFolderTest, AClaimNeverWritesThroughALink)
{
    makeLink(pathOf(QStringLiteral("target.txt")), pathOf(QStringLiteral("new.txt")));
    EXPECT_EQ(FileManage::claimNewFilePathForCreateFileAtPath(pathOf(QStringLiteral("new.txt"))),
              pathOf(QStringLiteral("new(0).txt")));
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("target.txt"))));
}

// When the parent is a file or is missing, the claim returns a null QString instead of a path.
TEST_F(LibraryFolderTest, AClaimWhereNoFileCanBeMadeIsNil)
{
    writeFile(pathOf(QStringLiteral("file")));
    EXPECT_TRUE(FileManage::claimNewFilePathForCreateFileAtPath(pathOf(QStringLiteral("file/new.txt"))).isNull());
    EXPECT_TRUE(FileManage::claimNewFilePathForCreateFileAtPath(pathOf(QStringLiteral("missing/new.txt"))).isNull());
}

// Eight threads claim one name at once. Every result must be distinct and non-null, and the folder
// must hold exactly eight entries, so two threads that both found a name free cannot both get it.
TEST_F(LibraryFolderTest, RacingClaimsGetDistinctNames)
{
    constexpr int kClaimers = 8;
    const QString wanted = pathOf(QStringLiteral("race.txt"));
    std::vector<QString> claimed(kClaimers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClaimers; ++i)
        threads.emplace_back([&claimed, &wanted, i] { claimed[size_t(i)] = FileManage::claimNewFilePathForCreateFileAtPath(wanted); });
    for (std::thread& thread : threads)
        thread.join();
    const QSet<QString> distinct(claimed.begin(), claimed.end());
    EXPECT_EQ(distinct.size(), kClaimers);
    EXPECT_FALSE(distinct.contains(QString()));
    EXPECT_EQ(namesIn(folder.path()).size(), kClaimers);
}

// Listing.

TEST_F(LibraryFolderTest, ListingShowsHiddenEntriesButNeverTrash)
{
    // Only an entry named exactly .Trash is hidden. The lower-case .trash and other dot-names are
    // listed, and Inbox is listed in any folder other than the library root.
    writeFile(pathOf(QStringLiteral("a.txt")));
    writeFile(pathOf(QStringLiteral(".hidden")));
    makeFolder(pathOf(QStringLiteral(".Trash")));
    writeFile(pathOf(QStringLiteral(".trash")));
    makeFolder(pathOf(QStringLiteral("Inbox")));
    EXPECT_EQ(listedNames(folder.path()),
              (QStringList{QStringLiteral(".hidden"), QStringLiteral(".trash"), QStringLiteral("Inbox"),
                           QStringLiteral("a.txt")}));
}

// At the root only the exact name Inbox is skipped, so inbox and Inbox2 are listed, along with
// dot-files other than .Trash.
TEST_F(LibraryRootTest, ListingTheRootSkipsExactlyInbox)
{
    makeFolder(pathOf(QStringLiteral("Inbox")));
    makeFolder(pathOf(QStringLiteral("inbox")));
    writeFile(pathOf(QStringLiteral("Inbox2")));
    makeFolder(pathOf(QStringLiteral(".Trash")));
    writeFile(pathOf(QStringLiteral(".bashrc")));
    EXPECT_EQ(listedNames(root()), (QStringList{QStringLiteral(".bashrc"), QStringLiteral("Inbox2"),
                                                QStringLiteral("inbox")}));
    // Only the root's own path string counts as the root.
    EXPECT_TRUE(listedNames(root() + QLatin1Char('/')).contains(QStringLiteral("Inbox")));
}

TEST_F(LibraryFolderTest, AFileListsWithItsSizeExtensionAndDates)
{
    writeFile(pathOf(QStringLiteral("Notes.Txt")), "hello");
    // utime sets the access and modification times to a fixed UTC instant, so modificationDate can
    // be compared exactly; date is checked only for being set.
    const QDateTime modified(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc());
    struct utimbuf times {modified.toSecsSinceEpoch(), modified.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(pathOf(QStringLiteral("Notes.Txt"))).constData(), &times), 0);

    // Listing with a trailing slash still gives element paths with a single separator. The
    // extension keeps its case, while upperName and upperfileExtension are upper-cased copies.
    const DirectoryElementPtr element = listed(folder.path() + QLatin1Char('/'), QStringLiteral("Notes.Txt"));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->path, pathOf(QStringLiteral("Notes.Txt")));
    EXPECT_EQ(element->elementType, DirectoryElement::File);
    EXPECT_EQ(element->fileSize, 5u);
    EXPECT_EQ(element->fileExtension, QStringLiteral("Txt"));
    EXPECT_EQ(element->upperfileExtension, QStringLiteral("TXT"));
    EXPECT_EQ(element->upperName, QStringLiteral("NOTES.TXT"));
    EXPECT_EQ(element->numChilds, 0);
    EXPECT_EQ(element->modificationDate, modified);
    EXPECT_TRUE(element->date.isValid());
    EXPECT_FALSE(element->selected);
}

TEST_F(LibraryFolderTest, AFolderListsWithItsDirectChildCount)
{
    // The folder's name ends in .zip to show that a folder gets no fileExtension but does get an
    // upper-cased one. numChilds counts direct entries only, hidden ones and .Trash included:
    // one.png, .hidden, deeper and .Trash make 4, while deeper/two.png is not counted.
    writeFile(pathOf(QStringLiteral("pics.zip/one.png")));
    writeFile(pathOf(QStringLiteral("pics.zip/.hidden")));
    writeFile(pathOf(QStringLiteral("pics.zip/deeper/two.png")));
    makeFolder(pathOf(QStringLiteral("pics.zip/.Trash")));

    const DirectoryElementPtr element = listed(folder.path(), QStringLiteral("pics.zip"));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->elementType, DirectoryElement::Folder);
    EXPECT_EQ(element->numChilds, 4);
    EXPECT_EQ(element->fileSize, 0u);
    EXPECT_EQ(element->fileExtension, QStringLiteral(""));
    EXPECT_EQ(element->upperfileExtension, QStringLiteral("ZIP"));
}

TEST_F(LibraryFolderTest, LinksListAsFilesAndAreNeverEntered)
{
    // toReal points at a folder, loopA and loopB point at each other, and real/up points back at
    // the test folder. Following any of these links would recurse or loop.
    writeFile(pathOf(QStringLiteral("real/inside.txt")));
    makeLink(pathOf(QStringLiteral("real")), pathOf(QStringLiteral("toReal")));
    makeLink(pathOf(QStringLiteral("loopB")), pathOf(QStringLiteral("loopA")));
    makeLink(pathOf(QStringLiteral("loopA")), pathOf(QStringLiteral("loopB")));
    makeLink(folder.path(), pathOf(QStringLiteral("real/up")));

    // A link lists as a file in its own right, never as its target. Its size is the byte length of
    // the target path it stores, and listing a link, even one in a loop, gives nothing.
    const DirectoryElementPtr link = listed(folder.path(), QStringLiteral("toReal"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->elementType, DirectoryElement::File);
    EXPECT_TRUE(link->isSymbolicLink);
    EXPECT_FALSE(listed(folder.path(), QStringLiteral("real"))->isSymbolicLink);
    EXPECT_EQ(link->numChilds, 0);
    EXPECT_EQ(link->fileSize, quint64(pathOf(QStringLiteral("real")).toUtf8().size()));
    EXPECT_EQ(listedNames(folder.path()), (QStringList{QStringLiteral("loopA"), QStringLiteral("loopB"),
                                                       QStringLiteral("real"), QStringLiteral("toReal")}));
    EXPECT_TRUE(FileManage::getFolderContents(pathOf(QStringLiteral("toReal"))).isEmpty());
    EXPECT_TRUE(FileManage::getFolderContents(pathOf(QStringLiteral("loopA"))).isEmpty());
}

TEST_F(LibraryFolderTest, NamesThatAreNotUtf8ListApartAndEachPathReachesItsOwnFile)
{
    SpecialFiles::writeRawName(folder.path(), "bad\xff.txt", "from the invalid name");
    SpecialFiles::writeRawName(folder.path(), "bad\xef\xbf\xbd.txt", "from U+FFFD");
    SpecialFiles::writeRawName(folder.path(), "sub\xfe", QByteArray());
    QDir().mkdir(pathOf(QStringLiteral("odd")));
    SpecialFiles::writeRawName(pathOf(QStringLiteral("odd")), "in\xfe", "inside");

    QMap<QByteArray, QString> contentsByName;
    for (const DirectoryElementPtr& element : FileManage::getFolderContents(folder.path())) {
        const QByteArray bytes = ns::PathString::fileSystemPath(element->path);
        // Shown names are display text derived from the last path component, so they never carry
        // raw bytes.
        EXPECT_TRUE(ns::PathString::isQtSafe(element->name)) << "the shown name is plain text";
        EXPECT_EQ(element->name, ns::PathString::displayName(ns::PathString::lastPathComponent(element->path)));
        if (element->elementType == DirectoryElement::File)
            contentsByName.insert(bytes.mid(bytes.lastIndexOf('/') + 1),
                                  QString::fromUtf8(ns::RegularFile::readAll(element->path).value_or("unreadable")));
    }
    EXPECT_EQ(contentsByName.value("bad\xff.txt"), QStringLiteral("from the invalid name"));
    EXPECT_EQ(contentsByName.value("bad\xef\xbf\xbd.txt"), QStringLiteral("from U+FFFD"));
    EXPECT_EQ(contentsByName.value("sub\xfe"), QString());
    // Both files are listed under the same shown name, and odd still counts its one raw-named
    // child.
    EXPECT_EQ(listedNames(folder.path()).count(QStringLiteral("bad\uFFFD.txt")), 2);
    EXPECT_EQ(listed(folder.path(), QStringLiteral("odd"))->numChilds, 1);
    // The UTF-8 path opens the U+FFFD file, whose content "from U+FFFD" is 11 bytes.
    EXPECT_EQ(FileManage::getFileSize(folder.path() + QString::fromUtf8("/bad\xef\xbf\xbd.txt")), 11u);
    // The raw-named entries are cleared with the SpecialFiles helper before the fixture removes
    // the folder.
    SpecialFiles::emptyFolder(folder.path());
}

// Anything that is not a readable folder lists as empty rather than failing: a file, a path below
// a file, a missing path or an empty string.
TEST_F(LibraryFolderTest, AFolderThatCannotBeReadListsEmpty)
{
    writeFile(pathOf(QStringLiteral("plain.txt")), "x");
    EXPECT_TRUE(FileManage::getFolderContents(pathOf(QStringLiteral("plain.txt"))).isEmpty());
    EXPECT_TRUE(FileManage::getFolderContents(pathOf(QStringLiteral("plain.txt/sub"))).isEmpty());
    EXPECT_TRUE(FileManage::getFolderContents(pathOf(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(FileManage::getFolderContents(QString()).isEmpty());
}

// Statistics.

struct FlurryCase {
    const char* name;
    bool leftover;
};

class FlurryNames : public ::testing::TestWithParam<FlurryCase> {};

// A name counts as a leftover only if it contains one of the dotted markers and ends in a
// lower-case .archive. A marker without its dot, an .Archive extension or a further extension all
// fail.
TEST_P(FlurryNames, AreRecognisedByMarkerAndExactExtension)
{
    EXPECT_EQ(FileManage::isFlurryFile(QString::fromUtf8(GetParam().name)), GetParam().leftover) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, FlurryNames,
                         ::testing::Values(FlurryCase{".flurryCurrent-1A2B.archive", true},
                                           FlurryCase{"x.flurrySent-9.archive", true},
                                           FlurryCase{".flurryStored-abc.archive", true},
                                           FlurryCase{".initialTimestamp-1.archive", true},
                                           FlurryCase{".flurryCurrent-1.Archive", false},
                                           FlurryCase{".flurryCurrent-1.archive.txt", false},
                                           FlurryCase{"flurryCurrent-1.archive", false},
                                           FlurryCase{"notes.archive", false}));

// An empty argument means the library root, and the root's Inbox is left out of both the count and
// the size.
TEST_F(LibraryRootTest, AFileInsideInboxIsNotCounted)
{
    writeFile(pathOf(QStringLiteral("Inbox/handed-over.pdf")), "pdf data");
    EXPECT_EQ(FileManage::getFileCount(QString()), 0);
    EXPECT_EQ(FileManage::getFolderSize(QString()), 0u);
}

TEST_F(LibraryRootTest, CountsEveryFileBelowTheRootExceptInboxAndLeftovers)
{
    writeFile(pathOf(QStringLiteral("a.txt")), QByteArray(10, 'a'));
    writeFile(pathOf(QStringLiteral(".hidden")), QByteArray(3, 'h'));
    writeFile(pathOf(QStringLiteral(".Trash/deleted.txt")), QByteArray(7, 't'));
    writeFile(pathOf(QStringLiteral("sub/b.bin")), QByteArray(20, 'b'));
    writeFile(pathOf(QStringLiteral("sub/Inbox/deep.txt")), QByteArray(100, 'i'));
    writeFile(pathOf(QStringLiteral("sub/.flurryCurrent-1.archive")), QByteArray(50, 'f'));
    writeFile(pathOf(QStringLiteral("x.flurrySent-2.archive")), QByteArray(50, 'f'));
    writeFile(pathOf(QStringLiteral("y.flurrySent-2.Archive")), QByteArray(4, 'y'));
    makeFolder(pathOf(QStringLiteral("empty")));
    // The link sub/loop points back at its own folder. It is counted as one file of its own size
    // rather than followed.
    makeLink(pathOf(QStringLiteral("sub")), pathOf(QStringLiteral("sub/loop")));
    const quint64 linkSize = quint64(pathOf(QStringLiteral("sub")).toUtf8().size());

    // Six files count: a.txt, .hidden, .Trash/deleted.txt, sub/b.bin, sub/loop, and
    // y.flurrySent-2.Archive, whose capital A means it is not a leftover. Inbox is skipped at any
    // depth, leftovers and empty folders add nothing, and .Trash is counted even though listings
    // hide it. The sizes add up to 10 + 3 + 7 + 20 + 4 = 44 bytes plus the link.
    EXPECT_EQ(FileManage::getFileCount(QString()), 6);
    EXPECT_EQ(FileManage::getFolderSize(QString()), 10u + 3 + 7 + 20 + 4 + linkSize);
    // A relative argument names a folder below the root; a file or a missing path counts 0.
    EXPECT_EQ(FileManage::getFileCount(QStringLiteral("sub")), 2);
    EXPECT_EQ(FileManage::getFolderSize(QStringLiteral("sub")), 20u + linkSize);
    EXPECT_EQ(FileManage::getFileCount(QStringLiteral("a.txt")), 0);
    EXPECT_EQ(FileManage::getFileCount(QStringLiteral("missing")), 0);
}

// Size texts.

struct SizeCase {
    quint64 size;
    const char* text;
};

class AllFileSizeTexts : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AllFileSizeTexts, UseTheUnitOfTheSizeRange)
{
    EXPECT_EQ(FileManage::stringForAllFileSize(GetParam().size), QString::fromUtf8(GetParam().text)) << GetParam().size;
}

// Units change at the same points as in stringForFileDetails, once a size exceeds 1024 of the
// smaller unit, but the fraction is written differently. These rows pin each text exactly, up to
// the largest quint64.
INSTANTIATE_TEST_SUITE_P(
    Table, AllFileSizeTexts,
    ::testing::Values(SizeCase{0, "0 Bytes"}, SizeCase{1023, "1023 Bytes"}, SizeCase{1024, "1024 Bytes"},
                      SizeCase{1025, "1 KB"}, SizeCase{1048576, "1024 KB"}, SizeCase{1048577, "1.0 MB"},
                      SizeCase{1572864, "1.5 MB"}, SizeCase{2097151, "1.10 MB"},
                      SizeCase{1073741824, "1024.0 MB"}, SizeCase{1073741825, "1.0 GB"},
                      SizeCase{2147483647, "1.10 GB"}, SizeCase{3ull * 1073741824 + 536870912, "3.5 GB"},
                      SizeCase{18446744073709551615ull, "17179869183.10 GB"}));

// File types.

const QStringList kPhoto = {"PNG", "JPG", "JPEG", "GIF", "BMP", "TIF", "HEIC"};
const QStringList kDocument = {"TXT", "H", "M", "C", "CPP", "JAVA", "CLASS", "LOG", "OUT", "STRING", "STRINGS",
                               "SH", "MM", "CSH", "PLIST", "PHP", "XSL", "JS", "PPK", "CSS", "PROPERTIES", "YAML"};
const QStringList kSupportEdit = {"TXT", "H", "M", "C", "CPP", "JAVA", "CLASS", "LOG", "RTF", "OUT", "STRING",
                                  "STRINGS", "XML", "HTML", "SH", "YAML", "MM", "CSH"};
const QStringList kNotSupportEdit = {
    "DOC", "DOCX", "XLS", "XLSX", "PPT", "PPTX", "PDF", "MOV", "3GP", "3G2", "MP4", "M4V", "MPV", "MP3", "CAF",
    "WAV", "GIF", "TIFF", "PNG", "JPEG", "JPG", "BMP", "ZIP", "ZIPX", "RAR", "7Z", "LZMA", "GZIP", "TAR", "PAGES",
    "NUMBERS", "KEY", "WAR", "WIM", "M4A", "M4R", "RMVB", "AVI", "WMV", "ASF", "RM", "SWF", "MKV", "MPG", "DIVX",
    "FLV", "F4V", "HEIC"};
const QStringList kWebview = {"MKV", "RMVB", "AVI", "WMV", "ASF", "DAT", "MPG", "MPEG", "RM", "MOV", "MP4",
                              "MPV", "3GP", "3G2", "MP3", "HTML", "HTM", "RTF", "M4V", "M4A", "M4R"};
const QStringList kVideo = {"MKV", "RMVB", "AVI", "WMV", "ASF", "DAT", "MPG", "MPEG", "RM", "MOV", "MP4",
                            "MPV", "3GP", "3G2", "M4V"};
const QStringList kZip = {"ZIP", "RAR", "ZIPX", "7Z"};

// Pairs each predicate with the upper-case extensions it must accept, so one test body covers all
// seven.
struct TypeTable {
    const char* label;
    bool (*test)(const QString&);
    const QStringList* extensions;
};

class FileTypeTables : public ::testing::TestWithParam<TypeTable> {};

// Every extension from every table, plus near-misses such as TIFFX, DOCM, XM, GZ and an empty one,
// is tried against each predicate. Each is tried in upper case, in lower case and under a folder
// path containing dots, and the predicate must be true exactly for its own list. The near-misses
// catch prefix or substring matches such as TIFF against TIFFX.
TEST_P(FileTypeTables, AnswerExactlyForTheirExtensionsInAnyCase)
{
    const TypeTable& table = GetParam();
    QStringList everyExtension = kPhoto + kDocument + kSupportEdit + kNotSupportEdit + kWebview + kVideo + kZip;
    everyExtension += {"GZ", "TIFFX", "DOCM", "XM", "CSV", "HEIF", ""};
    for (const QString& extension : everyExtension) {
        const bool expected = table.extensions->contains(extension);
        for (const QString& name : {QStringLiteral("file.") + extension, QStringLiteral("file.") + extension.toLower(),
                                    QStringLiteral("/a.b/c/file.") + extension}) {
            EXPECT_EQ(table.test(name), expected) << table.label << " " << name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, FileTypeTables,
                         ::testing::Values(TypeTable{"photo", &FileManage::isPhotoFile, &kPhoto},
                                           TypeTable{"document", &FileManage::isDocumentFile, &kDocument},
                                           TypeTable{"supportEdit", &FileManage::isSupportEdit, &kSupportEdit},
                                           TypeTable{"notSupportEdit", &FileManage::isNotSupportEdit, &kNotSupportEdit},
                                           TypeTable{"webview", &FileManage::isWebviewFile, &kWebview},
                                           TypeTable{"video", &FileManage::isVideo, &kVideo},
                                           TypeTable{"zip", &FileManage::isZipFile, &kZip}),
                         [](const auto& info) { return std::string(info.param.label); });

struct NameCase {
    const char* name;
    bool photo;
    bool notEditable;
    bool zip;
};

class FileTypeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileTypeNames, TakeTheExtensionAsTheirRuleSays)
{
    const NameCase& c = GetParam();
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(FileManage::isPhotoFile(name), c.photo) << c.name;
    EXPECT_EQ(FileManage::isNotSupportEdit(name), c.notEditable) << c.name;
    EXPECT_EQ(FileManage::isZipFile(name), c.zip) << c.name;
}

// The predicates read extensions differently: isZipFile accepts the bare name .zip, yet .png is
// not a photo and .zip is not in the not-editable group. tif is a photo and not in that group,
// while tiff is only in it. Dots in folder names never count, so /folder.zip/notes has no
// extension, and only the last part counts in archive.tar.gz and old.zip.7z.
INSTANTIATE_TEST_SUITE_P(
    Table, FileTypeNames,
    ::testing::Values(NameCase{"photo.JPG", true, true, false}, NameCase{"/some/where/photo.Jpg", true, true, false},
                      NameCase{"photo.tiff", false, true, false}, NameCase{"photo.tif", true, false, false},
                      NameCase{"archive.tar.gz", false, false, false}, NameCase{"pics.zip", false, true, true},
                      NameCase{".zip", false, false, true}, NameCase{".png", false, false, false},
                      NameCase{"name.", false, false, false}, NameCase{"README", false, false, false},
                      NameCase{"old.zip.7z", false, true, true}, NameCase{"/folder.zip/notes", false, false, false}));

// Only File elements whose names are photos are kept, in input order: a folder named album.jpg is
// dropped and a.HEIC matches in any case. The same shared pointers come back, which the pointer
// comparisons check.
TEST(FileManagePhotos, FilterKeepsPhotoFilesInTheirOrder)
{
    auto element = [](const char* name, qint64 type) {
        auto e = std::make_shared<DirectoryElement>();
        e->name = QString::fromUtf8(name);
        e->elementType = type;
        return e;
    };
    const DirectoryElementList elements = {element("b.png", DirectoryElement::File),
                                           element("album.jpg", DirectoryElement::Folder),
                                           element("notes.txt", DirectoryElement::File),
                                           element("a.HEIC", DirectoryElement::File)};
    const DirectoryElementList photos = FileManage::filterPhotosFromArray(elements);
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos[0], elements[0]);
    EXPECT_EQ(photos[1], elements[3]);
}

} // namespace
