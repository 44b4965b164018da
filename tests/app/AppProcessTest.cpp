#include "TestFiles.h"

#include "platform/foundation/Container.h"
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
#include <QTemporaryDir>

#include <pwd.h>

#include <csignal>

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
        ASSERT_TRUE(QFileInfo(program()).isExecutable()) << program().toStdString();
        writeFile(settingsPath(), R"({"appServicesHost": "127.0.0.1"})");
    }

    static QString program()
    {
        return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../src/quilmet"));
    }
    QString home() const { return place.path() + QStringLiteral("/home"); }
    QString settingsPath() const { return place.path() + QStringLiteral("/settings.json"); }
    QString preferencesFile() const { return home() + QStringLiteral("/Library/Preferences/standard.json"); }
    QString example() const { return home() + QStringLiteral("/Documents/Example.txt"); }
    QVariant preference(const char* key) const
    {
        return ns::UserDefaults(preferencesFile()).objectForKey(QString::fromLatin1(key));
    }

    // Starts the app, waits until its start-up has written the launch counter, lets the
    // caller act, then ends it with SIGTERM and waits for its exit.
    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QUILMET_SETTINGS"), settingsPath());
        environment.remove(QStringLiteral("QUILMET_HOME"));
        return environment;
    }

    // Starts the app on the test's home; false when it did not start within the time.
    void start(QProcess& app, const QStringList& extraArguments = {})
    {
        app.setProcessEnvironment(appEnvironment());
        app.start(program(), QStringList{QStringLiteral("--home"), home()} + extraArguments);
        ASSERT_TRUE(app.waitForStarted());
    }

    // Until the start-up has written the launch counter (or the app ended, or a minute went by).
    static QByteArray waitUntilStarted(QProcess& app)
    {
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains("i = ") && app.state() == QProcess::Running && waited.elapsed() < 60000) {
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
        const QByteArray output = waitUntilStarted(app);
        ASSERT_TRUE(output.contains("i = ")) << output.toStdString();
        if (whileRunning)
            whileRunning();
        ::kill(pid_t(app.processId()), signalNumber);
        ASSERT_TRUE(app.waitForFinished(30000));
        stderrText = QString::fromLocal8Bit(app.readAllStandardError());
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0) << stderrText.toStdString();
    }

    QTemporaryDir place{ns::Container::home() + QStringLiteral("/processXXXXXX")};
    QString stderrText;
};


// A start that must be refused at once, with a message naming what is wrong.
struct RefusedStart {
    const char* what;
    const char* told;
    // Prepares the child's arguments, environment and process from the test's place.
    QStringList (*prepare)(const QString& place, QProcessEnvironment& environment, QProcess& app);
};

QStringList homeArgument(const QString& home)
{
    return {QStringLiteral("--home"), home};
}

const RefusedStart refusedStarts[] = {
    {"a file as the home", "home", [](const QString& place, QProcessEnvironment&, QProcess&) {
         return homeArgument(place + QStringLiteral("/a file"));
     }},
    {"a home below a file", "home", [](const QString& place, QProcessEnvironment&, QProcess&) {
         return homeArgument(place + QStringLiteral("/a file/home"));
     }},
    {"an unwritable place", "home", [](const QString&, QProcessEnvironment&, QProcess&) {
         return homeArgument(QStringLiteral("/proc/quilmet-home"));
     }},
    {"an empty home", "home", [](const QString&, QProcessEnvironment&, QProcess&) { return homeArgument(QString()); }},
    {"a Documents folder that is a link", "symbolic link", [](const QString& place, QProcessEnvironment&, QProcess&) {
         makeFolder(place + QStringLiteral("/outside"));
         makeFolder(place + QStringLiteral("/linked/Library"));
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
         makeFolder(place + QStringLiteral("/linkedPreferences/Library"));
         makeLink(place + QStringLiteral("/outside"), place + QStringLiteral("/linkedPreferences/Library/Preferences"));
         return homeArgument(place + QStringLiteral("/linkedPreferences"));
     }},
    {"a folder of the user's that is not the app's home", "not a home of the app",
     [](const QString& place, QProcessEnvironment&, QProcess&) {
         writeFile(place + QStringLiteral("/users/tmp/draft.txt"), "mine");
         return homeArgument(place + QStringLiteral("/users"));
     }},
    {"a socket folder that is a link", "socket", [](const QString& place, QProcessEnvironment& environment, QProcess&) {
         QDir().mkpath(place + QStringLiteral("/temporary"));
         QFile::link(place, place + QStringLiteral("/temporary/quilmet-%1").arg(::getuid()));
         environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
         environment.insert(QStringLiteral("TMPDIR"), place + QStringLiteral("/temporary"));
         return homeArgument(place + QStringLiteral("/home"));
     }},
};

TEST_F(AppProcessTest, AnUnsafeOrUnusableStartIsToldAndTheAppDoesNotStart)
{
    writeFile(place.path() + QStringLiteral("/a file"), "kept");
    for (const RefusedStart& start : refusedStarts) {
        SCOPED_TRACE(start.what);
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("QUILMET_HOME"));
        const QStringList arguments = start.prepare(place.path(), environment, app);
        app.setProcessEnvironment(environment);
        app.start(program(), arguments);
        ASSERT_TRUE(app.waitForFinished(30000));
        const QString message = QString::fromLocal8Bit(app.readAllStandardError());
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(app.exitCode(), 0);
        EXPECT_TRUE(message.contains(QString::fromLatin1(start.told))) << message.toStdString();
    }
    QFile file(place.path() + QStringLiteral("/a file"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    EXPECT_TRUE(namesIn(place.path() + QStringLiteral("/outside")).isEmpty()) << "nothing was written through a link";
    EXPECT_EQ(namesIn(place.path() + QStringLiteral("/users")), QStringList{QStringLiteral("tmp")})
        << "a folder that is not the app's is not touched";
    EXPECT_EQ(namesIn(place.path() + QStringLiteral("/users/tmp")), QStringList{QStringLiteral("draft.txt")});
}

// Whether everyone may pass through every folder above the path.
bool isReachableByOthers(const QString& path)
{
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
    constexpr uid_t unknownUser = 54321;
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program as another user";
    if (::getpwuid(unknownUser) != nullptr)
        GTEST_SKIP() << "user " << unknownUser << " has an entry in the user database here";
    QTemporaryDir open(QStringLiteral("/tmp/quilmet-programXXXXXX"));
    ASSERT_TRUE(open.isValid());
    const QString copy = open.filePath(QStringLiteral("quilmet"));
    ASSERT_TRUE(QFile::copy(program(), copy));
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
    app.setWorkingDirectory(open.path());
    app.setChildProcessModifier([] {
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
    QFile bundled(QStringLiteral(":/Example.txt"));
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    EXPECT_EQ(sample.readAll(), bundled.readAll());
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(1)));
    EXPECT_EQ(preference("editTextTheme"), QVariant(QStringLiteral("icon_u_upgradeTextBg")));
    EXPECT_EQ(preference("editTextColor"), QVariant(QStringLiteral("black")));
    EXPECT_EQ(preference("Default_text_bg_image_key"), QVariant(QStringLiteral("9527")));
    EXPECT_EQ(preference("Default_text_color_key"), QVariant(QStringLiteral("9527")));
    for (const QString& folder : {home(), home() + QStringLiteral("/Documents"), home() + QStringLiteral("/Library/Preferences")})
        EXPECT_EQ(permissionsOf(folder), mode_t(0700)) << folder.toStdString();
}

TEST_F(AppProcessTest, PreferencesThatAreAFifoDoNotBlockTheStart)
{
    makeFolder(home() + QStringLiteral("/Library/Preferences"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(preferencesFile()).constData(), 0600), 0);
    runUntilTerminated();
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(1)));
    EXPECT_TRUE(QFileInfo(preferencesFile()).isFile() && !QFileInfo(preferencesFile()).isSymLink());
    EXPECT_FALSE(QFileInfo(preferencesFile() + QStringLiteral(".unreadable")).isFile()) << "the FIFO is kept aside";
    EXPECT_TRUE(QFileInfo::exists(preferencesFile() + QStringLiteral(".unreadable")));
}

TEST_F(AppProcessTest, ASecondLaunchCountsAndKeepsTheUsersColour)
{
    runUntilTerminated();
    ns::UserDefaults(preferencesFile()).setObject(QStringLiteral("red"), QStringLiteral("editTextColor"));
    runUntilTerminated();
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(2)));
    EXPECT_EQ(preference("editTextColor"), QVariant(QStringLiteral("red")));
}

TEST_F(AppProcessTest, AnExampleAlreadyInTheLibraryIsNeverOverwritten)
{
    makeFolder(home() + QStringLiteral("/Library"));
    writeFile(example(), "the user's own example\n");
    runUntilTerminated({QStringLiteral("--device"), QStringLiteral("tablet")});
    QFile sample(example());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_EQ(sample.readAll(), QByteArray("the user's own example\n"));
    EXPECT_EQ(preference("uskeyusecount"), QVariant(qint64(1)));
}

TEST_F(AppProcessTest, TerminationEmptiesTheAppsOwnTemporaryFolderOnly)
{
    runUntilTerminated({}, [this] {
        writeFile(home() + QStringLiteral("/tmp/quilmet/shared-copy.pdf"), "copy");
        writeFile(home() + QStringLiteral("/tmp/quilmet/folder/inner.txt"), "copy");
        writeFile(home() + QStringLiteral("/tmp/not-the-apps.txt"), "someone's");
    });
    EXPECT_TRUE(namesIn(home() + QStringLiteral("/tmp/quilmet")).isEmpty());
    EXPECT_EQ(namesIn(home() + QStringLiteral("/tmp")), (QStringList{QStringLiteral("not-the-apps.txt"), QStringLiteral("quilmet")}));
    EXPECT_TRUE(QFileInfo::exists(example()));
}

// Closing the terminal that started the app (SIGHUP) and SIGQUIT end it as SIGTERM does:
// through will terminate, which writes unsaved text and empties the temporary folder.
TEST_F(AppProcessTest, HangUpAndQuitSignalsEndTheAppInAnOrderlyWay)
{
    for (const int signalNumber : {SIGHUP, SIGQUIT}) {
        runUntilTerminated(
            {}, [this] { writeFile(home() + QStringLiteral("/tmp/quilmet/shared-copy.pdf"), "copy"); }, signalNumber);
        EXPECT_TRUE(namesIn(home() + QStringLiteral("/tmp/quilmet")).isEmpty()) << "signal " << signalNumber;
    }
}

// Whether the running app catches or ignores the signal, from its /proc status masks.
bool signalInMask(qint64 pid, const char* mask, int signalNumber)
{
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
        sigaction(SIGHUP, &ignore, &before);
        QProcess app;
        start(app);
        sigaction(SIGHUP, &before, nullptr);
        ASSERT_TRUE(waitUntilStarted(app).contains("i = "));
        const qint64 pid = app.processId();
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
    runUntilTerminated({place.path() + QStringLiteral("/a folder"), place.path() + QStringLiteral("/taken.txt")});
    EXPECT_TRUE(stderrText.contains(QStringLiteral("a folder\": it is a folder"))) << stderrText.toStdString();
    EXPECT_FALSE(stderrText.contains(QStringLiteral("taken.txt"))) << stderrText.toStdString();
}

// The names in the folder by their bytes.
QList<QByteArray> rawNamesIn(const QString& folder)
{
    QList<QByteArray> names;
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
    const QByteArray name = "caf\xe9 \xff.txt";
    const QByteArray path = QFile::encodeName(place.path()) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "bytes", 5), 5);
    ::close(fd);
    // QProcess would pass the argument as text: the child runs the program with the bytes.
    const QByteArray programBytes = QFile::encodeName(program());
    const QByteArray homeBytes = QFile::encodeName(home());
    QProcess app;
    app.setChildProcessModifier([&programBytes, &homeBytes, &path] {
        const char* argv[] = {programBytes.constData(), "--home", homeBytes.constData(), path.constData(), nullptr};
        ::execv(programBytes.constData(), const_cast<char* const*>(argv));
        ::_exit(98);
    });
    app.setProcessEnvironment(appEnvironment());
    app.start(program(), {});
    ASSERT_TRUE(app.waitForStarted());
    ASSERT_TRUE(waitUntilStarted(app).contains("i = "));
    QElapsedTimer waited;
    waited.start();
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
    runUntilTerminated({}, [&] {
        QProcess second;
        start(second, {place.path() + QStringLiteral("/a folder"), place.path() + QStringLiteral("/missing.txt"),
                       place.path() + QStringLiteral("/taken.txt")});
        ASSERT_TRUE(second.waitForFinished(60000));
        status = second.exitCode();
        told = QString::fromLocal8Bit(second.readAllStandardError());
    });
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(told.contains(QStringLiteral("a folder\": it is a folder"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("missing.txt\": no such file"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("taken.txt"))) << told.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("/Documents/taken.txt"))) << "the good file was taken";
}

TEST_F(AppProcessTest, TwoStartsAtOnceLeaveOneInstance)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QProcess first;
        QProcess second;
        start(first);
        start(second);
        QElapsedTimer waited;
        waited.start();
        while (first.state() == QProcess::Running && second.state() == QProcess::Running && waited.elapsed() < 60000) {
            first.waitForFinished(50);
            second.waitForFinished(50);
        }
        QProcess& ended = first.state() == QProcess::Running ? second : first;
        QProcess& running = &ended == &first ? second : first;
        EXPECT_EQ(ended.state(), QProcess::NotRunning) << "one of the two hands over and ends";
        EXPECT_EQ(ended.exitCode(), 0) << ended.readAllStandardError().toStdString();
        EXPECT_EQ(running.state(), QProcess::Running);
        ::kill(pid_t(running.processId()), SIGTERM);
        ASSERT_TRUE(running.waitForFinished(30000));
    }
}

} // namespace
