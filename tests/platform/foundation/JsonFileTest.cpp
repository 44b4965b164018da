/*
 * Checks JsonFile, which reads and writes one JSON object at a path and creates any missing
 * folders on write. A missing file reads as an empty object. Content that does not parse, that
 * nests too deeply or is too large, and any entry that is not a regular file, is renamed aside
 * with an ".unreadable" suffix and then read as empty. A path that cannot be looked at reads as no
 * value at all. OwnerOnly access gives files mode 0600 and folders 0700. Each test works inside
 * its own temporary folder.
 */
#include "platform/foundation/Container.h"
#include "platform/foundation/JsonFile.h"

#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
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


TEST_F(JsonFileTest, WritesAndReadsBackMakingTheFolder)
{
    // Neither "deep" nor "er" exists yet. The first read of the missing file gives an empty
    // object, not a missing value, and the write must create both folders.
    const ns::JsonFile file(pathOf(QStringLiteral("deep/er/values.json")));
    EXPECT_EQ(file.read(), QJsonObject());
    ASSERT_TRUE(file.write(QJsonObject{{QStringLiteral("k"), QStringLiteral("v")}}));
    EXPECT_EQ(file.read()->value(QStringLiteral("k")).toString(), QStringLiteral("v"));
}

TEST_F(JsonFileTest, SetsAsideAFileThatDoesNotParse)
{
    const QString path = pathOf(QStringLiteral("broken.json"));
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"half\": ");
    broken.close();

    const ns::JsonFile file(path);
    // The broken text moves byte for byte to path plus ".unreadable", and nothing is left at the
    // original path.
    EXPECT_EQ(file.read(), QJsonObject());
    QFile aside(path + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{ \"half\": "));
    EXPECT_FALSE(QFile::exists(path));
}

// Nesting deeper than any file of the app's holds counts as damage: the file is set
// aside whole.
TEST_F(JsonFileTest, SetsAsideAFileNestedTooDeeply)
{
    const QString path = pathOf(QStringLiteral("deep.json"));
    // The object adds one level to the 100 arrays, making 101 levels, well past the 64 that
    // JsonReader accepts.
    const QByteArray deep = "{\"k\": " + QByteArray("[").repeated(100) + QByteArray("]").repeated(100) + "}";
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(deep);
    written.close();

    EXPECT_EQ(ns::JsonFile(path).read(), QJsonObject());
    QFile aside(path + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), deep);
}

TEST_F(JsonFileTest, OwnerOnlyFilesAndFoldersAreClosedToOthers)
{
    const QString path = pathOf(QStringLiteral("private/items.json"));
    const ns::JsonFile file(path, ns::JsonFile::Access::OwnerOnly);
    ASSERT_TRUE(file.write(QJsonObject{{QStringLiteral("a"), 1}}));
    EXPECT_EQ(permissionsOf(path), mode_t(0600));
    // The folder the write created is 0700 as well as the file.
    EXPECT_EQ(permissionsOf(QFileInfo(path).absolutePath()), mode_t(0700));
    // A second write must keep the 0600 mode on the rewritten file.
    ASSERT_TRUE(file.write(QJsonObject{{QStringLiteral("a"), 2}}));
    EXPECT_EQ(permissionsOf(path), mode_t(0600));
}

TEST_F(JsonFileTest, AFileWhereTheFolderShouldBeFailsAndChangesNothing)
{
    QFile blocker(pathOf(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    const ns::JsonFile file(pathOf(QStringLiteral("blocker/values.json")));
    EXPECT_FALSE(file.write(QJsonObject{{QStringLiteral("a"), 1}}));
    // Here read gives no value at all, which tells this case apart from a missing file read as an
    // empty object.
    EXPECT_FALSE(file.read().has_value()) << "a path that cannot be looked at is a failure, not an empty file";
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), QByteArray("keep"));
}

TEST_F(JsonFileTest, EveryDamagedCopyKeepsAFreeNameOfItsOwn)
{
    const QString path = pathOf(QStringLiteral("standard.json"));
    const ns::JsonFile file(path);
    for (const QByteArray& damaged : {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(damaged);
        broken.close();
        EXPECT_EQ(file.read(), QJsonObject());
    }
    // Only the first copy takes the plain suffix. Later copies get a counter before ".unreadable",
    // starting at 2.
    for (const auto& [name, contents] : {std::pair{"standard.json.unreadable", "first"},
                                         std::pair{"standard.json.2.unreadable", "second"},
                                         std::pair{"standard.json.3.unreadable", "third"}}) {
        QFile aside(pathOf(QString::fromLatin1(name)));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(aside.readAll(), QByteArray(contents));
    }
}

// What can stand where the state file should be, instead of a regular file.
struct StandInCase {
    const char* what;
    void (*make)(const QString& path, const QString& outside);
};

// An ASSERT failing here returns only from this helper, not from the test that called it.
void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

const StandInCase standIns[] = {
    {"a link to a file elsewhere", [](const QString& path, const QString& outside) {
         writeFile(outside, R"({"elsewhere": true})");
         ASSERT_TRUE(QFile::link(outside, path));
     }},
    {"a dangling link", [](const QString& path, const QString& outside) { ASSERT_TRUE(QFile::link(outside, path)); }},
    {"a folder", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkdir(path)); }},
    {"a FIFO", [](const QString& path, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
    {"a file too large to be state", [](const QString& path, const QString&) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(ns::JsonFile::sizeLimit + 1));
     }},
};

TEST_F(JsonFileTest, WhatIsNoRegularFileIsSetAsideWithoutBlockingAndReplacedByOne)
{
    for (const StandInCase& standIn : standIns) {
        SCOPED_TRACE(standIn.what);
        QTemporaryDir place{ns::Container::temporaryPath() + QStringLiteral("/standinXXXXXX")};
        QTemporaryDir elsewhere;
        const QString path = place.filePath(QStringLiteral("items.json"));
        const QString outside = elsewhere.filePath(QStringLiteral("target.json"));
        standIn.make(path, outside);
        // The entry's kind and size are taken before the read, to compare with what is set aside.
        const QFileInfo item(path);
        const bool wasLink = item.isSymLink();
        const bool wasFolder = item.isDir();
        const qint64 size = item.size();
        const bool targetExisted = QFileInfo::exists(outside);

        const ns::JsonFile file(path, ns::JsonFile::Access::OwnerOnly);
        // A FIFO with no writer would hold up a plain open for reading, so this read returning at
        // all is part of the check.
        EXPECT_EQ(file.read(), QJsonObject());
        const QFileInfo aside(path + QStringLiteral(".unreadable"));
        // The entry set aside keeps the same kind and size, so it was renamed rather than followed
        // or copied.
        EXPECT_EQ(aside.isSymLink(), wasLink);
        EXPECT_EQ(aside.isDir(), wasFolder);
        EXPECT_EQ(aside.size(), size);

        ASSERT_TRUE(file.write(QJsonObject{{QStringLiteral("secret"), QStringLiteral("s3")}}));
        const QFileInfo written(path);
        // The write puts a regular file at path, not a write through a link.
        EXPECT_TRUE(written.isFile() && !written.isSymLink());
        EXPECT_EQ(permissionsOf(path), mode_t(0600));
        EXPECT_EQ(file.read()->value(QStringLiteral("secret")).toString(), QStringLiteral("s3"));
        // A link's target neither appears nor changes when the file is read or written.
        EXPECT_EQ(QFileInfo::exists(outside), targetExisted) << "nothing appears at a link's target";
        if (targetExisted) {
            QFile target(outside);
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), QByteArray(R"({"elsewhere": true})"));
        }
    }
}

} // namespace
