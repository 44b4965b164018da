/*
 * Tests FileCopy::copyRegularFile, which copies one regular file to a new name. It reports an
 * outcome of Copied, TargetTaken or Failed, together with an error text. The first fixture works
 * in a temporary folder and lists every entry, hidden and system ones included, so a test can see
 * that a refused copy left nothing behind. The second fixture mounts a small file system of its
 * own through FullFileSystem, and skips when that cannot be done. It is used to copy across file
 * systems and into a full one.
 */
#include "platform/foundation/FileCopy.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include "support/FileContents.h"
#include "support/FullFileSystem.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

using ns::FileCopy;

class FileCopyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString at(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name);
    }

    QTemporaryDir folder;
};

TEST_F(FileCopyTest, CopiesEveryByteAndLeavesTheSource)
{
    // The size is 3 MiB plus 17 bytes, so the end is a partial chunk, not a power of two. Since i
    // * 31 % 251 repeats only every 251 bytes, a shifted or repeated block would not compare
    // equal.
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 % 251);
    put(at(QStringLiteral("source.bin")), bytes);
    const FileCopy::Result result = FileCopy::copyRegularFile(at(QStringLiteral("source.bin")), at(QStringLiteral("copy.bin")));
    EXPECT_EQ(result.outcome, FileCopy::Outcome::Copied);
    EXPECT_TRUE(result.errorDescription.isEmpty());
    EXPECT_EQ(contentsOf(at(QStringLiteral("copy.bin"))), bytes);
    EXPECT_EQ(contentsOf(at(QStringLiteral("source.bin"))), bytes);
    // Only the source and the copy are listed, so no temporary or partial file was left over.
    EXPECT_EQ(entries(), QStringList({QStringLiteral("copy.bin"), QStringLiteral("source.bin")}));
}

TEST_F(FileCopyTest, ATakenNameIsNeverReplaced)
{
    put(at(QStringLiteral("source.txt")), "new");
    put(at(QStringLiteral("taken.txt")), "theirs");
    // The dangling link also counts as a taken name. The copy must not follow it and create the
    // file it points to.
    ASSERT_TRUE(QFile::link(at(QStringLiteral("nowhere")), at(QStringLiteral("dangling.txt"))));
    for (const char* target : {"taken.txt", "dangling.txt"}) {
        const FileCopy::Result result = FileCopy::copyRegularFile(at(QStringLiteral("source.txt")), at(QString::fromLatin1(target)));
        EXPECT_EQ(result.outcome, FileCopy::Outcome::TargetTaken) << target;
    }
    EXPECT_EQ(contentsOf(at(QStringLiteral("taken.txt"))), QByteArray("theirs"));
    // The file the link points to still does not exist, so nothing was written through the
    // dangling link.
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("nowhere"))));
    // The three entries are the source, the taken file and the dangling link; no copy and no
    // leftover was made.
    EXPECT_EQ(entries().size(), 3) << entries().join(QLatin1Char(' ')).toStdString();
}

TEST_F(FileCopyTest, RefusesWhatIsNoRegularFileAndSaysWhatItIs)
{
    put(at(QStringLiteral("real.txt")), "real");
    ASSERT_TRUE(QFile::link(at(QStringLiteral("real.txt")), at(QStringLiteral("link.txt"))));
    SpecialFiles::makeFifo(at(QStringLiteral("pipe.txt")));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.txt")));
    struct Case {
        QString source;
        const char* says;
    };
    // Each source is refused with a text that names what it is, or with the system's own error
    // when it is missing. The listing before and after each try must match, so no copy.txt is
    // left.
    for (const Case& entry : {Case{at(QStringLiteral("link.txt")), "is a symbolic link"},
                              Case{at(QStringLiteral("pipe.txt")), "is a FIFO"},
                              Case{at(QStringLiteral("folder.txt")), "is a folder"},
                              Case{QStringLiteral("/dev/null"), "is a device"},
                              Case{at(QStringLiteral("missing.txt")), "No such file or directory"}}) {
        const QStringList before = entries();
        const FileCopy::Result result = FileCopy::copyRegularFile(entry.source, at(QStringLiteral("copy.txt")));
        EXPECT_EQ(result.outcome, FileCopy::Outcome::Failed) << entry.says;
        EXPECT_TRUE(result.errorDescription.contains(QString::fromLatin1(entry.says)))
            << result.errorDescription.toStdString();
        EXPECT_EQ(entries(), before) << entry.says;
    }
}

TEST_F(FileCopyTest, KeepsTheBytesOfNamesThatAreNotUtf8)
{
    // The source is written under raw bytes and the target is built from bytes as well; both names
    // hold a byte that is not valid UTF-8.
    const QString source = SpecialFiles::writeRawName(folder.path(), QByteArray("caf\xe9.txt"), "latin-1 name");
    const QString target = ns::PathString::appendingPathComponent(folder.path(), ns::PathString::fromFileSystemPath("copy \xff.txt"));
    EXPECT_EQ(FileCopy::copyRegularFile(source, target).outcome, FileCopy::Outcome::Copied);
    // Reading both back by their byte names shows the copy went to exactly that target and the
    // source stayed as it was.
    EXPECT_EQ(ns::RegularFile::readAll(target), std::optional<QByteArray>("latin-1 name"));
    EXPECT_EQ(ns::RegularFile::readAll(source), std::optional<QByteArray>("latin-1 name"));
}

// A small file system of its own, mounted for the test, and a folder outside it.
class FileCopyOnAnotherDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mountPoint.isValid());
        ASSERT_TRUE(outside.isValid());
        // The disk is built only after both folders are valid, and one that cannot be mounted
        // skips the test instead of failing it.
        disk.emplace(mountPoint.path());
        if (!disk->isMounted())
            GTEST_SKIP() << disk->whyNotMounted().toStdString();
    }

    QString outsideAt(const QString& name) const { return QDir(outside.path()).filePath(name); }
    QString onDisk(const QString& name) const { return disk->path() + QLatin1Char('/') + name; }
    QStringList diskEntries() const
    {
        return QDir(disk->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir mountPoint;
    QTemporaryDir outside;
    std::optional<FullFileSystem> disk;
};

// Into another file system the bytes cannot be copied by the kernel alone.
TEST_F(FileCopyOnAnotherDisk, CopiesEveryByteAcrossFileSystems)
{
    // 40 KiB plus 3 bytes, with a pattern that repeats every 253 bytes.
    QByteArray bytes(40 * 1024 + 3, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 253);
    put(outsideAt(QStringLiteral("small.bin")), bytes);
    const FileCopy::Result result = FileCopy::copyRegularFile(outsideAt(QStringLiteral("small.bin")), onDisk(QStringLiteral("small.bin")));
    EXPECT_EQ(result.outcome, FileCopy::Outcome::Copied) << result.errorDescription.toStdString();
    EXPECT_EQ(contentsOf(onDisk(QStringLiteral("small.bin"))), bytes);
}

TEST_F(FileCopyOnAnotherDisk, AFullOneFailsWithTheSystemsReasonAndLeavesNothing)
{
    put(outsideAt(QStringLiteral("big.bin")), QByteArray(256 * 1024, 'b'));
    // The disk is filled before it is listed, so before holds whatever the fill left, and the
    // failed copy must add nothing to that.
    disk->fill();
    const QStringList before = diskEntries();
    const FileCopy::Result result = FileCopy::copyRegularFile(outsideAt(QStringLiteral("big.bin")), onDisk(QStringLiteral("big.bin")));
    EXPECT_EQ(result.outcome, FileCopy::Outcome::Failed);
    EXPECT_TRUE(result.errorDescription.contains(QStringLiteral("No space left on device")))
        << result.errorDescription.toStdString();
    EXPECT_EQ(diskEntries(), before);
}

} // namespace
