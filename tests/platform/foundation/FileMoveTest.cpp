/*
 * Tests FileMove::moveItem and FileMove::replaceFile, which rename an entry within one file
 * system. Each reports whether it moved, whether the target name was taken, and an error text.
 * FileMoveRefusals and FileMoveEntries are parameterized forms of FileMoveTest, whose folder lies
 * inside the app's temporary path. Each case builds its fixture and then checks that a refused
 * move left every entry as it was. FileMoveEntries builds its fixture with POSIX calls on raw
 * bytes and compares a sorted, byte-level snapshot. That lets links, names that are not UTF-8 and
 * trailing slashes be checked exactly.
 */
#include "platform/foundation/Container.h"
#include "platform/foundation/FileMove.h"
#include "platform/foundation/PathString.h"
#include "support/FullFileSystem.h"
#include "support/SpecialFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ns::FileMove;

class FileMoveTest : public ::testing::Test {
protected:
    QString pathOf(const QString& relative) const { return QDir(folder.path()).filePath(relative); }
    void write(const QString& relative, const QByteArray& bytes) const
    {
        QFile file(pathOf(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray contentsOf(const QString& relative) const
    {
        QFile file(pathOf(relative));
        // A missing file reads as <missing>, so a comparison fails visibly instead of matching an
        // empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The folder is made inside the app's temporary folder rather than the system's.
    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/moveXXXXXX")};
};

struct RefusedMove {
    const char* from;
    const char* to;
    const char* reason;  // a part of the error text
};

// Adds a parameter to the fixture, one RefusedMove per case.
class FileMoveRefusals : public FileMoveTest, public ::testing::WithParamInterface<RefusedMove> {};

// The fixture: a.txt, b.txt and the folders A (with A/B/inner.txt) and Empty.
TEST_P(FileMoveRefusals, LeaveBothSidesAsTheyWere)
{
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("A/B"))));
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("Empty"))));
    write(QStringLiteral("a.txt"), "a");
    write(QStringLiteral("b.txt"), "b");
    write(QStringLiteral("A/B/inner.txt"), "inner");
    const RefusedMove& c = GetParam();
    const FileMove::Result result =
        FileMove::moveItem(pathOf(QString::fromLatin1(c.from)), pathOf(QString::fromLatin1(c.to)));
    // Every refusal must report not moved and an error holding the reason, and must leave all
    // three files and the Empty folder unchanged.
    EXPECT_FALSE(result.moved);
    EXPECT_TRUE(result.error.contains(QString::fromLatin1(c.reason))) << result.error.toStdString();
    EXPECT_EQ(contentsOf(QStringLiteral("a.txt")), "a");
    EXPECT_EQ(contentsOf(QStringLiteral("b.txt")), "b");
    EXPECT_EQ(contentsOf(QStringLiteral("A/B/inner.txt")), "inner");
    EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("Empty"))).isDir());
}

// An existing target is refused whatever the kinds of the two entries, even a.txt onto itself. A
// folder cannot go into itself or into any folder below it. A missing source gives the system's
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileMoveRefusals,
    ::testing::Values(RefusedMove{"a.txt", "b.txt", "already there"},
                      RefusedMove{"a.txt", "Empty", "already there"},
                      RefusedMove{"Empty", "a.txt", "already there"},
                      RefusedMove{"a.txt", "a.txt", "already there"},
                      RefusedMove{"A", "A/A", "into itself"},
                      RefusedMove{"A", "A/B/A", "into itself"},
                      RefusedMove{"gone.txt", "Empty/gone.txt", "No such file"}));

// A is a prefix of AB as text but not as a path, so the into-itself check must compare whole
// components.
TEST_F(FileMoveTest, AFolderMovesBesideANamesakeThatOnlySharesItsPrefix)
{
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("A"))));
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("AB"))));
    write(QStringLiteral("A/inner.txt"), "inner");
    EXPECT_TRUE(FileMove::moveItem(pathOf(QStringLiteral("A")), pathOf(QStringLiteral("AB/A"))).moved);
    EXPECT_EQ(contentsOf(QStringLiteral("AB/A/inner.txt")), "inner");
}

TEST_F(FileMoveTest, ASideFileReplacesAFileButNeverAFolder)
{
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("Folder/inner"))));
    write(QStringLiteral("side"), "new");
    write(QStringLiteral("stale"), "old");
    // replaceFile refuses a folder on either side: it will not move a file onto a folder or a
    // folder onto a file.
    EXPECT_FALSE(FileMove::replaceFile(pathOf(QStringLiteral("side")), pathOf(QStringLiteral("Folder"))).moved);
    EXPECT_FALSE(FileMove::replaceFile(pathOf(QStringLiteral("Folder")), pathOf(QStringLiteral("stale"))).moved);
    EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("Folder/inner"))).isDir());
    // From file to file it replaces the target's contents and the side file is gone, as a rename
    // does.
    EXPECT_TRUE(FileMove::replaceFile(pathOf(QStringLiteral("side")), pathOf(QStringLiteral("stale"))).moved);
    EXPECT_EQ(contentsOf(QStringLiteral("stale")), "new");
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("side"))));
}

TEST_F(FileMoveTest, NothingMovesAcrossFileSystems)
{
    // The mount point lies inside the test folder, so the target is on a different file system
    // from the source.
    const QTemporaryDir mountPoint(pathOf(QStringLiteral("otherXXXXXX")));
    const FullFileSystem other(mountPoint.path());
    if (!other.isMounted())
        GTEST_SKIP() << other.whyNotMounted().toStdString();
    write(QStringLiteral("a.txt"), "a");
    const QString target = other.path() + QStringLiteral("/a.txt");
    const FileMove::Result result = FileMove::moveItem(pathOf(QStringLiteral("a.txt")), target);
    EXPECT_FALSE(result.moved);
    // The move is refused with that text rather than done another way, and the source stays where
    // it was.
    EXPECT_TRUE(result.error.contains(QStringLiteral("different file systems"))) << result.error.toStdString();
    EXPECT_EQ(contentsOf(QStringLiteral("a.txt")), "a");
    EXPECT_FALSE(QFileInfo::exists(target));
}

struct EntryMoveCase {
    const char* from;
    const char* to;
    bool moved;
    bool taken;
    const char* after;  // the snapshot after the move
};

// The fixture, by raw bytes: a.txt holds "a", Folder, link -> a.txt, dangling -> missing
// and a file whose name is not UTF-8 ("raw" and the byte FF) that holds "r".
class FileMoveEntries : public FileMoveTest, public ::testing::WithParamInterface<EntryMoveCase> {
protected:
    void SetUp() override
    {
        makeFile("a.txt", "a");
        makeFile("raw\xFF", "r");
        // Made with mkdir, symlink and open directly on bytes, so the name ending in the byte FF
        // is created exactly as given.
        ASSERT_EQ(::mkdir(bytesOf("Folder").c_str(), 0700), 0);
        ASSERT_EQ(::symlink("a.txt", bytesOf("link").c_str()), 0);
        ASSERT_EQ(::symlink("missing", bytesOf("dangling").c_str()), 0);
    }
    void TearDown() override { SpecialFiles::emptyFolder(folder.path()); }
    std::string bytesOf(const std::string& name) const
    {
        // Joins the folder's raw bytes and the name with a slash; an empty name gives the folder
        // itself followed by a slash, which snapshot lists.
        return ns::PathString::fileSystemPath(folder.path()).toStdString() + '/' + name;
    }
    QString pathOfBytes(const std::string& name) const
    {
        // Turns the byte path into a QString through PathString, so a name that is not UTF-8 can
        // reach moveItem.
        return ns::PathString::fromFileSystemPath(QByteArray::fromStdString(bytesOf(name)));
    }
    void makeFile(const std::string& name, const std::string& contents) const
    {
        // O_EXCL makes the helper fail instead of overwriting an entry that already exists.
        const int fd = ::open(bytesOf(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, contents.data(), contents.size()), ssize_t(contents.size()));
        ::close(fd);
    }
    // Each entry as "name=file:contents", "name=folder" or "name=link:target", sorted.
    std::string snapshot() const
    {
        std::vector<std::string> entries;
        DIR* listing = ::opendir(bytesOf("").c_str());
        // If opendir failed, a null listing ends the loop at once and the snapshot is empty.
        while (const dirent* entry = listing ? ::readdir(listing) : nullptr) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                entries.push_back(name + '=' + describe(bytesOf(name)));
        }
        if (listing)
            ::closedir(listing);
        // Sorted by byte order, which puts Folder before the lower-case names, as in the untouched
        // string.
        std::sort(entries.begin(), entries.end());
        std::string joined;
        for (const std::string& entry : entries)
            joined += (joined.empty() ? "" : " ") + entry;
        return joined;
    }

private:
    static std::string describe(const std::string& path)
    {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        char buffer[256] = {};
        if (S_ISLNK(info.st_mode)) {
            // readlink does not add a terminating NUL, so the returned length sets the string's
            // size; a negative length gives an empty target.
            const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
            return "link:" + std::string(buffer, size_t(std::max<ssize_t>(0, length)));
        }
        if (S_ISDIR(info.st_mode))
            return "folder";
        const int fd = ::open(path.c_str(), O_RDONLY);
        // Reads at most 256 bytes, enough for the one-letter contents of this fixture's files.
        const ssize_t size = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        return "file:" + std::string(buffer, size_t(std::max<ssize_t>(0, size)));
    }
};

// The snapshot of the fixture untouched; every refused case must leave exactly this.
constexpr const char* untouched =
    "Folder=folder a.txt=file:a dangling=link:missing link=link:a.txt raw\xFF=file:r";

TEST_P(FileMoveEntries, MoveTheEntryItselfAndNeverOverAnother)
{
    const EntryMoveCase& c = GetParam();
    const FileMove::Result result = FileMove::moveItem(pathOfBytes(c.from), pathOfBytes(c.to));
    EXPECT_EQ(result.moved, c.moved) << result.error.toStdString();
    EXPECT_EQ(result.taken, c.taken) << result.error.toStdString();
    // An error text is present exactly when the move failed.
    EXPECT_EQ(result.error.isEmpty(), c.moved) << result.error.toStdString();
    EXPECT_EQ(snapshot(), c.after);
}

// taken is true whenever the target name exists in any form: file, folder, link or dangling link,
// even with a trailing slash. A missing source is not taken. A trailing slash on a link source
// still moves the link itself, not what it points to.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileMoveEntries,
    ::testing::Values(
        EntryMoveCase{"raw\xFF", "a.txt", false, true, untouched},
        EntryMoveCase{"a.txt", "Folder", false, true, untouched},
        EntryMoveCase{"a.txt", "link", false, true, untouched},
        EntryMoveCase{"a.txt", "dangling", false, true, untouched},
        EntryMoveCase{"a.txt", "raw\xFF", false, true, untouched},
        EntryMoveCase{"Folder", "dangling", false, true, untouched},
        EntryMoveCase{"link", "Folder/", false, true, untouched},
        EntryMoveCase{"missing", "new", false, false, untouched},
        EntryMoveCase{"raw\xFF", "new\xFE", true, false,
                      "Folder=folder a.txt=file:a dangling=link:missing link=link:a.txt new\xFE=file:r"},
        EntryMoveCase{"link", "moved", true, false,
                      "Folder=folder a.txt=file:a dangling=link:missing moved=link:a.txt raw\xFF=file:r"},
        EntryMoveCase{"dangling/", "moved", true, false,
                      "Folder=folder a.txt=file:a link=link:a.txt moved=link:missing raw\xFF=file:r"}));

} // namespace
