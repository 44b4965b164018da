/*
 * Checks Keychain, a string store that keeps values by key in a JSON file at a given path. The
 * tests cover adding, replacing and deleting values, changing several in one setValues call, and
 * instances over the same file seeing each other's writes. They also check the file's 0600 mode
 * and that a write fails, leaving the file as it was, when the folder is blocked, the disk is
 * full, or a non-root child cannot read the file. The shared default keychain is checked to be one
 * instance stored under Container::keychainPath.
 */
#include "platform/foundation/Container.h"
#include "platform/foundation/Keychain.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ns::Keychain;

class KeychainTest : public ::testing::Test {
protected:
    // The "Keychain" folder does not exist yet, so the first write must create it.
    QString path() const { return folder.path() + QStringLiteral("/Keychain/items.json"); }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/keychainXXXXXX")};
};

TEST_F(KeychainTest, AddsReplacesAndDeletesItems)
{
    Keychain keychain(path());
    const QString key = QStringLiteral("KEY_REVIEW_TIME_COUNT");
    // A missing key reads as a null string.
    EXPECT_TRUE(keychain.valueForKey(key).isNull());
    EXPECT_TRUE(keychain.setValue(QStringLiteral("5"), key));
    EXPECT_EQ(keychain.valueForKey(key), QStringLiteral("5"));
    EXPECT_TRUE(keychain.setValue(QStringLiteral("6"), key));
    EXPECT_EQ(keychain.valueForKey(key), QStringLiteral("6"));
    EXPECT_TRUE(keychain.removeValueForKey(key));
    EXPECT_TRUE(keychain.valueForKey(key).isNull());
    // Removing a key that is already gone answers false.
    EXPECT_FALSE(keychain.removeValueForKey(key));
}

TEST_F(KeychainTest, ANilValueDeletesAndAnEmptyOneIsKept)
{
    Keychain keychain(path());
    ASSERT_TRUE(keychain.setValue(QStringLiteral(""), QStringLiteral("empty")));
    ASSERT_TRUE(keychain.setValue(QStringLiteral("x"), QStringLiteral("gone")));
    // A null value deletes the key, while an empty string is stored and read back as empty, not
    // null.
    EXPECT_TRUE(keychain.setValue(QString(), QStringLiteral("gone")));
    EXPECT_TRUE(keychain.valueForKey(QStringLiteral("gone")).isNull());
    EXPECT_FALSE(keychain.valueForKey(QStringLiteral("empty")).isNull());
    EXPECT_TRUE(keychain.valueForKey(QStringLiteral("empty")).isEmpty());
}

TEST_F(KeychainTest, SeveralItemsChangeInOneWrite)
{
    Keychain keychain(path());
    ASSERT_TRUE(keychain.setValue(QStringLiteral("old"), QStringLiteral("replaced")));
    ASSERT_TRUE(keychain.setValue(QStringLiteral("x"), QStringLiteral("deleted")));
    ASSERT_TRUE(keychain.setValue(QStringLiteral("kept"), QStringLiteral("untouched")));
    // Each pair is value first, then key. Deleting a key that was never there does not make the
    // batch fail.
    EXPECT_TRUE(keychain.setValues({{QStringLiteral("new"), QStringLiteral("replaced")},
                                    {QString(), QStringLiteral("deleted")},
                                    {QString(), QStringLiteral("never there")},
                                    {QStringLiteral(""), QStringLiteral("added empty")}}));
    // A fresh instance reads the file, so these checks show what one write left on disk.
    const Keychain reread(path());
    EXPECT_EQ(reread.valueForKey(QStringLiteral("replaced")), QStringLiteral("new"));
    EXPECT_TRUE(reread.valueForKey(QStringLiteral("deleted")).isNull());
    EXPECT_TRUE(reread.valueForKey(QStringLiteral("never there")).isNull());
    EXPECT_FALSE(reread.valueForKey(QStringLiteral("added empty")).isNull());
    EXPECT_EQ(reread.valueForKey(QStringLiteral("untouched")), QStringLiteral("kept"));
}

TEST_F(KeychainTest, EveryInstanceOverTheFileSeesTheSameItems)
{
    // A value one instance writes is read by the other without reopening, including non-ASCII
    // text.
    Keychain first(path());
    Keychain second(path());
    ASSERT_TRUE(first.setValue(QStringLiteral("1.2 \u00e9"), QStringLiteral("MinimumVersion")));
    EXPECT_EQ(second.valueForKey(QStringLiteral("MinimumVersion")), QStringLiteral("1.2 \u00e9"));
    ASSERT_TRUE(second.setValue(QStringLiteral("5"), QStringLiteral("KEY_REVIEW_EACH_TIME")));
    EXPECT_EQ(first.valueForKey(QStringLiteral("KEY_REVIEW_EACH_TIME")), QStringLiteral("5"));
    EXPECT_EQ(Keychain(path()).valueForKey(QStringLiteral("MinimumVersion")), QStringLiteral("1.2 \u00e9"));
}

TEST_F(KeychainTest, TheFileIsReadableByItsOwnerOnly)
{
    Keychain keychain(path());
    ASSERT_TRUE(keychain.setValue(QStringLiteral("secret"), QStringLiteral("token")));
    // The second write checks that a rewrite keeps the 0600 mode.
    ASSERT_TRUE(keychain.setValue(QStringLiteral("other"), QStringLiteral("token")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
}

TEST_F(KeychainTest, AFailedWriteAnswersNo)
{
    QFile blocker(folder.path() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder part of the path is a regular file, so the write fails. No value is kept in
    // memory either.
    Keychain keychain(blocker.fileName() + QStringLiteral("/items.json"));
    EXPECT_FALSE(keychain.setValue(QStringLiteral("v"), QStringLiteral("k")));
    EXPECT_TRUE(keychain.valueForKey(QStringLiteral("k")).isNull());
}

// An unreadable or missing file gives an empty array.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(KeychainOnAFullDisk, ReportsTheFailureAndKeepsTheItems)
{
    QTemporaryDir mountPoint{ns::Container::temporaryPath() + QStringLiteral("/fullXXXXXX")};
    // The full-disk file system comes from the test support code, and the test is skipped when it
    // cannot be mounted.
    const FullFileSystem disk(mountPoint.path());
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNotMounted().toStdString();
    Keychain keychain(disk.path() + QStringLiteral("/items.json"));
    ASSERT_TRUE(keychain.setValue(QStringLiteral("kept"), QStringLiteral("first")));
    const QByteArray before = contentsOf(disk.path() + QStringLiteral("/items.json"));
    disk.fill();
    // The 300-character value needs more room than the filled disk has. The write fails, the
    // file's bytes stay as before, and the old item is still read.
    EXPECT_FALSE(keychain.setValue(QString(300, QLatin1Char('v')), QStringLiteral("second")));
    EXPECT_EQ(contentsOf(disk.path() + QStringLiteral("/items.json")), before);
    EXPECT_EQ(keychain.valueForKey(QStringLiteral("first")), QStringLiteral("kept"));
}

// Runs `work` in a child process that is not root, where permission bits count; its
// answer comes back as the exit status.
bool answerWithoutRoot(const std::function<bool()>& work)
{
    // _exit skips the exit handlers and stream flushing the child copied from the parent. A child
    // that dies or exits nonzero answers false.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is switched before the user, because after setuid gives up root the process
        // may no longer change its group.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that was killed by a signal has no exit status and counts as a no.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(KeychainUnreadable, ASetValueOverAFileItCannotReadFailsAndWritesNothing)
{
    QTemporaryDir place;
    // The folder is open to everyone so the child, under another id, could replace files in it,
    // while items.json itself stays 0600 and owned by the test's user.
    ASSERT_EQ(::chmod(QFile::encodeName(place.path()).constData(), 0777), 0) << "the child may replace files here";
    const QString path = place.filePath(QStringLiteral("items.json"));
    {
        Keychain keychain(path);
        ASSERT_TRUE(keychain.setValue(QStringLiteral("secret"), QStringLiteral("other item")));
    }
    const QByteArray before = contentsOf(path);
    // A control that the child really drops root and can still answer yes, so the two noes below
    // mean something.
    ASSERT_TRUE(answerWithoutRoot([] { return ::access("/", R_OK) == 0; })) << "the child cannot drop root here";
    // Both a single set and a batch must fail when the existing file cannot be read.
    EXPECT_FALSE(answerWithoutRoot([&path] { return Keychain(path).setValue(QStringLiteral("v"), QStringLiteral("new")); }));
    EXPECT_FALSE(answerWithoutRoot([&path] {
        return Keychain(path).setValues({{QStringLiteral("v"), QStringLiteral("new")}, {QString(), QStringLiteral("other item")}});
    }));
    // Neither failed call changed the file.
    EXPECT_EQ(contentsOf(path), before);
    EXPECT_EQ(Keychain(path).valueForKey(QStringLiteral("other item")), QStringLiteral("secret"));
}

TEST(DefaultKeychain, LivesInTheKeychainFolder)
{
    Keychain& shared = Keychain::defaultKeychain();
    // Every call returns the same instance.
    EXPECT_EQ(&shared, &Keychain::defaultKeychain());
    ASSERT_TRUE(shared.setValue(QStringLiteral("v"), QStringLiteral("DefaultKeychainTest")));
    EXPECT_EQ(Keychain(ns::Container::keychainPath() + QStringLiteral("/items.json"))
                  .valueForKey(QStringLiteral("DefaultKeychainTest")),
              QStringLiteral("v"));
    // The default keychain is stored in the real keychain folder, not a temporary one, so the test
    // removes its key again.
    EXPECT_TRUE(shared.removeValueForKey(QStringLiteral("DefaultKeychainTest")));
}

} // namespace
