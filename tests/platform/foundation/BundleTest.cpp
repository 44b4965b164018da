/*
 * Tests the foundation helpers that find the app's text and files. Bundle looks strings up in a
 * localized table and finds compiled-in Qt resources. Log formats a single diagnostic line.
 * Container resolves, creates and checks the app's home folder. The home comes from an explicit
 * argument, then the home variable, then the XDG data folder, then the user's entry in the
 * password database. ContainerHomeTest saves the home in use before each case and sets it back
 * afterwards, because setHome changes the home that the static path accessors answer from.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

namespace {

TEST(Bundle, LooksUpKeysAndAnswersMissingKeysWithThemselves)
{
    // Whether or not a key is in the table, the answer here is the key's own text; a missing key
    // gets exactly that.
    EXPECT_EQ(ns::Bundle::localizedString(QStringLiteral("Please wait")), QStringLiteral("Please wait"));
    EXPECT_EQ(ns::Bundle::localizedString(QStringLiteral("No such key here")), QStringLiteral("No such key here"));
    // A null QString stays null, while an empty one comes back empty but not null, so callers can
    // still tell the two apart.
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
    // The table mixes block and line comments, escaped quotes and newlines, and a line with no
    // quotes that is skipped. It also has an empty value that still counts and a last value that
    // never closes, which is left out.
    const auto table = ns::Bundle::parseStringsTable(QStringLiteral(
        "/* a comment\n spanning lines */\n"
        "\"plain\" = \"Plain\";\n"
        "// a line comment\n"
        "\"quoted\"=\"say \\\"hi\\\"\\nnow\";\n"
        "broken line without quotes\n"
        "\"empty\" = \"\";\n"
        "\"unterminated\" = \"x\n"));
    EXPECT_EQ(table.value(QStringLiteral("plain")), QStringLiteral("Plain"));
    // A backslash before a quote gives a quote in the value, and a backslash before n gives a
    // newline.
    EXPECT_EQ(table.value(QStringLiteral("quoted")), QStringLiteral("say \"hi\"\nnow"));
    EXPECT_TRUE(table.contains(QStringLiteral("empty")));
    // The last value reaches the end of input with no closing quote or semicolon, so no entry is
    // made for it.
    EXPECT_FALSE(table.contains(QStringLiteral("unterminated")));
}

TEST(Bundle, FindsCompiledInResources)
{
    // An existing resource is answered with its Qt path under :/, and a missing one with an empty
    // string.
    EXPECT_EQ(ns::Bundle::resourcePath(QStringLiteral("Example.txt")), QStringLiteral(":/Example.txt"));
    EXPECT_FALSE(ns::Bundle::resourceData(QStringLiteral("Example.txt")).isEmpty());
    EXPECT_TRUE(ns::Bundle::resourcePath(QStringLiteral("missing.txt")).isEmpty());
}

TEST(Log, FormatsTheDiagnosticLine)
{
    // The line is the timestamp as given, then the file's base name and line number as <name:(n)>,
    // then the message. The folders of the path are dropped.
    EXPECT_EQ(ns::Log::formatLine(QStringLiteral("2026-01-02 03:04:05.006"), "/a/b/FileManage.cpp", 42,
                                  QStringLiteral("hello")),
              QStringLiteral("2026-01-02 03:04:05.006 <FileManage.cpp:(42)>: hello"));
}

TEST(Log, WritesControlCharactersOfANameEscapedOnOneLine)
{
    // Control characters, DEL, the newline and the C1 character each become a \x escape with two
    // lowercase hex digits, so the entry stays on one line. A printable non-ASCII letter is kept
    // as it is.
    const QString line = ns::Log::formatLine(QStringLiteral("d"), "F.cpp", 1,
                                             QStringLiteral("name \x1B[2J\x01\x7F\nx\u009B caf\u00E9"));
    EXPECT_EQ(line, QStringLiteral("d <F.cpp:(1)>: name \\x1b[2J\\x01\\x7f\\x0ax\\x9b caf\u00E9"));
}

TEST(Container, ResolvesTheHomeFromArgumentsEnvironmentAndDefault)
{
    // Saves the home variable so the real value can be put back at the end. The steps run in order
    // of precedence: the argument wins over the environment, which wins over the XDG folder.
    const QByteArray saved = qgetenv("QUILMET_HOME");
    EXPECT_EQ(ns::Container::resolveHome(QStringLiteral("/x/y")), QStringLiteral("/x/y"));
    qputenv("QUILMET_HOME", "/from/env");
    EXPECT_EQ(ns::Container::resolveHome({}), QStringLiteral("/from/env"));
    qunsetenv("QUILMET_HOME");
    // With no home variable, the XDG data folder is used with the app's folder name appended.
    qputenv("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(ns::Container::resolveHome({}), QStringLiteral("/xdg/quilmet"));
    qunsetenv("XDG_DATA_HOME");
    qputenv("QUILMET_HOME", saved);
}

TEST(Container, CreatesTheStandardFoldersInsideTheHome)
{
    const QString home = ns::Container::home();
    // Each standard folder must lie inside the home and exist on disk by the time the test checks
    // it.
    for (const QString& folder : {ns::Container::documentsPath(), ns::Container::cachesPath(),
                                  ns::Container::preferencesPath(), ns::Container::keychainPath(),
                                  ns::Container::outboxPath(), ns::Container::temporaryPath()}) {
        EXPECT_TRUE(folder.startsWith(home + QLatin1Char('/'))) << folder.toStdString();
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    }
    EXPECT_EQ(ns::Container::documentsPath(), home + QStringLiteral("/Documents"));
    // Caches sit under Library, not directly under the home.
    EXPECT_EQ(ns::Container::cachesPath(), home + QStringLiteral("/Library/Caches"));
}

TEST(Container, WithoutHomeInTheEnvironmentTheUserDatabaseNamesTheUsersFolder)
{
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedQuilmetHome = qgetenv("QUILMET_HOME");
    // With HOME and both other variables unset, the fallback can only come from the password
    // database.
    qunsetenv("HOME");
    qunsetenv("QUILMET_HOME");
    qunsetenv("XDG_DATA_HOME");
    const QString resolved = ns::Container::resolveHome({});
    // The environment is set back before any assertion, so a failing assertion cannot leave HOME
    // unset for later tests.
    qputenv("HOME", savedHome);
    qputenv("QUILMET_HOME", savedQuilmetHome);
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    // absoluteFilePath joins the user's folder from getpwuid with the default relative data path.
    EXPECT_EQ(resolved, QDir(QFile::decodeName(entry->pw_dir)).absoluteFilePath(QStringLiteral(".local/share/quilmet")));
}

// Each case sets a home, then the test's own home is set back.
class ContainerHomeTest : public ::testing::Test {
protected:
    // Sets back the home saved at construction; the assertion fails the case if that home can no
    // longer be set.
    void TearDown() override { ASSERT_TRUE(ns::Container::setHome(testHome)); }

    // Declared before place, because members are initialized in declaration order and place is
    // built from testHome.
    const QString testHome = ns::Container::home();
    // A temporary folder under the test home's tmp, in which each case makes its homes;
    // QTemporaryDir removes it with the fixture.
    QTemporaryDir place{testHome + QStringLiteral("/tmp/homesXXXXXX")};
};


TEST_F(ContainerHomeTest, AHomeItCreatesIsTheUsersAlone)
{
    const QString home = place.filePath(QStringLiteral("new/home"));
    ASSERT_TRUE(ns::Container::setHome(home));
    // Every folder the call creates, from the new parent down to each standard folder, must get
    // mode 0700: read, write and search for the owner only.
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
    // A path that is a file, a path below a file, and a path under /proc cannot become homes, and
    // each failure must fill in an error text.
    for (const QString& home : {file.fileName(), file.fileName() + QStringLiteral("/below"),
                                QStringLiteral("/proc/quilmet-home")}) {
        QString error;
        EXPECT_FALSE(ns::Container::setHome(home, &error)) << home.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

// What a folder given as the home may hold: only a home the app made, one it is making,
// or nothing, is taken; anything else is refused with its cause, untouched.
struct HomeCase {
    const char* what;
    void (*make)(const QString& folder);
    const char* told;  // empty: usable
};

void fileAt(const QString& path)
{
    // Makes the parent folders first, so a case can place a file deep inside folders that do not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT in a void helper only returns from the helper; the caller's
    // ASSERT_NO_FATAL_FAILURE is what stops the case.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Each case builds one folder and names the part of the error text it expects; a case with an
// empty text must be accepted.
const HomeCase homeCases[] = {
    {"nothing there", [](const QString&) {}, ""},
    {"an empty folder", [](const QString& folder) { QDir().mkpath(folder); }, ""},
    {"the empty Library of a home another start is making",
     [](const QString& folder) { QDir().mkpath(folder + QStringLiteral("/Library")); }, ""},
    {"the app's mark", [](const QString& folder) { fileAt(folder + QStringLiteral("/Library/quilmet-home")); }, ""},
    {"the preferences of a home made before the mark",
     [](const QString& folder) { fileAt(folder + QStringLiteral("/Library/Preferences/standard.json")); }, ""},
    {"files and no Library", [](const QString& folder) { fileAt(folder + QStringLiteral("/tmp/quilmet/mine.txt")); },
     "it has no Library folder"},
    {"a Library of the user's own", [](const QString& folder) { fileAt(folder + QStringLiteral("/Library/notes.txt")); },
     "holds no quilmet-home"},
    {"an empty Library beside the user's files", [](const QString& folder) {
         QDir().mkpath(folder + QStringLiteral("/Library"));
         fileAt(folder + QStringLiteral("/tmp/quilmet/mine.txt"));
     }, "holds no quilmet-home"},
    {"a linked Library", [](const QString& folder) {
         QDir().mkpath(folder);
         // The sibling folder looks like a real Library, with Preferences and the mark, so the
         // link itself is the only possible cause of the refusal.
         QDir().mkpath(folder + QStringLiteral("-elsewhere/Preferences"));
         fileAt(folder + QStringLiteral("-elsewhere/quilmet-home"));
         ASSERT_TRUE(QFile::link(folder + QStringLiteral("-elsewhere"), folder + QStringLiteral("/Library")));
     }, "its Library folder is a symbolic link"},
    {"a Library that is a file", [](const QString& folder) { fileAt(folder + QStringLiteral("/Library")); },
     "its Library is not a folder"},
};

TEST_F(ContainerHomeTest, OnlyAFolderTheAppMadeOrMakesOrAnEmptyOneIsTakenAsAHome)
{
    int number = 0;
    for (const HomeCase& each : homeCases) {
        SCOPED_TRACE(each.what);
        // Each case gets a fresh folder, home1, home2 and so on, so homes set up by earlier usable
        // cases do not affect later ones.
        const QString folder = place.filePath(QStringLiteral("home%1").arg(++number));
        ASSERT_NO_FATAL_FAILURE(each.make(folder));
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString error;
        const bool usable = ns::Container::isUsableAsHome(folder, &error);
        // An empty told means usable, and a non-empty one must appear in the error. Every string
        // contains the empty string, so for usable cases the second check holds whatever the error
        // says.
        EXPECT_EQ(usable, !*each.told) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(each.told))) << error.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
            << "the check touches nothing";
        if (usable) {
            // Each usable folder is then really set up as the home, which must write the mark
            // file.
            ASSERT_TRUE(ns::Container::setHome(folder, &error)) << error.toStdString();
            EXPECT_TRUE(QFileInfo(ns::Container::markPath()).isFile()) << "the mark, once and for all";
        }
    }
}

// The home is built by its bytes: a name that is not UTF-8 gets no look-alike beside it.
TEST_F(ContainerHomeTest, AHomeWhoseNameIsNotUtf8IsMadeByItsBytes)
{
    // Builds the name from raw bytes whose last byte is not valid UTF-8, then turns it into a
    // QString through PathString so the bytes can be recovered.
    const QByteArray latin = QFile::encodeName(place.path()) + "/h\xE9";
    const QString home = ns::Container::resolveHome(ns::PathString::fromFileSystemPath(latin));
    ASSERT_TRUE(ns::Container::isUsableAsHome(home));
    ASSERT_TRUE(ns::Container::setHome(home));
    struct stat info {};
    // stat on the raw bytes shows the mark and Documents were made under exactly the bytes given.
    EXPECT_EQ(::stat((latin + "/Library/quilmet-home").constData(), &info), 0);
    EXPECT_EQ(::stat((latin + "/Documents").constData(), &info), 0);
    EXPECT_NE(::stat((QFile::encodeName(place.path()) + "/h\xEF\xBF\xBD").constData(), &info), 0);
    // Turning the documents path back into bytes gives the original bytes, so the round trip
    // through QString lost nothing.
    EXPECT_EQ(ns::PathString::fileSystemPath(ns::Container::documentsPath()), latin + "/Documents");
    // The home must be removable through a handle on the temporary folder by its raw entry name.
    EXPECT_TRUE(ns::DirectoryHandle::open(place.path()).removeEntry("h\xE9"));
}

} // namespace
