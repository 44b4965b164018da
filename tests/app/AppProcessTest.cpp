/*
 * Runs the built program as a child process and checks its start-up, shutdown, single-instance
 * hand-over and refusals from the outside: exit codes, standard error, the files left in its home
 * and the child's /proc entries. Each test gets a temporary place under the container's home,
 * where the fixture writes a settings file and the home passed with --home lives, so no run
 * touches a real home. A start counts as done once standard output holds "i = "; the test then
 * acts and ends the child with a signal. The free helpers and the table of refused starts sit
 * beside the fixture.
 */
#include "TestFiles.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/UserDefaults.h"

#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTemporaryDir>

#include <pwd.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace TestFiles;

// The built program, run as a child on a home of its own, offscreen, with the
// app-services host at 127.0.0.1.
class AppProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing executable fails SetUp with its path, before any test tries to start it.
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
        // The settings file keeps the app's services on the loopback address; appEnvironment
        // passes its path in QUILMET_SETTINGS.
        writeFile(settingsPath(), R"({"appServicesHost": "127.0.0.1"})");
    }

    static QString program()
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/quilmet"));
    }
    // The home lies inside the temporary place, so it goes away with the test.
    QString home() const { return place.path() + QStringLiteral("/home"); }
    QString settingsPath() const { return place.path() + QStringLiteral("/settings.json"); }
    QString preferencesFile() const { return home() + QStringLiteral("/Library/Preferences/standard.json"); }
    QString example() const { return home() + QStringLiteral("/Documents/Example.txt"); }
    QVariant preference(const char* key) const
    {
        // Reads the preferences file the child wrote, through a UserDefaults opened on that file;
        // tests call it after the child has ended.
        return ns::UserDefaults(preferencesFile()).objectForKey(QString::fromLatin1(key));
    }

    // Starts the app, waits until its start-up has written the launch counter, lets the
    // caller act, then ends it with SIGTERM and waits for its exit.
    QProcessEnvironment appEnvironment() const
    {
        // Starts from the test's own environment, forces the offscreen platform so no display is
        // needed, and removes QUILMET_HOME so that only --home picks the home; a test that wants
        // the variable inserts it again.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUILMET_SETTINGS"), settingsPath());
        environment.remove(QStringLiteral("QUILMET_HOME"));
        return environment;
    }

    // Starts the app on the test's home; false when it did not start within the time.
    void start(QProcess& app, const QStringList& extraArguments = {})
    {
        // --home and the home come first, so any file arguments follow the option.
        startWith(app, appEnvironment(), QStringList{QStringLiteral("--home"), home()} + extraArguments);
    }
    void startWith(QProcess& app, const QProcessEnvironment& environment, const QStringList& arguments)
    {
        app.setProcessEnvironment(environment);
        app.start(program(), arguments);
        ASSERT_TRUE(app.waitForStarted());
    }
    // QProcess would pass the arguments as text: the child runs the program with the bytes.
    void startByBytes(QProcess& app, const QList<QByteArray>& arguments)
    {
        // The bytes live in members that the modifier reaches through this; argv points into them,
        // so they must stay unchanged while the child starts.
        programBytes = QFile::encodeName(program());
        argumentBytes = arguments;
        // The list and the call are made here: the child runs on a small stack of the
        // parent's memory, where neither an allocation nor a first lookup of a call is safe.
        argv.assign({programBytes.constData()});
        for (const QByteArray& argument : argumentBytes)
            argv.push_back(argument.constData());
        argv.push_back(nullptr);
        auto* const exec = &::execv;
        // The modifier runs in the child before QProcess's own exec and replaces the child with
        // execv on the raw bytes; if execv returns, _exit(98) leaves without running atexit
        // handlers or the destructors of the copied parent.
        app.setChildProcessModifier([this, exec] {
            exec(programBytes.constData(), const_cast<char* const*>(argv.data()));
            ::_exit(98);
        });
        // The arguments given to QProcess stay empty, since the modifier's execv replaces the
        // child before they would be used.
        startWith(app, appEnvironment(), {});
    }
    // A private folder of the test's own, standing for a runtime folder.
    QString privateFolder(const QString& name) const
    {
        const QString folder = place.path() + QLatin1Char('/') + name;
        makeFolder(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        return folder;
    }

    // Until the start-up has written the launch counter (or the app ended, or a minute went by).
    static QByteArray waitUntilStarted(QProcess& app) { return waitForOutput(app, "i = "); }
    // Until the output holds `wanted` (or the app ended, or a minute went by).
    static QByteArray waitForOutput(QProcess& app, const char* wanted, QByteArray output = QByteArray())
    {
        QElapsedTimer waited;
        waited.start();
        // Stops when the text appears, when the child stops running, or after 60 000 ms; each wait
        // lasts at most one second, so a child that ended is noticed within about a second. Output
        // already read can be passed in, so a second wait goes on searching the text of the first.
        while (!output.contains(wanted) && app.state() == QProcess::Running && waited.elapsed() < 60000) {
            app.waitForReadyRead(1000);
            output += app.readAllStandardOutput();
        }
        return output;
    }

    void runUntilTerminated(const QStringList& extraArguments = {}, const std::function<void()>& whileRunning = {},
                            int signalNumber = SIGTERM)
    {
        QProcess app;
        start(app, extraArguments);
        // A start-up that never printed the counter ends the helper here, with the output so far
        // in the message.
        const QByteArray output = waitUntilStarted(app);
        ASSERT_TRUE(output.contains("i = ")) << output.toStdString();
        if (whileRunning)
            whileRunning();
        ::kill(pid_t(app.processId()), signalNumber);
        ASSERT_TRUE(app.waitForFinished(30000));
        // Standard error is kept in stderrText for the calling test to check after the run.
        stderrText = QString::fromLocal8Bit(app.readAllStandardError());
        // A normal exit with code 0 means the app caught the signal and ended by itself rather
        // than being killed by it.
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0) << stderrText.toStdString();
    }

    // The template makes a folder with a unique name under the container's home, removed with the
    // fixture; names Qt cannot reach are unlinked by the tests that make them.
    QTemporaryDir place{ns::Container::home() + QStringLiteral("/processXXXXXX")};
    QString stderrText;
    QByteArray programBytes;
    QList<QByteArray> argumentBytes;
    // The null-terminated argument vector for execv, pointing into programBytes and argumentBytes.
    std::vector<const char*> argv;
};


// A start that must be refused at once, with a message naming what is wrong.
struct RefusedStart {
    // what names the case in SCOPED_TRACE; told is text the child's standard error must contain.
    const char* what;
    const char* told;
    // Prepares the child's arguments, environment and process from the test's place.
    QStringList (*prepare)(const QString& place, QProcessEnvironment& environment, QProcess& app);
};

QStringList homeArgument(const QString& home)
{
    return {QStringLiteral("--home"), home};
}

// The app's mark in a home's Library/, as a home the app made holds it.
void markAsHome(const QString& home)
{
    writeFile(home + QStringLiteral("/Library/") + QLatin1String(ns::Container::markName), "mark");
}

// All cases run in one shared place: "/a file" is written by the test before the loop, "/outside"
// is the target of every link and must stay empty, and each case uses folder names of its own.
const RefusedStart refusedStarts[] = {
    {"a file as the home", "home", [](const QString& place, QProcessEnvironment&, QProcess&) {
         return homeArgument(place + QStringLiteral("/a file"));
     }},
    {"a home below a file", "home", [](const QString& place, QProcessEnvironment&, QProcess&) {
         return homeArgument(place + QStringLiteral("/a file/home"));
     }},
    {"an unwritable place", "home", [](const QString&, QProcessEnvironment&, QProcess&) {
         // A folder cannot be made inside /proc.
         return homeArgument(QStringLiteral("/proc/quilmet-home"));
     }},
    {"an empty home", "home", [](const QString&, QProcessEnvironment&, QProcess&) { return homeArgument(QString()); }},
    {"a Documents folder that is a link", "symbolic link", [](const QString& place, QProcessEnvironment&, QProcess&) {
         makeFolder(place + QStringLiteral("/outside"));
         markAsHome(place + QStringLiteral("/linked"));
         // The home carries the mark, so the refusal comes from its linked Documents folder and
         // not from a missing mark.
         makeLink(place + QStringLiteral("/outside"), place + QStringLiteral("/linked/Documents"));
         return homeArgument(place + QStringLiteral("/linked"));
     }},
    {"a Library folder that is a link", "Library", [](const QString& place, QProcessEnvironment&, QProcess&) {
         makeFolder(place + QStringLiteral("/outside"));
         makeFolder(place + QStringLiteral("/linkedLibrary/Documents"));
         makeLink(place + QStringLiteral("/outside"), place + QStringLiteral("/linkedLibrary/Library"));
         return homeArgument(place + QStringLiteral("/linkedLibrary"));
     }},
    {"a Preferences folder that is a link", "symbolic link", [](const QString& place, QProcessEnvironment&, QProcess&) {
         makeFolder(place + QStringLiteral("/outside"));
         markAsHome(place + QStringLiteral("/linkedPreferences"));
         makeLink(place + QStringLiteral("/outside"), place + QStringLiteral("/linkedPreferences/Library/Preferences"));
         return homeArgument(place + QStringLiteral("/linkedPreferences"));
     }},
    {"a folder of the user's that is not the app's home", "not a home of the app",
     [](const QString& place, QProcessEnvironment&, QProcess&) {
         // The folder holds a user's file but no mark, so it must be neither taken as a home nor
         // have its tmp emptied.
         writeFile(place + QStringLiteral("/users/tmp/draft.txt"), "mine");
         return homeArgument(place + QStringLiteral("/users"));
     }},
    {"a Library folder that is a link, named as such", "its Library folder is a symbolic link",
     [](const QString& place, QProcessEnvironment&, QProcess&) {
         makeFolder(place + QStringLiteral("/outside"));
         makeFolder(place + QStringLiteral("/linkedLibraryAlone"));
         makeLink(place + QStringLiteral("/outside"), place + QStringLiteral("/linkedLibraryAlone/Library"));
         // Only a linked Library here, with no Documents and no mark.
         return homeArgument(place + QStringLiteral("/linkedLibraryAlone"));
     }},
    {"a folder of the user's that holds a Library folder of its own", "holds no quilmet-home",
     [](const QString& place, QProcessEnvironment&, QProcess&) {
         writeFile(place + QStringLiteral("/withLibrary/Library/notes.txt"), "mine");
         // A Library and a tmp/ subfolder of the user's own; the checks after the loop make sure
         // neither is emptied.
         writeFile(place + QStringLiteral("/withLibrary/tmp/quilmet/draft.txt"), "mine too");
         return homeArgument(place + QStringLiteral("/withLibrary"));
     }},
    {"an instance lock that is a folder", "is a folder", [](const QString& place, QProcessEnvironment&, QProcess&) {
         markAsHome(place + QStringLiteral("/lockFolder"));
         // The home is marked, so the refusal comes from the lock path being a folder.
         makeFolder(place + QStringLiteral("/lockFolder/Library/instance.lock"));
         return homeArgument(place + QStringLiteral("/lockFolder"));
     }},
    {"an instance lock that is a link", "is a symbolic link", [](const QString& place, QProcessEnvironment&, QProcess&) {
         markAsHome(place + QStringLiteral("/lockLink"));
         // The lock is a link to the kept "/a file", whose content is checked unchanged at the
         // end.
         makeLink(place + QStringLiteral("/a file"), place + QStringLiteral("/lockLink/Library/instance.lock"));
         return homeArgument(place + QStringLiteral("/lockLink"));
     }},
    {"two homes", "--home is given more than once", [](const QString& place, QProcessEnvironment&, QProcess&) {
         // Neither folder may be made; the test checks that both are absent afterwards.
         return homeArgument(place + QStringLiteral("/first")) + homeArgument(place + QStringLiteral("/second"));
     }},
    {"a socket folder that is a link", "socket", [](const QString& place, QProcessEnvironment& environment, QProcess&) {
         QDir().mkpath(place + QStringLiteral("/temporary"));
         // A link named with the user's id is put in the folder given by TMPDIR, and
         // XDG_RUNTIME_DIR is removed, so the socket folder the case names is a link; this is why
         // prepare can change the environment.
         QFile::link(place, place + QStringLiteral("/temporary/quilmet-%1").arg(::getuid()));
         environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
         environment.insert(QStringLiteral("TMPDIR"), place + QStringLiteral("/temporary"));
         return homeArgument(place + QStringLiteral("/home"));
     }},
};

TEST_F(AppProcessTest, AnUnsafeOrUnusableStartIsToldAndTheAppDoesNotStart)
{
    // Written once before all cases; the same bytes must still be there after every one of them.
    writeFile(place.path() + QStringLiteral("/a file"), "kept");
    for (const RefusedStart& start : refusedStarts) {
        SCOPED_TRACE(start.what);
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("QUILMET_HOME"));
        // prepare can change the environment as well as build the arguments, so the environment is
        // set on the process only after it returns.
        const QStringList arguments = start.prepare(place.path(), environment, app);
        app.setProcessEnvironment(environment);
        app.start(program(), arguments);
        // Each refused start must end by itself within 30 s, with a normal exit and a non-zero
        // code.
        ASSERT_TRUE(app.waitForFinished(30000));
        const QString message = QString::fromLocal8Bit(app.readAllStandardError());
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(app.exitCode(), 0);
        EXPECT_TRUE(message.contains(QString::fromLatin1(start.told))) << message.toStdString();
    }
    QFile file(place.path() + QStringLiteral("/a file"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    // After all cases, nothing has reached /outside through any link and the user's folders hold
    // just what the cases put there.
    EXPECT_TRUE(namesIn(place.path() + QStringLiteral("/outside")).isEmpty()) << "nothing was written through a link";
    EXPECT_EQ(namesIn(place.path() + QStringLiteral("/users")), QStringList{QStringLiteral("tmp")})
        << "a folder that is not the app's is not touched";
    EXPECT_EQ(namesIn(place.path() + QStringLiteral("/users/tmp")), QStringList{QStringLiteral("draft.txt")});
    EXPECT_EQ(namesIn(place.path() + QStringLiteral("/withLibrary")), (QStringList{QStringLiteral("Library"), QStringLiteral("tmp")}));
    EXPECT_EQ(namesIn(place.path() + QStringLiteral("/withLibrary/Library")), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(namesIn(place.path() + QStringLiteral("/withLibrary/tmp/quilmet")), QStringList{QStringLiteral("draft.txt")})
        << "the user's file in a folder that is not the app's is not deleted";
    EXPECT_FALSE(QFileInfo::exists(place.path() + QStringLiteral("/first")));
    EXPECT_FALSE(QFileInfo::exists(place.path() + QStringLiteral("/second")));
}

// Whether everyone may pass through every folder above the path.
bool isReachableByOthers(const QString& path)
{
    // Walks up from the folder of the path through QFileInfo::path, and a folder that cannot be
    // stat'ed or lacks the others' execute bit makes the answer false; for /tmp/x/quilmet it
    // checks /tmp/x, /tmp and / and then stops.
    for (QString folder = QFileInfo(path).absolutePath(); !folder.isEmpty(); folder = QFileInfo(folder).path()) {
        struct stat status {};
        if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !(status.st_mode & S_IXOTH))
            return false;
        if (folder == QLatin1String("/"))
            break;
    }
    return true;
}

// A user the system does not know, without HOME: the app cannot tell where its home is.
// The child gives up root for that user, who may not reach the build folder: it runs a
// copy of the program in a folder everyone can reach.
TEST_F(AppProcessTest, AUserWithoutHomeOrEntryIsToldAndTheAppDoesNotStart)
{
    // A uid the test checks has no entry in the user database; if it has one, the test is skipped.
    constexpr uid_t unknownUser = 54321;
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program as another user";
    if (::getpwuid(unknownUser) != nullptr)
        GTEST_SKIP() << "user " << unknownUser << " has an entry in the user database here";
    // The copy goes under /tmp, since the test's place may lie below a folder the other user
    // cannot pass.
    QTemporaryDir open(QStringLiteral("/tmp/quilmet-programXXXXXX"));
    ASSERT_TRUE(open.isValid());
    const QString copy = open.filePath(QStringLiteral("quilmet"));
    ASSERT_TRUE(QFile::copy(program(), copy));
    // Owner read, write and execute, group and others read and execute: mode 0755.
    const QFileDevice::Permissions everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(open.path(), everyone));
    ASSERT_TRUE(QFile::setPermissions(copy, everyone));
    if (!isReachableByOthers(copy))
        GTEST_SKIP() << "no folder that every user can reach holds a copy of the program: " << copy.toStdString();

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"QUILMET_HOME", "HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    app.setProcessEnvironment(environment);
    // The working folder is one the other user can reach as well.
    app.setWorkingDirectory(open.path());
    app.setChildProcessModifier([] {
        // setgid must come before setuid: once root is given up, the child can no longer change
        // its group.
        if (::setgid(unknownUser) != 0 || ::setuid(unknownUser) != 0)
            ::_exit(99);
    });
    app.start(copy, {});
    ASSERT_TRUE(app.waitForFinished(30000));
    const QString message = QString::fromLocal8Bit(app.readAllStandardError());
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(app.exitCode(), 99) << "the child could not give up root";
    EXPECT_NE(app.exitCode(), 0);
    EXPECT_TRUE(message.contains(QStringLiteral("home"))) << message.toStdString();
}

TEST_F(AppProcessTest, TheFirstLaunchWritesTheSampleAndTheDefaults)
{
    runUntilTerminated();
    QFile sample(example());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // The sample is compared byte for byte with :/Example.txt from this test binary's own
    // resources.
    QFile bundled(QStringLiteral(":/Example.txt"));
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    EXPECT_EQ(sample.readAll(), bundled.readAll());
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(1)));
    EXPECT_EQ(preference("editTextTheme"), QVariant(QStringLiteral("icon_u_upgradeTextBg")));
    EXPECT_EQ(preference("editTextColor"), QVariant(QStringLiteral("black")));
    EXPECT_EQ(preference("Default_text_bg_image_key"), QVariant(QStringLiteral("9527")));
    EXPECT_EQ(preference("Default_text_color_key"), QVariant(QStringLiteral("9527")));
    EXPECT_TRUE(QFileInfo(home() + QStringLiteral("/Library/quilmet-home")).isFile()) << "the app's mark in its home";
    for (const QString& folder : {home(), home() + QStringLiteral("/Documents"), home() + QStringLiteral("/Library/Preferences")})
        EXPECT_EQ(permissionsOf(folder), mode_t(0700)) << folder.toStdString();
}

// What decodes pictures, PDF files and videos, what asks the desktop for its
// applications and what prints is loaded when it is first asked for: a start that shows
// a text has not loaded it.
TEST_F(AppProcessTest, AStartThatShowsATextLoadsNoDecoderOfPicturesPdfOrVideoNorTheDesktopsApplicationsNorPrinting)
{
    const QString text = place.path() + QStringLiteral("/note.txt");
    writeFile(text, "hello\n");
    QProcess app;
    // The text is passed as a file argument, so this start is one that shows it.
    start(app, {text});
    // Waits for "Detected", printed once the viewer has read the text, going on from the output
    // already read while waiting for the start.
    const QByteArray output = waitForOutput(app, "Detected", waitUntilStarted(app));
    ASSERT_TRUE(output.contains("Detected")) << "the viewer read the text: " << output.toStdString();
    // /proc/<pid>/maps lists every file mapped into the running child, so any library loaded so
    // far shows by name, and a plain substring match is enough.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    for (const char* library : {"libheif", "libQt6Pdf", "quilmet_pdf", "libffmpegthumbnailer", "libgio-2.0",
                                "libQt6PrintSupport", "quilmet_print"})
        EXPECT_FALSE(loaded.contains(library)) << library;
    ::kill(pid_t(app.processId()), SIGTERM);
    EXPECT_TRUE(app.waitForFinished(30000));
}

TEST_F(AppProcessTest, PreferencesThatAreAFifoDoNotBlockTheStart)
{
    makeFolder(home() + QStringLiteral("/Library/Preferences"));
    // A FIFO in place of the preferences file: opening it for reading would wait for a writer that
    // never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(preferencesFile()).constData(), 0600), 0);
    runUntilTerminated();
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(1)));
    // Afterwards a regular file, not a link, has the name, and the FIFO is kept under the
    // .unreadable name: it exists but is no regular file.
    EXPECT_TRUE(QFileInfo(preferencesFile()).isFile() && !QFileInfo(preferencesFile()).isSymLink());
    EXPECT_FALSE(QFileInfo(preferencesFile() + QStringLiteral(".unreadable")).isFile()) << "the FIFO is kept aside";
    EXPECT_TRUE(QFileInfo::exists(preferencesFile() + QStringLiteral(".unreadable")));
}

TEST_F(AppProcessTest, ASecondLaunchCountsAndKeepsTheUsersColour)
{
    runUntilTerminated();
    // Between the two runs the colour is written straight into the preferences file; the second
    // start must raise the counter to 2 and keep the colour.
    ns::UserDefaults(preferencesFile()).setObject(QStringLiteral("red"), QStringLiteral("editTextColor"));
    runUntilTerminated();
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(2)));
    EXPECT_EQ(preference("editTextColor"), QVariant(QStringLiteral("red")));
}

TEST_F(AppProcessTest, AnExampleAlreadyInTheLibraryIsNeverOverwritten)
{
    markAsHome(home());
    // With the mark and an Example.txt of the user's in place, this first launch still counts 1
    // but must leave the file alone.
    writeFile(example(), "the user's own example\n");
    runUntilTerminated({QStringLiteral("--device"), QStringLiteral("tablet")});
    QFile sample(example());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_EQ(sample.readAll(), QByteArray("the user's own example\n"));
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(1)));
}

TEST_F(AppProcessTest, TerminationEmptiesTheAppsOwnTemporaryFolderOnly)
{
    // The files are written while the app runs, so only its termination can remove them.
    runUntilTerminated({}, [this] {
        writeFile(home() + QStringLiteral("/tmp/quilmet/shared-copy.pdf"), "copy");
        writeFile(home() + QStringLiteral("/tmp/quilmet/folder/inner.txt"), "copy");
        writeFile(home() + QStringLiteral("/tmp/not-the-apps.txt"), "someone's");
    });
    EXPECT_TRUE(namesIn(home() + QStringLiteral("/tmp/quilmet")).isEmpty());
    // The foreign file stays, and the quilmet folder itself is kept, only emptied.
    EXPECT_EQ(namesIn(home() + QStringLiteral("/tmp")), (QStringList{QStringLiteral("not-the-apps.txt"), QStringLiteral("quilmet")}));
    EXPECT_TRUE(QFileInfo::exists(example()));
}

// Closing the terminal that started the app (SIGHUP) and SIGQUIT end it as SIGTERM does:
// through will terminate, which writes unsaved text and empties the temporary folder.
TEST_F(AppProcessTest, HangUpAndQuitSignalsEndTheAppInAnOrderlyWay)
{
    for (const int signalNumber : {SIGHUP, SIGQUIT}) {
        // Each signal gets a run of its own on the same home.
        runUntilTerminated(
            {}, [this] { writeFile(home() + QStringLiteral("/tmp/quilmet/shared-copy.pdf"), "copy"); }, signalNumber);
        EXPECT_TRUE(namesIn(home() + QStringLiteral("/tmp/quilmet")).isEmpty()) << "signal " << signalNumber;
    }
}

// Whether the running app catches or ignores the signal, from its /proc status masks.
bool signalInMask(qint64 pid, const char* mask, int signalNumber)
{
    // Reads a line such as "SigCgt: <hex mask>" from /proc/<pid>/status, where bit n-1 stands for
    // signal n: SIGQUIT, 3, is bit 2. A missing process or mask counts as false.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(mask) + ':'))
            return (line.mid(qstrlen(mask) + 1).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

// A start under nohup keeps ignoring the hang-up; any other start catches it.
TEST_F(AppProcessTest, AStartThatIgnoresTheHangUpKeepsIgnoringIt)
{
    for (const bool ignoredAtStart : {false, true}) {
        struct sigaction ignore = {};
        struct sigaction before = {};
        ignore.sa_handler = ignoredAtStart ? SIG_IGN : SIG_DFL;
        // The child inherits SIGHUP's disposition through fork, and an ignored signal stays
        // ignored across exec; the parent's own disposition is restored as soon as the child is
        // started.
        sigaction(SIGHUP, &ignore, &before);
        QProcess app;
        start(app);
        sigaction(SIGHUP, &before, nullptr);
        ASSERT_TRUE(waitUntilStarted(app).contains("i = "));
        const qint64 pid = app.processId();
        // Ignored at start, SIGHUP must stay in SigIgn and not be caught; otherwise it must be
        // caught. SIGQUIT is caught in both rounds.
        EXPECT_EQ(signalInMask(pid, "SigIgn", SIGHUP), ignoredAtStart);
        EXPECT_EQ(signalInMask(pid, "SigCgt", SIGHUP), !ignoredAtStart);
        EXPECT_TRUE(signalInMask(pid, "SigCgt", SIGQUIT));
        ::kill(pid_t(pid), SIGTERM);
        ASSERT_TRUE(app.waitForFinished(30000));
        EXPECT_EQ(app.exitCode(), 0);
    }
}

TEST_F(AppProcessTest, ARefusedFileArgumentIsToldOnStandardError)
{
    makeFolder(place.path() + QStringLiteral("/a folder"));
    writeFile(place.path() + QStringLiteral("/taken.txt"), "text");
    // A folder and a readable text are passed; only the folder is refused, while taken.txt is
    // accepted without a word.
    runUntilTerminated({place.path() + QStringLiteral("/a folder"), place.path() + QStringLiteral("/taken.txt")});
    EXPECT_TRUE(stderrText.contains(QStringLiteral("a folder\": it is a folder"))) << stderrText.toStdString();
    EXPECT_FALSE(stderrText.contains(QStringLiteral("taken.txt"))) << stderrText.toStdString();
}

// The names in the folder by their bytes.
QList<QByteArray> rawNamesIn(const QString& folder)
{
    QList<QByteArray> names;
    // readdir gives names as raw bytes, so no conversion changes them; "." and ".." are skipped,
    // and a folder that cannot be opened gives an empty list.
    if (DIR* directory = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(directory)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(directory);
    }
    return names;
}

TEST_F(AppProcessTest, AFileWhoseNameIsNotUtf8IsTakenFromTheCommandLineByItsBytes)
{
    // The name is raw bytes, and the file is made with open() and O_EXCL, so Qt never converts the
    // name.
    const QByteArray name = "caf\xe9 \xff.txt";
    const QByteArray path = QFile::encodeName(place.path()) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "bytes", 5), 5);
    ::close(fd);
    QProcess app;
    // Started by bytes, so the child gets the very bytes of the path on its command line.
    startByBytes(app, {"--home", QFile::encodeName(home()), path});
    ASSERT_TRUE(waitUntilStarted(app).contains("i = "));
    QElapsedTimer waited;
    waited.start();
    // Polls the library for up to 30 s until the copy appears; waitForFinished(100) serves as the
    // pause and returns early only if the app ends.
    while (!rawNamesIn(home() + QStringLiteral("/Documents")).contains(name) && waited.elapsed() < 30000)
        app.waitForFinished(100);
    ::kill(pid_t(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(30000));
    const QString told = QString::fromLocal8Bit(app.readAllStandardError());
    EXPECT_TRUE(rawNamesIn(home() + QStringLiteral("/Documents")).contains(name)) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("no such file"))) << told.toStdString();
    // Qt's own removal of the test's folder cannot reach these names.
    ::unlink(path.constData());
    ::unlink((QFile::encodeName(home()) + "/Documents/" + name).constData());
}

TEST_F(AppProcessTest, ASecondStartPrintsWhatTheRunningInstanceRefusedAndFails)
{
    makeFolder(place.path() + QStringLiteral("/a folder"));
    writeFile(place.path() + QStringLiteral("/taken.txt"), "text");
    int status = -1;
    QString told;
    // The second start runs while the first is up and hands its three paths over to it.
    runUntilTerminated({}, [&] {
        QProcess second;
        start(second, {place.path() + QStringLiteral("/a folder"), place.path() + QStringLiteral("/missing.txt"),
                       place.path() + QStringLiteral("/taken.txt")});
        ASSERT_TRUE(second.waitForFinished(60000));
        status = second.exitCode();
        told = QString::fromLocal8Bit(second.readAllStandardError());
        // The running instance copies the file it took on a worker.
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(home() + QStringLiteral("/Documents/taken.txt")) && waited.elapsed() < 30000)
            QThread::msleep(50);
    });
    // Refused paths make the second start exit with 1; it prints the refusals of the running
    // instance, one line for the folder and one for the missing file.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(told.contains(QStringLiteral("a folder\": it is a folder"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("missing.txt\": no such file"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("taken.txt"))) << told.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("/Documents/taken.txt"))) << "the good file was taken";
}

TEST_F(AppProcessTest, TwoStartsAtOnceLeaveOneInstance)
{
    // Three rounds, since which of the two starts stays is a race.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QProcess first;
        QProcess second;
        start(first);
        start(second);
        QElapsedTimer waited;
        waited.start();
        // Waits until either one ends, giving each 50 ms in turn, for up to 60 s.
        while (first.state() == QProcess::Running && second.state() == QProcess::Running && waited.elapsed() < 60000) {
            first.waitForFinished(50);
            second.waitForFinished(50);
        }
        // Whichever ended handed over; the other must still run. If neither ended, ended is
        // second, and the check below fails.
        QProcess& ended = first.state() == QProcess::Running ? second : first;
        QProcess& running = &ended == &first ? second : first;
        EXPECT_EQ(ended.state(), QProcess::NotRunning) << "one of the two hands over and ends";
        EXPECT_EQ(ended.exitCode(), 0) << ended.readAllStandardError().toStdString();
        EXPECT_EQ(running.state(), QProcess::Running);
        ::kill(pid_t(running.processId()), SIGTERM);
        ASSERT_TRUE(running.waitForFinished(30000));
    }
}

// Waits until the app's library holds the file (the running instance copies what it is handed).
bool arrives(const QString& path)
{
    QElapsedTimer waited;
    waited.start();
    // Polls every 50 ms for up to 30 s, then checks once more, so a file that arrives at the very
    // end still counts.
    while (!QFileInfo::exists(path) && waited.elapsed() < 30000)
        QThread::msleep(50);
    return QFileInfo::exists(path);
}

TEST_F(AppProcessTest, StartsThroughAnotherRuntimeFolderOrALinkReachTheRunningInstance)
{
    writeFile(place.path() + QStringLiteral("/a.txt"), "a");
    writeFile(place.path() + QStringLiteral("/b.txt"), "b");
    const QString link = place.path() + QStringLiteral("/link to the home");
    // Three environments: two with different private runtime folders, and one without
    // XDG_RUNTIME_DIR but with a private TMPDIR.
    QProcessEnvironment desktop = appEnvironment();
    desktop.insert(QStringLiteral("XDG_RUNTIME_DIR"), privateFolder(QStringLiteral("runtime one")));
    QProcessEnvironment terminal = appEnvironment();
    terminal.insert(QStringLiteral("XDG_RUNTIME_DIR"), privateFolder(QStringLiteral("runtime two")));
    QProcessEnvironment bare = appEnvironment();
    bare.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    bare.insert(QStringLiteral("TMPDIR"), privateFolder(QStringLiteral("temporary")));
    QProcess running;
    startWith(running, desktop, homeArgument(home()));
    ASSERT_TRUE(waitUntilStarted(running).contains("i = "));
    // The link is made only after the running instance started on the real path.
    makeLink(home(), link);
    // environment is a reference into the environments above, which outlive the loop.
    const struct {
        const char* what;
        const QProcessEnvironment& environment;
        QString home;
        const char* file;
    } starts[] = {{"another runtime folder", terminal, home(), "a.txt"}, {"a link to the home", bare, link, "b.txt"}};
    for (const auto& each : starts) {
        SCOPED_TRACE(each.what);
        QProcess second;
        // Each second start hands over a file and must exit with 0.
        startWith(second, each.environment, homeArgument(each.home) + QStringList{place.path() + QLatin1Char('/') + QLatin1String(each.file)});
        ASSERT_TRUE(second.waitForFinished(60000));
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        EXPECT_TRUE(arrives(home() + QStringLiteral("/Documents/") + QLatin1String(each.file))) << "the running instance took it";
    }
    EXPECT_EQ(running.state(), QProcess::Running);
    ::kill(pid_t(running.processId()), SIGTERM);
    ASSERT_TRUE(running.waitForFinished(30000));
}

TEST_F(AppProcessTest, ThreeStartsAtOnceThroughTwoSocketFoldersAndALinkLeaveOneInstance)
{
    markAsHome(home());
    const QString link = place.path() + QStringLiteral("/link to the home");
    makeLink(home(), link);
    QProcessEnvironment one = appEnvironment();
    one.insert(QStringLiteral("XDG_RUNTIME_DIR"), privateFolder(QStringLiteral("runtime one")));
    QProcessEnvironment two = appEnvironment();
    two.insert(QStringLiteral("XDG_RUNTIME_DIR"), privateFolder(QStringLiteral("runtime two")));
    // Five rounds, as the outcome of three racing starts can differ from round to round.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        QProcess starts[3];
        startWith(starts[0], one, homeArgument(home()));
        startWith(starts[1], two, homeArgument(home()));
        // The third start shares the first runtime folder but names the home through the link.
        startWith(starts[2], one, homeArgument(link));
        const auto runningCount = [&starts] {
            return std::count_if(std::begin(starts), std::end(starts), [](const QProcess& p) { return p.state() == QProcess::Running; });
        };
        QElapsedTimer waited;
        waited.start();
        // Until at most one still runs, giving each 20 ms in turn, for up to 60 s.
        while (runningCount() > 1 && waited.elapsed() < 60000) {
            for (QProcess& each : starts)
                each.waitForFinished(20);
        }
        // Exactly one must remain; the two that ended must have exited with 0.
        ASSERT_EQ(runningCount(), 1) << "one instance runs, the other two hand over and end";
        for (QProcess& each : starts) {
            if (each.state() == QProcess::Running) {
                ::kill(pid_t(each.processId()), SIGTERM);
                ASSERT_TRUE(each.waitForFinished(30000));
            } else {
                EXPECT_EQ(each.exitCode(), 0) << each.readAllStandardError().toStdString();
            }
        }
    }
}

TEST_F(AppProcessTest, AHomeWhoseNameIsNotUtf8IsUsedByItsBytesAndIsNoOtherNamesHome)
{
    // Two homes whose names differ only in their last byte; both must start, so neither is taken
    // for the other.
    const QByteArray base = QFile::encodeName(place.path()) + "/h";
    QProcess first;
    startByBytes(first, {"--home", base + "\xE9"});
    ASSERT_TRUE(waitUntilStarted(first).contains("i = "));
    QProcess second;
    startByBytes(second, {"--home", base + "\xE8"});
    EXPECT_TRUE(waitUntilStarted(second).contains("i = ")) << "a name that shows alike is another home";
    for (QProcess* app : {&first, &second}) {
        ::kill(pid_t(app->processId()), SIGTERM);
        EXPECT_TRUE(app->waitForFinished(30000));
    }
    struct stat info {};
    EXPECT_EQ(::stat((base + "\xE9/Documents/Example.txt").constData(), &info), 0);
    EXPECT_EQ(::stat((base + "\xE9/Library/Preferences/standard.json").constData(), &info), 0);
    EXPECT_EQ(::stat((base + "\xE8/Documents/Example.txt").constData(), &info), 0);
    EXPECT_NE(::stat((base + "\xEF\xBF\xBD").constData(), &info), 0) << "no look-alike folder beside";
    // Qt's own removal of the test's folder cannot reach these names.
    const ns::DirectoryHandle folder = ns::DirectoryHandle::open(place.path());
    EXPECT_TRUE(folder.removeEntry("h\xE9") && folder.removeEntry("h\xE8"));
}

TEST_F(AppProcessTest, AHomeMadeBeforeTheMarkIsTakenOnceByItsPreferences)
{
    // An unmarked home with a launch count of 3 and one document: the start takes it, writes the
    // mark, counts 4 and adds no sample.
    makeFolder(home() + QStringLiteral("/Library/Preferences"));
    ns::UserDefaults(preferencesFile()).setObject(QVariant(qint64(3)), QStringLiteral("uskeyusecount"));
    writeFile(home() + QStringLiteral("/Documents/old.txt"), "old");
    runUntilTerminated();
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(4)));
    EXPECT_TRUE(QFileInfo(home() + QStringLiteral("/Library/quilmet-home")).isFile());
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("/Documents/old.txt")));
    EXPECT_FALSE(QFileInfo::exists(example())) << "not a first launch";
}

TEST_F(AppProcessTest, AfterTheEndOfTheOptionsEveryWordIsAFile)
{
    const QString other = place.path() + QStringLiteral("/not the home");
    QProcessEnvironment environment = appEnvironment();
    // The home comes from QUILMET_HOME here, as every word after -- is a file.
    environment.insert(QStringLiteral("QUILMET_HOME"), home());
    QProcess app;
    // "--home" and the other path follow --, so they are two file names; neither exists, so
    // standard error says "no such file" and nothing is made at the other path.
    startWith(app, environment, {QStringLiteral("--"), QStringLiteral("--home"), other});
    ASSERT_TRUE(waitUntilStarted(app).contains("i = "));
    ::kill(pid_t(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(30000));
    const QString told = QString::fromLocal8Bit(app.readAllStandardError());
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(1))) << "the home of the environment";
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_TRUE(told.contains(QStringLiteral("no such file"))) << told.toStdString();
}

TEST_F(AppProcessTest, HandingOverAndHelpNeedNoDisplay)
{
    writeFile(place.path() + QStringLiteral("/handed.txt"), "h");
    QProcessEnvironment noDisplay = appEnvironment();
    // With the platform variable and both display variables gone, no display can be reached.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        noDisplay.remove(QString::fromLatin1(name));
    int handed = -1;
    QString handedTold;
    runUntilTerminated({}, [&] {
        QProcess second;
        // Handing a file over to the running instance must succeed without a display and exit with
        // 0.
        startWith(second, noDisplay, homeArgument(home()) + QStringList{place.path() + QStringLiteral("/handed.txt")});
        ASSERT_TRUE(second.waitForFinished(60000));
        handed = second.exitCode();
        handedTold = QString::fromLocal8Bit(second.readAllStandardError());
        EXPECT_TRUE(arrives(home() + QStringLiteral("/Documents/handed.txt")));
    });
    EXPECT_EQ(handed, 0) << handedTold.toStdString();
    QProcess help;
    // --help must print its usage to standard output and exit with 0 without a display.
    startWith(help, noDisplay, {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(30000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().startsWith("usage: quilmet"));
    QProcess alone;
    startWith(alone, noDisplay, homeArgument(home()));
    ASSERT_TRUE(alone.waitForFinished(30000));
    EXPECT_NE(alone.exitCode(), 0) << "a start that is to show the window still needs a display";
    EXPECT_TRUE(alone.readAllStandardError().contains("no display"));
}

// 1,500 files of about 90 bytes a name: over 130 KB of hand-over, more than one message holds.
TEST_F(AppProcessTest, AHandOverOfManyFilesIsAnsweredForEachOfThem)
{
    // 1,500 paths inside a folder that does not exist, so each one is refused as "no such file".
    constexpr int fileCount = 1500;
    QStringList files;
    for (int i = 0; i < fileCount; ++i)
        files.append(place.path() + QStringLiteral("/a folder that is not there/with a name of some length %1.txt").arg(i));
    QProcess running;
    start(running);
    ASSERT_TRUE(waitUntilStarted(running).contains("i = "));
    QProcess second;
    start(second, files);
    // The running instance writes lines about each file: its output is read meanwhile.
    QElapsedTimer waited;
    waited.start();
    // Both pipes of the running instance are drained while waiting: if they filled up, its writes
    // could block and the second start would never get an answer.
    while (second.state() == QProcess::Running && waited.elapsed() < 120000) {
        second.waitForFinished(20);
        running.waitForReadyRead(20);
        running.readAllStandardOutput();
        running.readAllStandardError();
    }
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    const QString told = QString::fromLocal8Bit(second.readAllStandardError());
    ::kill(pid_t(running.processId()), SIGTERM);
    EXPECT_TRUE(running.waitForFinished(30000));
    // Refused files make the second start exit with 1.
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_FALSE(told.contains(QStringLiteral("does not answer"))) << told.left(2000).toStdString();
    // A summary line stands for several refusals: "and 1490 more files were refused" adds 1490,
    // and each "no such file" line adds one; the total must come to 1,500.
    const QRegularExpression more(QStringLiteral("and (\\d+) more files were refused"));
    int answered = 0;
    for (const QString& line : told.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch counted = more.match(line); counted.hasMatch())
            answered += counted.captured(1).toInt();
        else if (line.contains(QStringLiteral("no such file")))
            ++answered;
    }
    EXPECT_EQ(answered, fileCount) << "every file is answered for\n" << told.left(3000).toStdString();
}

} // namespace
