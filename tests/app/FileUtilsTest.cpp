/*
 * Tests the copying of a file into the container's temporary folder and the emptying of that
 * folder. The fixture asserts in SetUp that the folder starts empty. TearDown puts a folder back
 * at that path and empties it, so no test sees another test's files. Source files are written into
 * a temporary directory under the home, which goes away with the fixture. The cases cover naming,
 * replacement, copying a file onto itself, failures, links and FIFOs, names that are not UTF-8,
 * and emptying without following links.
 */
#include "TestFiles.h"

#include "app/FileUtils.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace TestFiles;

// Answers an empty array when the file cannot be opened, so a missing file compares as empty
// instead of stopping the test.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The temporary folder starts and ends empty; sources live in a folder of the home.
class TemporaryFolderTest : public ::testing::Test {
protected:
    // An assertion in SetUp ends the test before its body runs, so a leftover file is reported
    // once, here, instead of breaking later expectations.
    void SetUp() override { ASSERT_TRUE(namesIn(tmp()).isEmpty()) << "a test left files in tmp"; }
    // The remove comes first because a test may leave a plain file at the folder's path, and
    // mkpath cannot make a folder over a file. mkpath then restores the folder so emptyFolder has
    // something to empty.
    void TearDown() override
    {
        QFile::remove(tmp());
        QDir().mkpath(tmp());
        emptyFolder(tmp());
    }

    static QString tmp() { return ns::Container::temporaryPath(); }
    // relativePath may contain folders, as in a/report.txt, and the full path is returned for
    // passing to the code under test.
    QString source(const QString& relativePath, const QByteArray& contents)
    {
        const QString path = sources.path() + QLatin1Char('/') + relativePath;
        writeFile(path, contents);
        return path;
    }

    // QTemporaryDir replaces the XXXXXX with a unique suffix and removes the directory when the
    // fixture is destroyed.
    QTemporaryDir sources{ns::Container::home() + QStringLiteral("/sourcesXXXXXX")};
};

TEST_F(TemporaryFolderTest, ACopyKeepsTheNameAndTheBytes)
{
    const QString copy = FileUtils::copyFileToTmp(source(QStringLiteral("a/report.txt"), "one\r\ntwo"));
    // Only the last path component is kept, so a/report.txt becomes tmp/report.txt. The CRLF bytes
    // must come back unchanged, with no line-ending translation.
    EXPECT_EQ(copy, tmp() + QStringLiteral("/report.txt"));
    EXPECT_EQ(contentsOf(copy), QByteArray("one\r\ntwo"));
}

TEST_F(TemporaryFolderTest, TheSecondCopyOfTheSameNameReplacesTheFirst)
{
    FileUtils::copyFileToTmp(source(QStringLiteral("a/report.txt"), "first"));
    // Two sources with the same file name in different folders: the later copy overwrites the
    // earlier, leaving one entry that holds "second".
    const QString copy = FileUtils::copyFileToTmp(source(QStringLiteral("b/report.txt"), "second"));
    EXPECT_EQ(namesIn(tmp()), QStringList{QStringLiteral("report.txt")});
    EXPECT_EQ(contentsOf(copy), QByteArray("second"));
}

TEST_F(TemporaryFolderTest, AFileAlreadyInTheFolderIsItsOwnCopy)
{
    writeFile(tmp() + QStringLiteral("/shown.txt"), "kept");
    // A path already inside the temporary folder is answered with itself, and its bytes are left
    // as they were.
    EXPECT_EQ(FileUtils::copyFileToTmp(tmp() + QStringLiteral("/shown.txt")), tmp() + QStringLiteral("/shown.txt"));
    EXPECT_EQ(contentsOf(tmp() + QStringLiteral("/shown.txt")), QByteArray("kept"));
}

TEST_F(TemporaryFolderTest, AFailedCopyAnswersNilAndLeavesNothing)
{
    // A missing file, a path ending in "..", and an empty string each answer a null string, and
    // none of them leaves an entry behind.
    EXPECT_TRUE(FileUtils::copyFileToTmp(sources.path() + QStringLiteral("/missing.txt")).isNull());
    EXPECT_TRUE(FileUtils::copyFileToTmp(sources.path() + QStringLiteral("/..")).isNull());
    EXPECT_TRUE(FileUtils::copyFileToTmp(QString()).isNull());
    EXPECT_TRUE(namesIn(tmp()).isEmpty());
}

// A copy reads only a regular file: a link is not followed and a FIFO is never waited on.
TEST_F(TemporaryFolderTest, NothingButARegularFileIsCopied)
{
    const QString outside = source(QStringLiteral("outside/secret.txt"), "secret");
    makeLink(outside, sources.path() + QStringLiteral("/link.txt"));
    SpecialFiles::makeFifo(sources.path() + QStringLiteral("/pipe.txt"));
    // A file with the link's name is already in the temporary folder. The refused copy must still
    // leave the link's target unchanged.
    writeFile(tmp() + QStringLiteral("/link.txt"), "an earlier copy");

    EXPECT_TRUE(FileUtils::copyFileToTmp(sources.path() + QStringLiteral("/link.txt")).isNull());
    EXPECT_TRUE(FileUtils::copyFileToTmp(sources.path() + QStringLiteral("/pipe.txt")).isNull());
    // The FIFO's name must not appear in the temporary folder at all.
    EXPECT_FALSE(QFileInfo::exists(tmp() + QStringLiteral("/pipe.txt")));
    EXPECT_EQ(contentsOf(outside), QByteArray("secret"));
}

TEST_F(TemporaryFolderTest, NamesThatAreNotUtf8AreCopiedAndEmptiedByTheirBytes)
{
    // The first name holds the byte 0xFF, which is not valid UTF-8. The second holds the UTF-8
    // bytes of U+FFFD. A lossy decode would map both to the same text, and the copy's contents
    // show which file was really read.
    const QString invalid = SpecialFiles::writeRawName(sources.path(), "bad\xff.txt", "from the invalid name");
    SpecialFiles::writeRawName(sources.path(), "bad\xef\xbf\xbd.txt", "from U+FFFD");
    const QString copy = FileUtils::copyFileToTmp(invalid);
    // Paths are compared as file-system bytes, because the raw 0xFF byte has no faithful QString
    // form.
    EXPECT_EQ(ns::PathString::fileSystemPath(copy), ns::PathString::fileSystemPath(tmp()) + "/bad\xff.txt");
    EXPECT_EQ(ns::RegularFile::readAll(copy), QByteArray("from the invalid name"));
    // Two names that differ only as bytes now sit in the temporary folder, so emptying must remove
    // each by its own bytes.
    SpecialFiles::writeRawName(tmp(), "bad\xef\xbf\xbd.txt", "x");

    FileUtils::clearTmpDirectory();

    EXPECT_TRUE(namesIn(tmp()).isEmpty()) << namesIn(tmp()).join(QLatin1Char(' ')).toStdString();
    // The raw-named sources are removed explicitly before the fixture's QTemporaryDir cleans up.
    SpecialFiles::emptyFolder(sources.path());
}

TEST_F(TemporaryFolderTest, EmptyingRemovesEveryEntryButFollowsNoLink)
{
    const QString outside = source(QStringLiteral("outside/keep.txt"), "keep");
    writeFile(tmp() + QStringLiteral("/copy.txt"), "x");
    writeFile(tmp() + QStringLiteral("/.hidden"), "x");
    writeFile(tmp() + QStringLiteral("/sub/deeper/file.txt"), "x");
    // Three kinds of link: one to a real folder outside, one dangling, and one inside a subfolder.
    // Emptying must remove all three without traversing them.
    makeLink(QFileInfo(outside).absolutePath(), tmp() + QStringLiteral("/linkToFolder"));
    makeLink(tmp() + QStringLiteral("/gone"), tmp() + QStringLiteral("/dangling"));
    makeLink(QFileInfo(outside).absolutePath(), tmp() + QStringLiteral("/sub/innerLink"));

    FileUtils::clearTmpDirectory();

    EXPECT_TRUE(namesIn(tmp()).isEmpty()) << namesIn(tmp()).join(QLatin1Char(' ')).toStdString();
    // The file behind the folder links survives, which shows the links were removed, not followed.
    EXPECT_EQ(contentsOf(outside), QByteArray("keep"));
}

TEST_F(TemporaryFolderTest, ATemporaryFolderThatIsNoFolderIsLeftAlone)
{
    // The temporary folder is replaced by a plain file. Emptying must leave that file alone, and
    // copying into it must fail; TearDown restores the folder afterwards.
    ASSERT_TRUE(QDir(tmp()).removeRecursively());
    writeFile(tmp(), "not a folder");
    FileUtils::clearTmpDirectory();
    EXPECT_EQ(contentsOf(tmp()), QByteArray("not a folder"));
    EXPECT_TRUE(FileUtils::copyFileToTmp(source(QStringLiteral("c.txt"), "c")).isNull());
}

} // namespace
