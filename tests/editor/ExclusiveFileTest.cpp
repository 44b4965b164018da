/*
 * Checks ExclusiveFile::create, which writes given bytes to a new file only when nothing is at the
 * path, and leaves no other entry behind. The parameterized test crosses three starting states
 * (nothing, an existing file, a missing folder) with whether nameless files are refused for
 * testing, which sends create through a hidden temporary instead. Further tests check that a name
 * that is not UTF-8 is made at its exact bytes, and, when run as root with mkfs.vfat available,
 * the same rules on a mounted vfat image.
 */
#include "editor/ExclusiveFile.h"

#include "platform/foundation/PathString.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <tuple>

#include <unistd.h>

namespace {

// What stands at the path before create is called.
enum class Before { Nothing, AFile, NoFolder };

struct ExclusiveCase {
    const char* label;
    Before before;
    // The value create is expected to return.
    bool made;
    // Empty when no file is expected at the path.
    QByteArray after;  // at the path
};

// Lets gtest print a case by its label instead of its raw bytes.
void PrintTo(const ExclusiveCase& exclusive, std::ostream* out)
{
    *out << exclusive.label;
}

class Exclusive : public ::testing::TestWithParam<std::tuple<ExclusiveCase, bool>> {
protected:
    // The second parameter switches the refusal of nameless files; TearDown switches it back off
    // so later tests start from the default.
    void SetUp() override { ExclusiveFile::setNamelessFilesRefusedForTesting(std::get<1>(GetParam())); }
    void TearDown() override { ExclusiveFile::setNamelessFilesRefusedForTesting(false); }
};

// Both roads: a nameless file, and a hidden temporary where the file system has none.
TEST_P(Exclusive, MakesANewFileWholeAndNeverReplacesOne)
{
    const ExclusiveCase& exclusive = std::get<0>(GetParam());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString path = folder.filePath(QStringLiteral("side.temp"));
    if (exclusive.before == Before::AFile) {
        QFile theirs(path);
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("theirs");
    } else if (exclusive.before == Before::NoFolder) {
        // The missing subfolder is never created, so create has nowhere to put the file.
        path = folder.filePath(QStringLiteral("missing/side.temp"));
    }
    EXPECT_EQ(ExclusiveFile::create(path, QByteArray("ours")), exclusive.made);
    QFile written(path);
    // A path that cannot be opened reads as empty, which is what the NoFolder case expects.
    EXPECT_EQ(written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray(), exclusive.after);
    // Hidden files are counted too: one file (ours or theirs) is expected, or none when the folder
    // was missing, since the listing covers only the top folder's files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), exclusive.before == Before::NoFolder ? 0 : 1)
        << "nothing else, no hidden temporary either, is left in the folder";
}

INSTANTIATE_TEST_SUITE_P(Before, Exclusive,
                         ::testing::Combine(::testing::Values(ExclusiveCase{"Nothing", Before::Nothing, true, QByteArray("ours")},
                                                              ExclusiveCase{"AFile", Before::AFile, false, QByteArray("theirs")},
                                                              ExclusiveCase{"NoFolder", Before::NoFolder, false, QByteArray()}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             // Names such as AFileThroughATemporary or NothingNameless.
                             return std::string(std::get<0>(info.param).label)
                                 + (std::get<1>(info.param) ? "ThroughATemporary" : "Nameless");
                         });

// A name that is not UTF-8 is made at its own bytes, never at the look-alike whose
// shown form replaced them.
TEST(ExclusiveName, MakesTheFileAtTheNamesOwnBytes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder's path in local 8-bit form, so raw bytes can be appended to it.
    const QByteArray base = QFile::encodeName(folder.path()) + '/';
    // The raw 0xFF byte is not valid UTF-8; PathString turns the byte path into the QString that
    // create receives.
    const QString path = ns::PathString::fromFileSystemPath(base + "bad\xff.temp");
    ASSERT_TRUE(ExclusiveFile::create(path, QByteArray("ours")));
    // access checks for the name at its raw bytes; the check below makes sure no file was made
    // under the replacement-character form.
    EXPECT_EQ(::access((base + "bad\xff.temp").constData(), F_OK), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("bad\uFFFD.temp"))));
}

// A real file system without nameless files or hard links; only where the test may
// mount a disk image.
TEST(ExclusiveOnVfat, MakesTheFileWholeAndNeverReplacesOne)
{
    // Mounting needs root and mkfs.vfat; without them the test is skipped, not failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a vfat image needs root";
    if (QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat")).isEmpty())
        GTEST_SKIP() << "mkfs.vfat is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString image = folder.filePath(QStringLiteral("disk.img"));
    const QString mountPoint = folder.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A 4 MiB file that mkfs.vfat then formats as the disk image.
        ASSERT_TRUE(file.resize(4 * 1024 * 1024));
    }
    ASSERT_EQ(ChildProcess::run(QStringLiteral("mkfs.vfat"), {image}).exitCode, 0);
    const QStringList mountArguments{QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint};
    // A failed loop mount skips the test.
    if (ChildProcess::run(QStringLiteral("mount"), mountArguments).exitCode != 0)
        GTEST_SKIP() << "the vfat image cannot be mounted here";
    const QString path = mountPoint + QStringLiteral("/side.temp");
    EXPECT_TRUE(ExclusiveFile::create(path, QByteArray("ours")));
    // A second create on an existing path returns false and must leave the first contents.
    EXPECT_FALSE(ExclusiveFile::create(path, QByteArray("again")));
    QFile written(path);
    EXPECT_EQ(written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray(), QByteArray("ours"));
    written.close();
    // Only the file itself may remain, with no hidden temporary beside it.
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("side.temp")});
    // Only non-returning EXPECTs follow the mount, so the image is unmounted whenever the mount
    // succeeded; the exit code is not checked.
    ChildProcess::run(QStringLiteral("umount"), {mountPoint});
}

} // namespace
