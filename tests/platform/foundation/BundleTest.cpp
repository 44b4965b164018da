#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/Log.h"

#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

namespace {

TEST(Bundle, LooksUpKeysAndAnswersMissingKeysWithThemselves)
{
    EXPECT_EQ(ns::Bundle::localizedString(QStringLiteral("Please wait")), QStringLiteral("Please wait"));
    EXPECT_EQ(ns::Bundle::localizedString(QStringLiteral("No such key here")), QStringLiteral("No such key here"));
    EXPECT_TRUE(ns::Bundle::localizedString(QString()).isNull());
    EXPECT_FALSE(ns::Bundle::localizedString(QStringLiteral("")).isNull());
}

TEST(Bundle, ACodeKeyIsLookedUpInTheSameTable)
{
    // A key that maps to another text shows that the table, not the key, answered.
    EXPECT_EQ(ns::localized("OKForCancel"), QStringLiteral("OK"));
    EXPECT_EQ(ns::localized("No such key here"), QStringLiteral("No such key here"));
}

TEST(Bundle, ParsesStringsTablesWithCommentsAndEscapes)
{
    const auto table = ns::Bundle::parseStringsTable(QStringLiteral(
        "/* a comment\n spanning lines */\n"
        "\"plain\" = \"Plain\";\n"
        "// a line comment\n"
        "\"quoted\"=\"say \\\"hi\\\"\\nnow\";\n"
        "broken line without quotes\n"
        "\"empty\" = \"\";\n"
        "\"unterminated\" = \"x\n"));
    EXPECT_EQ(table.value(QStringLiteral("plain")), QStringLiteral("Plain"));
    EXPECT_EQ(table.value(QStringLiteral("quoted")), QStringLiteral("say \"hi\"\nnow"));
    EXPECT_TRUE(table.contains(QStringLiteral("empty")));
    EXPECT_FALSE(table.contains(QStringLiteral("unterminated")));
}

TEST(Bundle, FindsCompiledInResources)
{
    EXPECT_EQ(ns::Bundle::resourcePath(QStringLiteral("Example.txt")), QStringLiteral(":/Example.txt"));
    EXPECT_FALSE(ns::Bundle::resourceData(QStringLiteral("Example.txt")).isEmpty());
    EXPECT_TRUE(ns::Bundle::resourcePath(QStringLiteral("missing.txt")).isEmpty());
}

TEST(Log, FormatsTheDiagnosticLine)
{
    EXPECT_EQ(ns::Log::formatLine(QStringLiteral("2026-01-02 03:04:05.006"), "/a/b/FileManage.cpp", 42,
                                  QStringLiteral("hello")),
              QStringLiteral("2026-01-02 03:04:05.006 <FileManage.cpp:(42)>: hello"));
}

TEST(Log, WritesControlCharactersOfANameEscapedOnOneLine)
{
    const QString line = ns::Log::formatLine(QStringLiteral("d"), "F.cpp", 1,
                                             QStringLiteral("name \x1B[2J\x01\x7F\nx\u009B caf\u00E9"));
    EXPECT_EQ(line, QStringLiteral("d <F.cpp:(1)>: name \\x1b[2J\\x01\\x7f\\x0ax\\x9b caf\u00E9"));
}

TEST(Container, ResolvesTheHomeFromArgumentsEnvironmentAndDefault)
{
    const QByteArray saved = qgetenv("QUILMET_HOME");
    EXPECT_EQ(ns::Container::resolveHome({QStringLiteral("quilmet"), QStringLiteral("--home"), QStringLiteral("/x/y")}),
              QStringLiteral("/x/y"));
    qputenv("QUILMET_HOME", "/from/env");
    EXPECT_EQ(ns::Container::resolveHome({}), QStringLiteral("/from/env"));
    qunsetenv("QUILMET_HOME");
    qputenv("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(ns::Container::resolveHome({}), QStringLiteral("/xdg/quilmet"));
    qunsetenv("XDG_DATA_HOME");
    qputenv("QUILMET_HOME", saved);
}

TEST(Container, CreatesTheStandardFoldersInsideTheHome)
{
    const QString home = ns::Container::home();
    for (const QString& folder : {ns::Container::documentsPath(), ns::Container::cachesPath(),
                                  ns::Container::preferencesPath(), ns::Container::keychainPath(),
                                  ns::Container::outboxPath(), ns::Container::temporaryPath()}) {
        EXPECT_TRUE(folder.startsWith(home + QLatin1Char('/'))) << folder.toStdString();
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    }
    EXPECT_EQ(ns::Container::documentsPath(), home + QStringLiteral("/Documents"));
    EXPECT_EQ(ns::Container::cachesPath(), home + QStringLiteral("/Library/Caches"));
}

TEST(Container, WithoutHomeInTheEnvironmentTheUserDatabaseNamesTheUsersFolder)
{
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedQuilmetHome = qgetenv("QUILMET_HOME");
    qunsetenv("HOME");
    qunsetenv("QUILMET_HOME");
    qunsetenv("XDG_DATA_HOME");
    const QString resolved = ns::Container::resolveHome({});
    qputenv("HOME", savedHome);
    qputenv("QUILMET_HOME", savedQuilmetHome);
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(resolved, QDir(QFile::decodeName(entry->pw_dir)).absoluteFilePath(QStringLiteral(".local/share/quilmet")));
}

// Each case sets a home, then the test's own home is set back.
class ContainerHomeTest : public ::testing::Test {
protected:
    void TearDown() override { ASSERT_TRUE(ns::Container::setHome(testHome)); }

    const QString testHome = ns::Container::home();
    QTemporaryDir place{testHome + QStringLiteral("/tmp/homesXXXXXX")};
};


TEST_F(ContainerHomeTest, AHomeItCreatesIsTheUsersAlone)
{
    const QString home = place.filePath(QStringLiteral("new/home"));
    ASSERT_TRUE(ns::Container::setHome(home));
    for (const QString& folder : {place.filePath(QStringLiteral("new")), home, ns::Container::libraryPath(),
                                  ns::Container::documentsPath(), ns::Container::cachesPath(),
                                  ns::Container::preferencesPath(), ns::Container::keychainPath(),
                                  ns::Container::outboxPath(), ns::Container::temporaryPath()})
        EXPECT_EQ(permissionsOf(folder), mode_t(0700)) << folder.toStdString();
}

TEST_F(ContainerHomeTest, AHomeThatCannotBeMadeSaysWhy)
{
    QFile file(place.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& home : {file.fileName(), file.fileName() + QStringLiteral("/below"),
                                QStringLiteral("/proc/quilmet-home")}) {
        QString error;
        EXPECT_FALSE(ns::Container::setHome(home, &error)) << home.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
