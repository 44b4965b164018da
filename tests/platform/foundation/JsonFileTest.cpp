#include "platform/foundation/Container.h"
#include "platform/foundation/JsonFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class JsonFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    QTemporaryDir folder{ns::Container::temporaryPath() + QStringLiteral("/jsonXXXXXX")};
};

mode_t modeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

TEST_F(JsonFileTest, WritesAndReadsBackMakingTheFolder)
{
    const ns::JsonFile file(pathOf(QStringLiteral("deep/er/values.json")));
    EXPECT_TRUE(file.read().isEmpty());
    ASSERT_TRUE(file.write(QJsonObject{{QStringLiteral("k"), QStringLiteral("v")}}));
    EXPECT_EQ(file.read().value(QStringLiteral("k")).toString(), QStringLiteral("v"));
}

TEST_F(JsonFileTest, SetsAsideAFileThatDoesNotParse)
{
    const QString path = pathOf(QStringLiteral("broken.json"));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"half\": ");
    broken.close();

    const ns::JsonFile file(path);
    EXPECT_TRUE(file.read().isEmpty());
    QFile aside(path + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{ \"half\": "));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(JsonFileTest, OwnerOnlyFilesAndFoldersAreClosedToOthers)
{
    const QString path = pathOf(QStringLiteral("private/items.json"));
    const ns::JsonFile file(path, ns::JsonFile::Access::OwnerOnly);
    ASSERT_TRUE(file.write(QJsonObject{{QStringLiteral("a"), 1}}));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()), mode_t(0700));
    ASSERT_TRUE(file.write(QJsonObject{{QStringLiteral("a"), 2}}));
    EXPECT_EQ(modeOf(path), mode_t(0600));
}

TEST_F(JsonFileTest, AFileWhereTheFolderShouldBeFailsAndChangesNothing)
{
    QFile blocker(pathOf(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    const ns::JsonFile file(pathOf(QStringLiteral("blocker/values.json")));
    EXPECT_FALSE(file.write(QJsonObject{{QStringLiteral("a"), 1}}));
    EXPECT_TRUE(file.read().isEmpty());
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), QByteArray("keep"));
}

} // namespace
