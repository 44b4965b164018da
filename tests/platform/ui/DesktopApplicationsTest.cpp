/*
 * Checks the lookup of desktop applications by content type and by address scheme, and the
 * launching of them. The tests run against entries this suite writes under the XDG data and config
 * folders named by the environment. Each installed entry runs a small shell script that records
 * its arguments in a file, so a test can read back exactly what a launch passed. The fixture
 * writes every entry and the user's default choice once for the whole suite, and the tests only
 * read them. Address schemes are also checked on their own, as the text before the first colon.
 */
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/SystemDesktop.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

using ui::DesktopApplication;
using ui::DesktopApplications;

QString xdg(const char* name)
{
    return qEnvironmentVariable(name);
}

// Creates any missing parent folders and then writes the text. Permissions are set only when some
// are given. ASSERT_TRUE inside a void helper returns from the helper only, not from the calling
// test.
void write(const QString& path, const QByteArray& text, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

QString recordPath(const QString& application)
{
    // The record sits next to the script in the data home, named after the application with .args
    // added.
    return QDir(xdg("XDG_DATA_HOME")).filePath(application + QStringLiteral(".args"));
}

// A program that writes down its arguments, each ended by a NUL, then moves the record
// into place so that a reader never sees half of it.
QString recordingProgram(const QString& application)
{
    const QString program = QDir(xdg("XDG_DATA_HOME")).filePath(application + QStringLiteral(".sh"));
    const QString record = recordPath(application);
    // The script prints each argument with printf, writes to a .part file and renames it; the
    // script is made executable for its owner only.
    write(program,
          "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record.toUtf8() + ".part' && mv '" + record.toUtf8() + ".part' '"
              + record.toUtf8() + "'\n",
          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// The entry, and its types in the folder's mimeinfo.cache as the desktop's database tool
// writes it: GIO finds applications by type there.
void install(const QString& folder, const QString& application, const QString& name, const QByteArray& mimeTypes,
             const QByteArray& fieldCode = "%f")
{
    // Appends to the cache, so entries from several installs into one folder pile up; the header
    // is written only when the file is new.
    QFile cache(QDir(folder).filePath(QStringLiteral("applications/mimeinfo.cache")));
    QDir().mkpath(QFileInfo(cache).absolutePath());
    const bool fresh = !cache.exists();
    ASSERT_TRUE(cache.open(QIODevice::Append));
    if (fresh)
        cache.write("[MIME Cache]\n");
    // Each non-empty type in the semicolon list gets its own line; the trailing ';' in every call
    // leaves an empty last piece, which is skipped.
    for (const QByteArray& type : mimeTypes.split(';')) {
        if (!type.isEmpty())
            cache.write(type + '=' + application.toUtf8() + ".desktop;\n");
    }
    cache.close();
    // The Exec line ends with the field code, %f for a file by default or %u for an address, and
    // the launcher replaces it with the argument.
    write(QDir(folder).filePath(QStringLiteral("applications/") + application + QStringLiteral(".desktop")),
          "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + recordingProgram(application).toUtf8()
              + " " + fieldCode + "\nMimeType=" + mimeTypes + "\n");
}

QStringList recordedArguments(const QString& application)
{
    QFile record(recordPath(application));
    // Waits up to 20 seconds, polling every 20 ms, because the launched program runs apart from
    // the test; the script's rename means that once the record exists it is complete.
    const QDeadlineTimer deadline(20000);
    while (!record.exists() && !deadline.hasExpired())
        QThread::msleep(20);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    // Every argument ends with a NUL, so splitting leaves an empty last piece, which is dropped; a
    // record of no arguments becomes an empty list.
    QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(0));
    arguments.removeLast();
    return arguments;
}

// A user's and a system's applications for plain text, the user's choice of default
// in mimeapps.list, and a handler of one of the maker's schemes; written before GIO
// reads the folders for the first time in this process.
class DesktopApplicationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Viewer goes into the system data folder and the others into the user's; Reader handles
        // two types.
        install(xdg("XDG_DATA_DIRS"), QStringLiteral("org.example.Viewer"), QStringLiteral("Viewer"), "text/plain;");
        install(xdg("XDG_DATA_HOME"), QStringLiteral("org.example.Reader"), QStringLiteral("Reader"),
                "text/plain;image/png;");
        install(xdg("XDG_DATA_HOME"), QStringLiteral("org.example.Pinmoor"), QStringLiteral("Pinmoor"),
                "x-scheme-handler/orvaneappsrecieverpinmoor;");
        // Only this handler takes %u, an address; the other three take %f.
        install(xdg("XDG_DATA_HOME"), QStringLiteral("org.example.Lumawick"), QStringLiteral("Lumawick"),
                "x-scheme-handler/orvaneappsrecieverlumawick;", "%u");
        // The user's list names the system's Viewer as the default for plain text, so Viewer must
        // come first even though Reader is the user's own.
        write(QDir(xdg("XDG_CONFIG_HOME")).filePath(QStringLiteral("mimeapps.list")),
              "[Default Applications]\ntext/plain=org.example.Viewer.desktop\n");
    }
};

TEST_F(DesktopApplicationsTest, ApplicationsOfATypeComeFromTheDesktopsRecordsDefaultFirst)
{
    const QList<DesktopApplication> plain = DesktopApplications::forType(QStringLiteral("text/plain"));
    ASSERT_EQ(plain.size(), 2);
    EXPECT_EQ(plain.first(), (DesktopApplication{QStringLiteral("org.example.Viewer.desktop"), QStringLiteral("Viewer")}));
    EXPECT_EQ(plain.last().name, QStringLiteral("Reader"));
    EXPECT_EQ(DesktopApplications::defaultFor(QStringLiteral("text/plain")), QStringLiteral("org.example.Viewer.desktop"));
    EXPECT_EQ(DesktopApplications::forType(QStringLiteral("image/png")).size(), 1);
    // A type that no entry lists gives an empty list and no default.
    EXPECT_TRUE(DesktopApplications::forType(QStringLiteral("application/x-nothing-opens-this")).isEmpty());
    EXPECT_TRUE(DesktopApplications::defaultFor(QStringLiteral("application/x-nothing-opens-this")).isEmpty());
}

TEST_F(DesktopApplicationsTest, SchemesAreHandledOnlyWhereAnApplicationSaysSo)
{
    EXPECT_TRUE(DesktopApplications::handlesScheme(QStringLiteral("orvaneappsrecieverpinmoor")));
    // Only schemes named by an x-scheme-handler type count.
    EXPECT_FALSE(DesktopApplications::handlesScheme(QStringLiteral("orvaneappsrecievertallyleaf")));
}

// "Can it open?" and the open go through the same handler, given the text as written.
TEST_F(DesktopApplicationsTest, TheSystemDesktopOpensAnAddressWithItsSchemesHandlerOnTheRawText)
{
    ui::SystemDesktop desktop;
    // The scheme is written in mixed case here while the entry names it in lower case, so matching
    // does not depend on case; the handler gets the address unchanged.
    const QString address = QStringLiteral("OrvaneAppsRecieverLumawick://?name=&content=");
    EXPECT_TRUE(desktop.canOpenURL(address));
    EXPECT_FALSE(desktop.canOpenURL(QStringLiteral("OrvaneAppsRecieverTallyleaf://?name=&content=")));
    EXPECT_FALSE(desktop.canOpenURL(QStringLiteral("no scheme at all")));
    // An address whose scheme has no handler is not opened.
    EXPECT_FALSE(desktop.openURL(QStringLiteral("OrvaneAppsRecieverTallyleaf://?name=&content=")));
    ASSERT_TRUE(desktop.openURL(address));
    EXPECT_EQ(recordedArguments(QStringLiteral("org.example.Lumawick")), QStringList{address});
}

TEST(DesktopAddressScheme, IsTheTextBeforeTheFirstColonWhenItIsAScheme)
{
    // The cases show that a scheme may hold letters, digits, '-', '.' and '+' and keeps its case.
    // A candidate that starts with a digit, is empty or contains a space gives no scheme.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("OrvaneAppsRecieverPinmoor://?name="), QStringLiteral("OrvaneAppsRecieverPinmoor")},
        {QStringLiteral("mailto:a@b.example"), QStringLiteral("mailto")},
        {QStringLiteral("x-y.z+1:rest"), QStringLiteral("x-y.z+1")},
        {QStringLiteral("1http://a"), QString()},
        {QStringLiteral("://a"), QString()},
        {QStringLiteral("no scheme"), QString()},
        {QStringLiteral("a b:c"), QString()},
        {QString(), QString()},
    };
    for (const auto& [address, scheme] : cases)
        EXPECT_EQ(DesktopApplications::schemeOfAddress(address), scheme) << address.toStdString();
}

TEST_F(DesktopApplicationsTest, ALaunchHandsTheFileOverAsOneArgumentWithoutAShell)
{
    // The file name holds a space, a semicolon and $(x), which a shell would split or run; the
    // recorded argument must be the exact path.
    const QString path = QDir(xdg("XDG_DATA_HOME")).filePath(QStringLiteral("a b;$(x).txt"));
    write(path, "text");
    ASSERT_TRUE(DesktopApplications::launch(QStringLiteral("org.example.Reader.desktop"), path));
    EXPECT_EQ(recordedArguments(QStringLiteral("org.example.Reader")), QStringList{path});
    EXPECT_FALSE(DesktopApplications::launch(QStringLiteral("org.example.Missing.desktop"), path));
}

} // namespace
