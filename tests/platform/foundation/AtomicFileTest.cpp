/*
 * Checks AtomicFile, which replaces a file's whole contents or fails and leaves it as it was, and
 * never leaves a temporary file in the folder. Access is kept from the replaced file or, when
 * asked for, closed to the owner only; links and anything that is not a regular file are refused;
 * names that are not UTF-8 keep their own bytes. BytePieces gathers stretches of arrays into one
 * content for writeFile, and a full file system, where it can be mounted, shows the failure path.
 */
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/PathString.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using ns::AtomicFile;

// An unreadable path gives a marker instead of an empty array, so it never equals bytes that were
// expected.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Being a void helper, a failed ASSERT here ends only this helper, not the test that called it.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class AtomicFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/atomicXXXXXX")};
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndCanCloseItToOthers)
{
    const QString path = pathOf(QStringLiteral("values.json"));
    // The old text is longer than the new, so leftover bytes would show if the file were only
    // overwritten from its start.
    put(path, "a much longer old text than the new one");
    ASSERT_TRUE(AtomicFile::write(path, "new"));
    EXPECT_EQ(contentsOf(path), QByteArray("new"));
    // OwnerOnly leaves the mode at 0600, and the folder must hold nothing but the file afterwards.
    ASSERT_TRUE(AtomicFile::write(path, "secret", AtomicFile::Access::OwnerOnly));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("values.json")});
}

// Stretches of arrays it shares, and whole arrays, written one after the other.
TEST_F(AtomicFileTest, WritesBytesGivenInPiecesAsOneFile)
{
    const QByteArray read("the text as it was read\n");
    ns::BytePieces bytes;
    // The first 9 bytes, "the text ", then "typed ", then the remaining 15 bytes; the last stretch
    // has length 0 and adds nothing, so the 30 bytes of expected follow.
    bytes.append(read, 0, 9);
    bytes.append(QByteArray("typed "));
    bytes.append(read, 9, read.size() - 9);
    bytes.append(read, 3, 0);
    const QByteArray expected("the text typed as it was read\n");
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes.toByteArray(), expected);
    const QString path = pathOf(QStringLiteral("pieces.txt"));
    ASSERT_EQ(AtomicFile::writeFile(path, bytes), AtomicFile::Result::Written);
    EXPECT_EQ(contentsOf(path), expected);
}

// A piece of megabytes goes to the kernel in several writes: each byte lands where it
// belongs, whatever stretch it was written in.
TEST_F(AtomicFileTest, WritesAPieceOfMegabytesWholeAndInOrder)
{
    // 1.5 MiB plus 7 bytes; each byte is built from its own position, so a stretch written at the
    // wrong place shows up as a different byte.
    QByteArray read(3 * 1024 * 1024 / 2 + 7, Qt::Uninitialized);
    for (qsizetype at = 0; at < read.size(); ++at)
        read[at] = char((at ^ (at >> 9) ^ (at >> 18)) & 0xFF);
    ns::BytePieces bytes;
    // Leaving out the first 5 bytes puts every later stretch off its original alignment.
    bytes.append(read, 5, read.size() - 5);
    bytes.append(QByteArray("typed"));
    const QString path = pathOf(QStringLiteral("large.txt"));
    ASSERT_EQ(AtomicFile::writeFile(path, bytes), AtomicFile::Result::Written);
    EXPECT_TRUE(contentsOf(path) == read.sliced(5) + "typed");
}

// What stands at the path instead of a regular file: the write fails and follows nothing.
struct ClaimCase {
    const char* what;
    void (*make)(const QString& path, const QString& outside);
};

// What stands at the path: a link to an existing file elsewhere, a link whose target was never
// made, a folder, and a FIFO.
const ClaimCase claimCases[] = {
    {"a link to a file outside", [](const QString& path, const QString& outside) {
         put(outside, "outside");
         ASSERT_TRUE(QFile::link(outside, path));
     }},
    {"a dangling link", [](const QString& path, const QString& outside) { ASSERT_TRUE(QFile::link(outside, path)); }},
    {"a folder", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkdir(path)); }},
    {"a FIFO", [](const QString& path, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
};

TEST_F(AtomicFileTest, NeverWritesThroughALinkNorOverSomethingElse)
{
    for (const ClaimCase& claim : claimCases) {
        SCOPED_TRACE(claim.what);
        // A new folder for each case, so a target written by an earlier case cannot be mistaken
        // for this one's.
        QTemporaryDir elsewhere;
        const QString path = pathOf(QString::fromLatin1(claim.what));
        const QString outside = elsewhere.filePath(QStringLiteral("target"));
        claim.make(path, outside);
        const QFileInfo before(path);
        // The write must fail, the thing at the path must keep its kind, and the target elsewhere
        // must not receive the bytes.
        EXPECT_FALSE(AtomicFile::write(path, "written"));
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_NE(contentsOf(outside), QByteArray("written"));
    }
    // The folder must hold exactly the four things the cases made, each named after its case and
    // sorted by name.
    QStringList expected;
    for (const ClaimCase& claim : claimCases)
        expected << QString::fromLatin1(claim.what);
    expected.sort();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              expected)
        << "no temporary file is left behind";
}

TEST_F(AtomicFileTest, WritesANameThatIsNotUtf8UnderItsOwnBytes)
{
    // The byte 0xE9 on its own is not valid UTF-8, so the name can only be kept as its raw bytes.
    const QByteArray name("caf\xe9.txt");
    const QByteArray bytesPath = QFile::encodeName(folder.path()) + '/' + name;
    const QString path = ns::PathString::fromFileSystemPath(bytesPath);
    ASSERT_TRUE(AtomicFile::write(path, "first"));
    // The second write replaces the first, so the file holds the 6 bytes of "second".
    ASSERT_TRUE(AtomicFile::write(path, "second"));
    struct stat info {};
    ASSERT_EQ(::lstat(bytesPath.constData(), &info), 0) << "the file bears the name's own bytes";
    EXPECT_EQ(info.st_size, 6);
    // The folder's raw names hold that one name alone.
    EXPECT_EQ(ns::DirectoryHandle::open(folder.path()).names(), QList<QByteArray>{name})
        << "no namesake, no temporary left";
}

TEST_F(AtomicFileTest, KeepsTheAccessOfTheFileItReplaces)
{
    const QString path = pathOf(QStringLiteral("script.sh"));
    put(path, "old");
    // 0750 must survive the replacement, with the mask 07777 also covering the set-id and sticky
    // bits.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0750), 0);
    ASSERT_TRUE(AtomicFile::write(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0750));
}

// The parameter is the size of the new contents written onto the full disk.
class AtomicFileOnAFullDisk : public ::testing::TestWithParam<qsizetype> {
protected:
    QTemporaryDir mountPoint{ns::Container::temporaryPath() + QStringLiteral("/fullXXXXXX")};
    FullFileSystem disk{mountPoint.path()};
};

TEST_P(AtomicFileOnAFullDisk, FailsAndKeepsTheOldFile)
{
    // Without a mounted file system the test is skipped and says why.
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString path = disk.path() + QStringLiteral("/document.txt");
    const QByteArray old(1000, 'o');
    put(path, old);
    // The disk is filled after the 1000-byte file was written, so the new contents cannot find
    // room.
    disk.fill();
    EXPECT_FALSE(AtomicFile::write(path, QByteArray(GetParam(), 'n')));
    EXPECT_EQ(contentsOf(path), old);
    // Besides the old file only the filler remains, so a failed write leaves no temporary file.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("document.txt"), QStringLiteral("filler")}));
}

// A small and a larger new content, 300 and 30000 bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, AtomicFileOnAFullDisk, ::testing::Values(qsizetype(300), qsizetype(30000)));

} // namespace
