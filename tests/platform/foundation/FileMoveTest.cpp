#include "platform/foundation/Container.h"
#include "platform/foundation/FileMove.h"
#include "support/FullFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/moveXXXXXX")};
};

struct RefusedMove {
    const char* from;
    const char* to;
    const char* reason;  // a part of the error text
};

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
    EXPECT_FALSE(result.moved);
    EXPECT_TRUE(result.error.contains(QString::fromLatin1(c.reason))) << result.error.toStdString();
    EXPECT_EQ(contentsOf(QStringLiteral("a.txt")), "a");
    EXPECT_EQ(contentsOf(QStringLiteral("b.txt")), "b");
    EXPECT_EQ(contentsOf(QStringLiteral("A/B/inner.txt")), "inner");
    EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("Empty"))).isDir());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMoveRefusals,
    ::testing::Values(RefusedMove{"a.txt", "b.txt", "already there"},
                      RefusedMove{"a.txt", "Empty", "already there"},
                      RefusedMove{"Empty", "a.txt", "already there"},
                      RefusedMove{"a.txt", "a.txt", "already there"},
                      RefusedMove{"A", "A/A", "into itself"},
                      RefusedMove{"A", "A/B/A", "into itself"},
                      RefusedMove{"gone.txt", "Empty/gone.txt", "No such file"}));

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
    EXPECT_FALSE(FileMove::replaceFile(pathOf(QStringLiteral("side")), pathOf(QStringLiteral("Folder"))).moved);
    EXPECT_FALSE(FileMove::replaceFile(pathOf(QStringLiteral("Folder")), pathOf(QStringLiteral("stale"))).moved);
    EXPECT_TRUE(QFileInfo(pathOf(QStringLiteral("Folder/inner"))).isDir());
    EXPECT_TRUE(FileMove::replaceFile(pathOf(QStringLiteral("side")), pathOf(QStringLiteral("stale"))).moved);
    EXPECT_EQ(contentsOf(QStringLiteral("stale")), "new");
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("side"))));
}

TEST_F(FileMoveTest, NothingMovesAcrossFileSystems)
{
    const QTemporaryDir mountPoint(pathOf(QStringLiteral("otherXXXXXX")));
    const FullFileSystem other(mountPoint.path());
    if (!other.isMounted())
        GTEST_SKIP() << other.whyNotMounted().toStdString();
    write(QStringLiteral("a.txt"), "a");
    const QString target = other.path() + QStringLiteral("/a.txt");
    const FileMove::Result result = FileMove::moveItem(pathOf(QStringLiteral("a.txt")), target);
    EXPECT_FALSE(result.moved);
    EXPECT_TRUE(result.error.contains(QStringLiteral("different file systems"))) << result.error.toStdString();
    EXPECT_EQ(contentsOf(QStringLiteral("a.txt")), "a");
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
