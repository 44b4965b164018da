/*
 * Tests ZipPacker::writeArchive, which packs the named entries of a folder into an archive file
 * whose path was claimed beforehand. Each test writes files into one temporary folder and packs
 * them into out.zip in a second one. The result is read back through ZipListing or the unzip tool.
 * The tests cover entry order, names and sizes, passwords, and the UTF-8 name flag. They also
 * cover failures: an unreadable entry is named in the Failure, a full disk names none, and neither
 * case leaves an archive.
 */
#include "platform/foundation/FreeName.h"
#include "platform/foundation/PathString.h"
#include "support/FullFileSystem.h"
#include "support/QtPrinters.h"
#include "support/SpecialFiles.h"
#include "support/ZipListing.h"
#include "zip/ZipPacker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

class ZipPackerTest : public ::testing::Test {
protected:
    // Resolves a path relative to the folder being packed.
    QString pathOf(const QString& relative) const { return folder_.filePath(relative); }
    // Creates parent folders first, so a name like "F/b.txt" needs no separate mkdir, and asserts
    // that every byte was written.
    void write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(ns::PathString::deletingLastPathComponent(pathOf(relative)));
        QFile file(pathOf(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The whole archive written at the path, which must be free, from the test's folder.
    static std::optional<ZipPacker::Failure> writeArchive(const QString& archive, const QString& folder,
                                                          const QStringList& entryNames,
                                                          const QByteArray& password = QByteArray())
    {
        // The path must be claimed with outcome Won, meaning it was free. The descriptor that
        // FreeName fills is what ZipPacker writes to. EXPECT is used because ASSERT can only
        // return from void functions.
        int descriptor = -1;
        EXPECT_EQ(ns::FreeName::createFile(archive, &descriptor), ns::FreeName::Claim::Won);
        return ZipPacker::writeArchive(descriptor, archive, password, folder, entryNames);
    }
    std::optional<ZipPacker::Failure> writeArchive(const QStringList& entryNames,
                                                   const QByteArray& password = QByteArray()) const
    {
        return writeArchive(archivePath(), folder_.path(), entryNames, password);
    }
    QString archivePath() const { return out_.filePath(QStringLiteral("out.zip")); }

    QTemporaryDir folder_;
    QTemporaryDir out_;
};

// The fixed seed 5 gives the same bytes on every run.
QByteArray noiseOfSize(qsizetype size)
{
    QByteArray noise(size, Qt::Uninitialized);
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    return noise;
}

// Entries go in the order given, named as given, each with its bytes: a folder's name
// ends in "/", a long file goes in chunks and comes back whole.
TEST_F(ZipPackerTest, TheEntriesAreWrittenInTheirOrderWithTheirBytes)
{
    // 9 << 20 plus 7 is 9,437,191 bytes, a size that spans several chunks and ends with a partial
    // one.
    const QByteArray longFile = noiseOfSize((9 << 20) + 7);
    write(QStringLiteral("F/b.txt"), "bravo");
    write(QStringLiteral("a.txt"), "alpha");
    write(QStringLiteral("long.bin"), longFile);
    write(QStringLiteral("empty.txt"), QByteArray());

    // The order given differs from the order written, and "F/" names the folder itself.
    const QStringList names = {QStringLiteral("a.txt"), QStringLiteral("F/"), QStringLiteral("F/b.txt"),
                               QStringLiteral("long.bin"), QStringLiteral("empty.txt")};
    const std::optional<ZipPacker::Failure> failure = writeArchive(names);

    ASSERT_FALSE(failure) << failure->unreadablePath.toStdString();
    const QList<ZipListing::Entry> entries = ZipListing::entriesOf(archivePath());
    ASSERT_EQ(entries.size(), names.size());
    // Sizes follow the name order; the folder entry and empty.txt are both 0.
    const qint64 sizes[] = {5, 0, 5, longFile.size(), 0};
    for (qsizetype at = 0; at < names.size(); ++at) {
        EXPECT_EQ(entries[at].name, names[at].toUtf8());
        EXPECT_EQ(entries[at].size, sizes[at]) << entries[at].name.toStdString();
    }
    QTemporaryDir unpacked;
    // unzip -q extracts into a fresh folder, so the long file can be compared byte for byte.
    const ZipListing::ToolRun unzip = ZipListing::run(
        QStringLiteral("unzip"), {QStringLiteral("-q"), archivePath(), QStringLiteral("-d"), unpacked.path()});
    ASSERT_EQ(unzip.exitCode, 0) << unzip.output.toStdString();
    QFile back(unpacked.filePath(QStringLiteral("long.bin")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // Using == inside EXPECT_TRUE means a failure does not print both 9 MiB arrays.
    EXPECT_TRUE(back.readAll() == longFile);
}

TEST_F(ZipPackerTest, APasswordTakesEveryEntryAndNoOtherOpensIt)
{
    write(QStringLiteral("short.txt"), "short");
    write(QStringLiteral("long.bin"), noiseOfSize(9 << 20));

    // An empty optional means success.
    ASSERT_FALSE(writeArchive({QStringLiteral("short.txt"), QStringLiteral("long.bin")}, "secret"));

    // unzip -t tests every entry with the given password, and its exit code is 0 only when all of
    // them pass.
    const auto test = [this](const char* password) {
        return ZipListing::run(QStringLiteral("unzip"), {QStringLiteral("-P"), QString::fromLatin1(password),
                                                         QStringLiteral("-t"), archivePath()})
            .exitCode;
    };
    EXPECT_EQ(test("secret"), 0);
    EXPECT_NE(test("wrong"), 0);
}

// A name that is valid UTF-8 carries the flag that says so; any other keeps its bytes
// without it.
TEST_F(ZipPackerTest, ANameKeepsItsBytesAndIsFlaggedUtf8OnlyWhenItIs)
{
    // writeRawName returns the full path, whose last component is the Latin-1 name as Qt reads it.
    const QString raw = SpecialFiles::writeRawName(folder_.path(), "caf\xe9.txt", "latin-1");
    write(QStringLiteral("café.txt"), "utf-8");

    ASSERT_FALSE(writeArchive({ns::PathString::lastPathComponent(raw), QStringLiteral("café.txt")}));

    const QList<ZipListing::Entry> entries = ZipListing::entriesOf(archivePath());
    ASSERT_EQ(entries.size(), 2);
    // The raw name keeps its single 0xE9 byte and has no flag. The UTF-8 name is stored as UTF-8
    // bytes and is flagged.
    EXPECT_EQ(entries[0].name, QByteArray("caf\xe9.txt"));
    EXPECT_FALSE(entries[0].utf8Flag);
    EXPECT_EQ(entries[1].name, QString::fromUtf8("café.txt").toUtf8());
    EXPECT_TRUE(entries[1].utf8Flag);
}

// Each case has a title for the test name, the entry name passed to the packer, and a maker for
// its path; a null maker leaves the path missing.
struct UnreadableCase {
    const char* title;
    const char* entryName;
    void (*make)(const QString& path);
};

// Whatever cannot be read stops the work, names itself, and leaves no archive behind.
class ZipPackerUnreadable : public ZipPackerTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(ZipPackerUnreadable, NamesTheEntryAndLeavesNoArchive)
{
    write(QStringLiteral("a.txt"), "alpha");
    // A trailing slash is dropped only for the path. So "plain/" is made as a file named plain
    // while the packer still gets "plain/".
    QString name = QString::fromUtf8(GetParam().entryName);
    if (name.endsWith(u'/'))
        name.chop(1);
    const QString path = pathOf(name);
    if (GetParam().make)
        GetParam().make(path);

    const std::optional<ZipPacker::Failure> failure
        = writeArchive({QStringLiteral("a.txt"), QString::fromUtf8(GetParam().entryName)});

    ASSERT_TRUE(failure);
    // a.txt comes first and is readable, so the failure must name the bad entry's full path.
    EXPECT_EQ(failure->unreadablePath, path);
    EXPECT_FALSE(QFile::exists(archivePath()));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ZipPackerUnreadable,
    ::testing::Values(UnreadableCase{"fifo", "pipe.txt", [](const QString& path) { SpecialFiles::makeFifo(path); }},
                      UnreadableCase{"missing", "gone.txt", nullptr},
                      UnreadableCase{"link", "link.txt",
                                     [](const QString& path) {
                                         // A relative link to a readable file is still refused
                                         // because it is a link.
                                         ASSERT_EQ(::symlink("a.txt", path.toUtf8().constData()), 0);
                                     }},
                      UnreadableCase{"fileNamedAsAFolder", "plain/",
                                     [](const QString& path) {
                                         // Creates an empty regular file, closed when the lambda
                                         // returns.
                                         QFile file(path);
                                         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                     }}),
    [](const auto& info) { return std::string(info.param.title); });

// An archive that cannot be written names no entry, and nothing of it stays.
TEST_F(ZipPackerTest, AFullDiskLeavesNoArchiveAndNamesNoEntry)
{
    // A full file system is mounted on this folder; the test is skipped when mounting fails.
    const QString mountPoint = out_.filePath(QStringLiteral("Full"));
    QDir().mkpath(mountPoint);
    const FullFileSystem disk(mountPoint);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    write(QStringLiteral("noise.bin"), noiseOfSize(256 * 1024));
    // The disk is filled before writing, so creating or writing the archive runs out of space.
    disk.fill();
    const QString archive = disk.path() + QStringLiteral("/out.zip");

    const std::optional<ZipPacker::Failure> failure
        = writeArchive(archive, folder_.path(), {QStringLiteral("noise.bin")});

    ASSERT_TRUE(failure);
    // A null path means no entry was at fault.
    EXPECT_TRUE(failure->unreadablePath.isNull()) << failure->unreadablePath.toStdString();
    // Only the filler remains, and Hidden is included so a leftover hidden temporary file would
    // also show.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

} // namespace
