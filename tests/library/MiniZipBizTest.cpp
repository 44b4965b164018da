/*
 * Tests the zip job MiniZipBiz directly, without the list screen, on files written afresh under
 * the library root in each test. The fixture's zip helper turns names into DirectoryElements typed
 * through lstat, calls newZipFileByMiniZip, checks that exactly one of archive path and failure
 * text is set, and keeps the failure for failureMessage. Archives are checked with unzip -t and
 * read back through ZipListing. Cases cover entry order, free names, UTF-8 and raw byte names, a
 * round trip with modification times, passwords, links, mounts, failures that leave no file,
 * checks on typed names, and zipFileByMiniZip writing to a given path.
 */
#include "ListTestSupport.h"

#include "app/FileManage.h"
#include "library/MiniZipBiz.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/ModalPanel.h"
#include "support/BindMount.h"
#include "support/FullFileSystem.h"
#include "support/SpecialFiles.h"
#include "support/ZipListing.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ListFixtures::pathOf;
using ns::PathString;

namespace {

using PythonEntry = ZipListing::Entry;
using ToolRun = ZipListing::ToolRun;

ToolRun run(const QString& program, const QStringList& arguments)
{
    return ZipListing::run(program, arguments);
}

// lstat does not follow links, so a link to a folder is typed File; when lstat fails the zeroed
// status also gives File.
DirectoryElementPtr elementAt(const QString& path)
{
    auto element = std::make_shared<DirectoryElement>();
    element->path = path;
    struct stat status {};
    ::lstat(PathString::fileSystemPath(path).constData(), &status);
    element->elementType = S_ISDIR(status.st_mode) ? DirectoryElement::Folder : DirectoryElement::File;
    return element;
}

// Sets both access and modification times to the same second; AT_SYMLINK_NOFOLLOW changes a link
// itself, not its target.
void setModificationTime(const QString& path, std::time_t time)
{
    const struct timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathString::fileSystemPath(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The fixed seed 7 gives the same text every run; whole words are added until the size is reached
// and the overshoot of the last word is cut off.
QByteArray textOfSize(qint64 size)
{
    static const char* const words[] = {"quilmet ", "archive ", "the ", "of ", "zipped\n", "text ", "folder ", "a "};
    QRandomGenerator random(7);
    QByteArray text;
    text.reserve(size + 16);
    while (text.size() < size)
        text.append(words[random.bounded(8)]);
    text.truncate(size);
    return text;
}

class ZipJob : public ::testing::Test {
protected:
    // Unlike ListScreenTest, this makes no library and shows no list: each test writes only what
    // it needs.
    void SetUp() override
    {
        QDir().mkpath(ListFixtures::root());
        SpecialFiles::emptyFolder(ListFixtures::root());
    }
    void TearDown() override
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            panel->dismissWithClickedButtonIndex(0, false);
        ui::ModalPanel::clearTestAnswers();
        ns::MainThread::drain();
        SpecialFiles::emptyFolder(ListFixtures::root());
    }

    // Makes missing parent folders first; a plain QFile, with no wait for a later creation time.
    static void write(const QString& relative, const QByteArray& bytes)
    {
        QDir().mkpath(PathString::deletingLastPathComponent(pathOf(relative)));
        QFile file(pathOf(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Zips the entries (relative to the folder) from the folder (relative to the root).
    QString zip(const QStringList& selection, const QString& typedName, const QString& folder = QString(),
                       const QString& password = QString())
    {
        const QString folderPath = folder.isEmpty() ? ListFixtures::root() : pathOf(folder);
        DirectoryElementList elements;
        for (const QString& entry : selection)
            elements.append(elementAt(PathString::appendingPathComponent(folderPath, entry)));
        // folderPath is both where entry names are taken from and where the typed name is placed.
        const MiniZipBiz::Outcome outcome = MiniZipBiz::newZipFileByMiniZip(elements, typedName, password, folderPath);
        // Exactly one of the two must be null: an archive path on success, a failure text
        // otherwise.
        EXPECT_NE(outcome.archivePath.isNull(), outcome.failure.isNull()) << "an archive or why not, never both";
        lastFailure_ = outcome.failure;
        return outcome.archivePath;
    }
    static QList<PythonEntry> pythonEntries(const QString& archive) { return ZipListing::entriesOf(archive); }
    static QList<QByteArray> entryNames(const QString& archive) { return ZipListing::namesOf(archive); }
    // Extra options go before -t, for example -P with a password.
    static void expectArchiveTestsClean(const QString& archive, const QStringList& extra = {})
    {
        const ToolRun test = run(QStringLiteral("unzip"), extra + QStringList{QStringLiteral("-t"), archive});
        EXPECT_EQ(test.exitCode, 0) << test.output.toStdString();
    }
    // QDir::Hidden so that archives whose names start with a dot are counted too.
    static QStringList zipsIn(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files | QDir::Hidden);
    }
    // Why the last job made no archive; a null text when it made one.
    QString failureMessage() const { return lastFailure_; }

    QString lastFailure_;
};

TEST_F(ZipJob, EntriesFollowTheSelectionEachFolderWithItsFoldersFirstNamedFromTheFolderZippedIn)
{
    write(QStringLiteral("Sub/a.txt"), "alpha");
    write(QStringLiteral("Sub/F/b.txt"), "bravo");
    write(QStringLiteral("Sub/F/G/c.txt"), "charlie");
    write(QStringLiteral("Sub/F/googleanalytics.sql"), "left out below the top");
    write(QStringLiteral("Sub/F/inner.zip"), "not really a zip");
    QDir().mkpath(pathOf(QStringLiteral("Sub/F/Empty")));
    write(QStringLiteral("Sub/googleanalytics.sql"), "kept at the top");

    const QString archive = zip({QStringLiteral("a.txt"), QStringLiteral("F"), QStringLiteral("googleanalytics.sql")},
                                QStringLiteral("Report"), QStringLiteral("Sub"));

    EXPECT_EQ(archive, pathOf(QStringLiteral("Sub/Report.zip")));
    expectArchiveTestsClean(archive);
    QList<QByteArray> names = entryNames(archive);
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names.first(), "a.txt");
    EXPECT_EQ(names.at(1), "F/");
    // Within each group the file system's own order.
    const QList<QByteArray> folders = names.mid(2, 3);
    EXPECT_TRUE(folders.contains("F/Empty/"));
    EXPECT_EQ(folders.indexOf("F/G/") + 1, folders.indexOf("F/G/c.txt"));
    EXPECT_EQ(QSet<QByteArray>(names.begin() + 5, names.begin() + 7), (QSet<QByteArray>{"F/b.txt", "F/inner.zip"}));
    EXPECT_EQ(names.last(), "googleanalytics.sql");
}

// Each round first asks newFileNameByIndex for the next free path and then zips to that same path:
// Report.zip, then Report0.zip, then Report1.zip.
TEST_F(ZipJob, ATakenNameTakesTheNextCounterWithoutASeparator)
{
    write(QStringLiteral("a.txt"), "alpha");
    write(QStringLiteral("Sub/a.zip"), "taken");
    write(QStringLiteral("Sub/a.txt"), "alpha");
    const QStringList expected = {QStringLiteral("Report.zip"), QStringLiteral("Report0.zip"), QStringLiteral("Report1.zip")};
    for (const QString& name : expected) {
        EXPECT_EQ(MiniZipBiz::newFileNameByIndex(QStringLiteral("Report"), QStringLiteral("zip")), pathOf(name));
        EXPECT_EQ(zip({QStringLiteral("a.txt")}, QStringLiteral("Report")), pathOf(name));
    }
    EXPECT_EQ(zip({QStringLiteral("a.txt")}, QStringLiteral("a"), QStringLiteral("Sub")), pathOf(QStringLiteral("Sub/a0.zip")));
    // The taken Sub/a.zip keeps its five bytes; the archive went to a0.zip instead.
    EXPECT_EQ(QFile(pathOf(QStringLiteral("Sub/a.zip"))).size(), 5);
}

// The names must be stored as their exact UTF-8 bytes with the UTF-8 flag set, and unzip -l must
// show them readably.
TEST_F(ZipJob, UnicodeNamesAreListedAsTheyAreWithTheUtf8Flag)
{
    const QString file = QStringLiteral("Ünïcödé 文件.txt");
    const QString folder = QStringLiteral("Földer ✓");
    write(file, "unicode");
    write(folder + QStringLiteral("/日本語.md"), "nihongo");

    const QString archive = zip({file, folder}, QStringLiteral("Ärchiv"));

    EXPECT_EQ(archive, pathOf(QStringLiteral("Ärchiv.zip")));
    expectArchiveTestsClean(archive);
    const QList<QByteArray> expected = {file.toUtf8(), (folder + u'/').toUtf8(), (folder + QStringLiteral("/日本語.md")).toUtf8()};
    EXPECT_EQ(entryNames(archive), expected);
    for (const PythonEntry& entry : pythonEntries(archive))
        EXPECT_TRUE(entry.utf8Flag) << entry.name.toStdString();
    const QString unzipListing = QString::fromUtf8(run(QStringLiteral("unzip"), {QStringLiteral("-l"), archive}).output);
    for (const QByteArray& name : expected)
        EXPECT_TRUE(unzipListing.contains(QString::fromUtf8(name))) << unzipListing.toStdString();
}

TEST_F(ZipJob, AnUnpackedArchiveGivesBackTheTreeTheContentsAndTheModificationTimes)
{
    // (9 << 20) + 12345 is 9,449,529 bytes.
    const QByteArray longText = textOfSize((9 << 20) + 12345);  // long enough to go in chunks
    write(QStringLiteral("Tree/top.txt"), "top");
    write(QStringLiteral("Tree/Mid/Deep/bottom.txt"), "bottom");
    write(QStringLiteral("Tree/long.txt"), longText);
    write(QStringLiteral("Tree/empty.txt"), QByteArray());
    const std::time_t oddSecond = 1614834367;  // 2021-03-04, an odd second that local-time fields cannot hold
    for (const char* relative : {"Tree/top.txt", "Tree/Mid/Deep/bottom.txt", "Tree/long.txt", "Tree/Mid"})
        setModificationTime(pathOf(QString::fromLatin1(relative)), oddSecond);

    const QString archive = zip({QStringLiteral("Tree")}, QStringLiteral("tree"));
    expectArchiveTestsClean(archive);
    const QList<PythonEntry> entries = pythonEntries(archive);
    const auto top = std::find_if(entries.cbegin(), entries.cend(),
                                  [](const PythonEntry& entry) { return entry.name == "Tree/top.txt"; });
    ASSERT_NE(top, entries.cend());
    // The local-time fields count in steps of two seconds.
    EXPECT_EQ(top->localTime,
              QDateTime::fromSecsSinceEpoch(oddSecond - 1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    QTemporaryDir out;
    const ToolRun unpack = run(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), out.path()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();
    const auto unpacked = [&out](const char* relative) { return out.path() + QLatin1Char('/') + QLatin1String(relative); };
    for (const auto& [relative, bytes] : {std::pair<const char*, QByteArray>{"Tree/top.txt", "top"},
                                          {"Tree/Mid/Deep/bottom.txt", "bottom"},
                                          {"Tree/long.txt", longText},
                                          {"Tree/empty.txt", QByteArray()}}) {
        QFile file(unpacked(relative));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
        EXPECT_TRUE(file.readAll() == bytes) << relative;
    }
    // Unpacked times equal oddSecond exactly, so the archive must carry the exact second besides
    // the two-second fields.
    for (const char* relative : {"Tree/top.txt", "Tree/long.txt", "Tree/Mid"}) {
        struct stat status {};
        ASSERT_EQ(::stat(unpacked(relative).toUtf8().constData(), &status), 0);
        EXPECT_EQ(status.st_mtim.tv_sec, oddSecond) << relative;
    }
}

// A short file and a 9 MiB one, so that both whole and chunked entries are encrypted; a wrong
// password must make unzip -t fail.
TEST_F(ZipJob, APasswordEncryptsWholeAndChunkedEntries)
{
    write(QStringLiteral("short.txt"), "short");
    write(QStringLiteral("long.txt"), textOfSize(9 << 20));

    const QString archive = zip({QStringLiteral("short.txt"), QStringLiteral("long.txt")}, QStringLiteral("secret"),
                                QString(), QStringLiteral("password"));

    expectArchiveTestsClean(archive, {QStringLiteral("-P"), QStringLiteral("password")});
    EXPECT_NE(run(QStringLiteral("unzip"), {QStringLiteral("-P"), QStringLiteral("wrong"), QStringLiteral("-t"), archive}).exitCode, 0);
}

// The UTF-8 café.txt is written but not selected, so the first entry must be the raw-byte file,
// with its 12 bytes of content and no UTF-8 flag; the folder name Raw/ is plain and keeps the
// flag.
TEST_F(ZipJob, ANameThatIsNotUtf8KeepsItsBytesWithoutTheUtf8Flag)
{
    QDir().mkpath(pathOf(QStringLiteral("Raw")));
    const QString top = SpecialFiles::writeRawName(ListFixtures::root(), "caf\xe9.txt", "latin-1 name");
    SpecialFiles::writeRawName(pathOf(QStringLiteral("Raw")), "na\xefve\xff.md", "inside");
    write(QStringLiteral("café.txt"), "the UTF-8 namesake");

    const QString archive = zip({PathString::lastPathComponent(top), QStringLiteral("Raw")}, QStringLiteral("raw"));

    expectArchiveTestsClean(archive);
    const QList<PythonEntry> entries = pythonEntries(archive);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QByteArray("caf\xe9.txt"));
    EXPECT_FALSE(entries[0].utf8Flag);
    EXPECT_EQ(entries[0].size, 12);
    EXPECT_EQ(entries[1].name, QByteArray("Raw/"));
    EXPECT_TRUE(entries[1].utf8Flag);
    EXPECT_EQ(entries[2].name, QByteArray("Raw/na\xefve\xff.md"));
    EXPECT_FALSE(entries[2].utf8Flag);
}

// A file outside the library that a zipped folder reaches, and a file of the folder.
QString writeOutsideSecretAndRealFile(const QTemporaryDir& outside)
{
    // Returns the outside file's path; F/real.txt is the one entry the folder should give.
    const QString secret = outside.path() + QStringLiteral("/secret.txt");
    QFile file(secret);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("outside the library");
    QFile real(pathOf(QStringLiteral("F/real.txt")));
    QDir().mkpath(pathOf(QStringLiteral("F")));
    EXPECT_TRUE(real.open(QIODevice::WriteOnly));
    real.write("real");
    return secret;
}

// A link to a file, a link to an outside folder, a link to the parent and a FIFO are all left out;
// only F/ and F/real.txt are packed.
TEST_F(ZipJob, LinksInAZippedFolderAreNotFollowed)
{
    QTemporaryDir outside;
    const QString secret = writeOutsideSecretAndRealFile(outside);
    ASSERT_EQ(::symlink(secret.toUtf8().constData(), pathOf(QStringLiteral("F/secret.txt")).toUtf8().constData()), 0);
    ASSERT_EQ(::symlink(outside.path().toUtf8().constData(), pathOf(QStringLiteral("F/OutsideFolder")).toUtf8().constData()), 0);
    ASSERT_EQ(::symlink("..", pathOf(QStringLiteral("F/loop")).toUtf8().constData()), 0);
    SpecialFiles::makeFifo(pathOf(QStringLiteral("F/pipe.txt")));

    const QString archive = zip({QStringLiteral("F")}, QStringLiteral("links"));

    expectArchiveTestsClean(archive);
    EXPECT_EQ(entryNames(archive), (QList<QByteArray>{"F/", "F/real.txt"}));
}

// The walk stays on the file system of the folder zipped in: a mount inside a selected
// folder (a bind mount of a folder elsewhere too) gives its entry and nothing of what it holds.
TEST_F(ZipJob, AMountInAZippedFolderIsNotPacked)
{
    QTemporaryDir outside;
    writeOutsideSecretAndRealFile(outside);
    QDir().mkpath(pathOf(QStringLiteral("F/Bound")));
    // Skipped, with its reason, when the bind mount cannot be made.
    const BindMount bound(outside.path(), pathOf(QStringLiteral("F/Bound")));
    if (!bound.isMounted())
        GTEST_SKIP() << bound.whyNotMounted().toStdString();

    const QString archive = zip({QStringLiteral("F")}, QStringLiteral("mounted"));

    expectArchiveTestsClean(archive);
    EXPECT_EQ(entryNames(archive), (QList<QByteArray>{"F/", "F/Bound/", "F/real.txt"}));
}

// A link on the way of the typed name would put the archive outside the library.
TEST_F(ZipJob, ATypedNameThroughALinkedFolderMakesNoArchive)
{
    QTemporaryDir outside;
    write(QStringLiteral("a.txt"), "alpha");
    // "out" is a link to an outside folder, so the typed name out/evil would reach past the root;
    // the outside folder must stay empty.
    ASSERT_EQ(::symlink(outside.path().toUtf8().constData(), pathOf(QStringLiteral("out")).toUtf8().constData()), 0);

    EXPECT_TRUE(zip({QStringLiteral("a.txt")}, QStringLiteral("out/evil")).isNull());

    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_TRUE(failureMessage().contains(QStringLiteral("could not be written"))) << failureMessage().toStdString();
}

// title names the test instance; messagePart must appear in the failure text.
struct FailureCase {
    const char* title;
    const char* typedName;
    const char* messagePart;
};

class ZipFailure : public ZipJob, public ::testing::WithParamInterface<FailureCase> {};

// A FIFO where a file is expected cannot be read by anyone, root included; a typed
// name into a folder that does not exist cannot be written.
TEST_P(ZipFailure, LeavesNoArchiveAndSaysWhy)
{
    // The FIFO sits between two readable files, so the job fails partway and must still leave no
    // .zip behind.
    write(QStringLiteral("a.txt"), "alpha");
    SpecialFiles::makeFifo(pathOf(QStringLiteral("pipe.txt")));
    write(QStringLiteral("z.txt"), "zulu");

    const QString archive = zip({QStringLiteral("a.txt"), QStringLiteral("pipe.txt"), QStringLiteral("z.txt")},
                                QString::fromUtf8(GetParam().typedName));

    EXPECT_TRUE(archive.isNull());
    EXPECT_TRUE(zipsIn(ListFixtures::root()).isEmpty()) << zipsIn(ListFixtures::root()).join(u' ').toStdString();
    EXPECT_TRUE(failureMessage().contains(QString::fromUtf8(GetParam().messagePart))) << failureMessage().toStdString();
    // The job only returns its text; showing it is the screen's task.
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty()) << "the job answers; the screen shows";
}

// Test names come from title, for example LeavesNoArchiveAndSaysWhy/unreadable.
INSTANTIATE_TEST_SUITE_P(Failures, ZipFailure,
                         ::testing::Values(FailureCase{"unreadable", "Report", "“pipe.txt” cannot be read"},
                                           FailureCase{"noFolder", "Missing/Report", "“Missing/Report.zip” could not be written"},
                                           FailureCase{"unsafe", "../Report", "could not be written"}),
                         [](const auto& info) { return std::string(info.param.title); });

// Skipped when the small file system cannot be mounted. After filling it, the only file left
// inside must be filler, so no part of out.zip stays.
TEST_F(ZipJob, AFullDiskLeavesNoArchiveAndSaysSo)
{
    QDir().mkpath(pathOf(QStringLiteral("Full")));
    const FullFileSystem disk(pathOf(QStringLiteral("Full")));
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    // 256 KiB of seeded random words; fillRange counts quint32 values, hence size / 4.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    write(QStringLiteral("noise.bin"), noise);
    disk.fill();

    EXPECT_TRUE(zip({QStringLiteral("noise.bin")}, QStringLiteral("Full/out")).isNull());

    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
    EXPECT_TRUE(failureMessage().contains(QStringLiteral("“Full/out.zip” could not be written"))) << failureMessage().toStdString();
}

TEST_F(ZipJob, TypedNamesOutsideTheLibraryAreRefused)
{
    // Plain names and names inside a subfolder pass; empty, dot, parent, absolute, trailing-slash
    // and double-slash names are refused.
    for (const char* name : {"a", "x/y", "dotted.name", "ünï"})
        EXPECT_TRUE(MiniZipBiz::isSafeArchiveName(QString::fromUtf8(name))) << name;
    for (const char* name : {"", "..", ".", "../a", "a/../../b", "/abs", "a/", "a//b"})
        EXPECT_FALSE(MiniZipBiz::isSafeArchiveName(QString::fromUtf8(name))) << name;
    // An embedded NUL character is refused too.
    EXPECT_FALSE(MiniZipBiz::isSafeArchiveName(QStringLiteral("a") + QChar(0)));
}

// Half a surrogate pair would be written as a raw byte, a name nobody typed.
TEST_F(ZipJob, ATypedNameWithHalfASurrogatePairMakesNoArchive)
{
    write(QStringLiteral("a.txt"), "alpha");

    // 0xDCFF is a lone low surrogate; the root must still hold only a.txt afterwards.
    EXPECT_TRUE(zip({QStringLiteral("a.txt")}, QStringLiteral("Report") + QChar(0xDCFF)).isNull());

    // DirectoryHandle lists the raw byte names, so a file written under any byte form of the name
    // would show.
    EXPECT_EQ(ns::DirectoryHandle::open(ListFixtures::root()).names(), QList<QByteArray>{"a.txt"});
    EXPECT_TRUE(failureMessage().contains(QStringLiteral("could not be written"))) << failureMessage().toStdString();
}

// The archive lands at the given path, with no naming step, its entries named from the
// folder zipped in; nothing shows, so that the job may run off the main thread.
TEST_F(ZipJob, ZippingToAGivenPathWritesThereAndShowsNothing)
{
    write(QStringLiteral("Sub/a.txt"), "alpha");
    write(QStringLiteral("Sub/F/b.txt"), "bravo");
    QTemporaryDir scratch;
    const QString archive = QDir(scratch.path()).filePath(QStringLiteral("Archive.zip"));
    const DirectoryElementList selection = {elementAt(pathOf(QStringLiteral("Sub/a.txt"))),
                                            elementAt(pathOf(QStringLiteral("Sub/F")))};

    // std::nullopt means success; otherwise the value is the failure text.
    const std::optional<QString> failure = MiniZipBiz::zipFileByMiniZip(selection, archive, pathOf(QStringLiteral("Sub")));

    // The streamed message is built only when the expectation fails, that is, only when failure
    // holds a value.
    EXPECT_FALSE(failure) << failure->toStdString();
    expectArchiveTestsClean(archive);
    EXPECT_EQ(entryNames(archive), (QList<QByteArray>{"a.txt", "F/", "F/b.txt"}));
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
    EXPECT_TRUE(zipsIn(pathOf(QStringLiteral("Sub"))).isEmpty());
}

// An existing file at the given path keeps its bytes and the failure names it; a FIFO selection
// names pipe.txt and leaves no new.zip.
TEST_F(ZipJob, ATakenPathIsNeverReplacedAndAnUnreadableEntryLeavesNothing)
{
    write(QStringLiteral("a.txt"), "alpha");
    write(QStringLiteral("taken.zip"), "someone's file");
    const DirectoryElementList selection = {elementAt(pathOf(QStringLiteral("a.txt")))};

    const std::optional<QString> taken
        = MiniZipBiz::zipFileByMiniZip(selection, pathOf(QStringLiteral("taken.zip")), ListFixtures::root());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->contains(QStringLiteral("taken.zip"))) << taken->toStdString();
    QFile kept(pathOf(QStringLiteral("taken.zip")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("someone's file"));

    SpecialFiles::makeFifo(pathOf(QStringLiteral("pipe.txt")));
    const std::optional<QString> unreadable = MiniZipBiz::zipFileByMiniZip(
        {elementAt(pathOf(QStringLiteral("pipe.txt")))}, pathOf(QStringLiteral("new.zip")), ListFixtures::root());
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->contains(QStringLiteral("pipe.txt"))) << unreadable->toStdString();
    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("new.zip"))));
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
}

} // namespace
