/*
 * Tests how the application object turns window events, direct calls, signals and command-line
 * files into delegate life-cycle callbacks. RecordingDelegate logs each callback by name, and its
 * accepts and letsTerminate fields decide what openURL and applicationShouldTerminate answer. The
 * fixture resets the shared application and installs the delegate. It also swaps the exit action
 * for a log entry so the test process keeps running, and collects user messages through a handler.
 * TearDown resets the shared object again, and LifeCycleMapping runs a table of actions against a
 * launched application and compares the full log.
 */
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/LaunchArguments.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>
#include <functional>

namespace {

using ui::Application;

class RecordingDelegate : public ui::ApplicationDelegate {
public:
    QStringList log;
    // What openURL returns; false makes the application refuse the file with a message.
    bool accepts = true;
    // What shouldTerminate answers; false keeps the app running and the window open.
    bool letsTerminate = true;
    QUrl lastURL;

    bool didFinishLaunchingWithOptions(Application&, const QVariantMap&) override
    {
        log.append(QStringLiteral("didFinishLaunching"));
        return true;
    }
    bool openURL(Application&, const QString& absoluteString, const QVariantMap&) override
    {
        log.append(QStringLiteral("openURL ") + absoluteString);
        lastURL = QUrl(absoluteString);
        return accepts;
    }
    void applicationWillResignActive(Application&) override { log.append(QStringLiteral("willResignActive")); }
    void applicationDidEnterBackground(Application&) override { log.append(QStringLiteral("didEnterBackground")); }
    void applicationWillEnterForeground(Application&) override { log.append(QStringLiteral("willEnterForeground")); }
    void applicationDidBecomeActive(Application&) override { log.append(QStringLiteral("didBecomeActive")); }
    bool applicationShouldTerminate(Application&) override
    {
        log.append(QStringLiteral("shouldTerminate"));
        return letsTerminate;
    }
    void applicationWillTerminate(Application&) override { log.append(QStringLiteral("willTerminate")); }
};

class ApplicationTest : public ::testing::Test {
public:
    // A reference to the shared instance, which is why SetUp and TearDown both reset it.
    Application& application = Application::shared();
    RecordingDelegate delegate;
    ui::Window window;
    QStringList messages;

    void SetUp() override
    {
        application.reset();
        application.setDelegate(&delegate);
        // The exit action only logs, so each termination shows up as a final "exit" entry.
        application.setExitAction([this] { delegate.log.append(QStringLiteral("exit")); });
        application.setMessageHandler([this](const QString& message) { messages.append(message); });
        window.makeKeyAndVisible();
    }

    void TearDown() override { application.reset(); }

public:
    // Minimising and restoring the window are the window events the mapping expects to become
    // background and foreground callbacks.
    void minimise() { window.setWindowState(Qt::WindowMinimized); }
    void restore() { window.setWindowState(Qt::WindowNoState); }
};

struct LifeCycleCase {
    const char* name;
    std::function<void(ApplicationTest&)> act;
    QStringList expected;
};

class LifeCycleMapping : public ApplicationTest, public ::testing::WithParamInterface<LifeCycleCase> {
public:
    void run() { GetParam().act(*this); }
};

TEST_P(LifeCycleMapping, WindowEventsBecomeLifeCycleEvents)
{
    // Launching first and then clearing the log leaves only the callbacks caused by the action.
    application.finishLaunching();
    delegate.log.clear();
    run();
    EXPECT_EQ(delegate.log, GetParam().expected);
}

// For example, Close asks shouldTerminate before willTerminate and exit, while two terminate calls
// log one termination without asking. A repeated enterBackground adds nothing, and plain focus
// changes log nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Events, LifeCycleMapping,
    ::testing::Values(
        LifeCycleCase{"Minimise", [](ApplicationTest& t) { t.minimise(); },
                      {"willResignActive", "didEnterBackground"}},
        LifeCycleCase{"MinimiseThenRestore",
                      [](ApplicationTest& t) {
                          t.minimise();
                          t.restore();
                      },
                      {"willResignActive", "didEnterBackground", "willEnterForeground", "didBecomeActive"}},
        LifeCycleCase{"Close", [](ApplicationTest& t) { t.window.close(); }, {"shouldTerminate", "willTerminate", "exit"}},
        LifeCycleCase{"CloseTwiceTerminatesOnce",
                      [](ApplicationTest& t) {
                          t.application.terminate();
                          t.application.terminate();
                      },
                      {"willTerminate", "exit"}},
        LifeCycleCase{"FocusChangesAreNoLifeCycleEvents",
                      [](ApplicationTest& t) {
                          QEvent deactivate(QEvent::WindowDeactivate);
                          QCoreApplication::sendEvent(&t.window, &deactivate);
                          QEvent activate(QEvent::WindowActivate);
                          QCoreApplication::sendEvent(&t.window, &activate);
                      },
                      {}},
        LifeCycleCase{"FiredDirectly",
                      [](ApplicationTest& t) {
                          t.application.enterBackground();
                          t.application.enterBackground();
                          t.application.enterForeground();
                      },
                      {"willResignActive", "didEnterBackground", "willEnterForeground", "didBecomeActive"}}),
    [](const ::testing::TestParamInfo<LifeCycleCase>& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, SigtermIsAnOrderlyTermination)
{
    // The signal handling is installed before the signal is raised, and the test then waits on the
    // main thread until the exit entry appears.
    application.handleTerminationSignals();
    application.finishLaunching();
    std::raise(SIGTERM);
    EXPECT_TRUE(ns::MainThread::waitUntil([this] { return delegate.log.contains(QStringLiteral("exit")); }));
    EXPECT_EQ(delegate.log.mid(delegate.log.size() - 2), (QStringList{"willTerminate", "exit"}));
    EXPECT_TRUE(application.isTerminating());
}

TEST_F(ApplicationTest, StartUpHandsEachFileOverBeforeBecomingActive)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.txt"));
    // Opening for writing creates the empty file, so it exists.
    QFile(file).open(QIODevice::WriteOnly);
    // Files given at launch are opened between didFinishLaunching and didBecomeActive, each passed
    // on as a file URL.
    application.finishLaunching({file});
    EXPECT_EQ(delegate.log, (QStringList{"didFinishLaunching", "openURL " + QUrl::fromLocalFile(file).toString(),
                                         "didBecomeActive"}));
    EXPECT_EQ(application.applicationState(), Application::State::Active);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ApplicationTest, MissingOrRefusedFileGetsAClearMessage)
{
    QString refusal;
    // A missing file still reaches openURL and then gives one message naming the path, which also
    // comes back through the refusal parameter.
    EXPECT_FALSE(application.openFile(QStringLiteral("/no/such/file.txt"), &refusal));
    EXPECT_EQ(delegate.log, QStringList{"openURL file:///no/such/file.txt"}) << "the app shows its own refusal";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QLatin1String("/no/such/file.txt")));
    EXPECT_EQ(refusal, messages.first()) << "the refusal goes back to a second start too";
    // A folder gives the second message, and a file the delegate declines gives the third, which
    // mentions that it was not accepted.
    EXPECT_FALSE(application.openFile(QDir::tempPath())) << "a folder is not a file";
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("x.bin"));
    QFile(file).open(QIODevice::WriteOnly);
    delegate.accepts = false;
    EXPECT_FALSE(application.openFile(file));
    EXPECT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages.last().contains(QLatin1String("not accepted")));
}

TEST_F(ApplicationTest, LifeCycleEventsArePostedAfterTheDelegate)
{
    QStringList posted;
    auto& center = ns::NotificationCenter::defaultCenter();
    // Each observer records its name together with the delegate's latest log entry at the moment
    // it fires, which shows the post comes after the matching callback.
    for (const QString& name : {Application::willResignActiveNotification, Application::didEnterBackgroundNotification}) {
        center.addObserver(this, name, &application, [this, &posted, name](const ns::Notification&) {
            posted.append(name + QStringLiteral(" after ") + delegate.log.last());
        });
    }
    application.enterBackground();
    // Removed before the captured locals go out of scope.
    center.removeObserver(static_cast<const void*>(this));
    EXPECT_EQ(posted, (QStringList{Application::willResignActiveNotification + " after willResignActive",
                                   Application::didEnterBackgroundNotification + " after didEnterBackground"}));
}

TEST_F(ApplicationTest, AFileWhoseNameIsNotUtf8ArrivesFromTheCommandLineByItsBytes)
{
    QTemporaryDir folder;
    // The file name is built from raw bytes rather than from a QString, so the test follows the
    // name by its bytes.
    const QByteArray bytes = QFile::encodeName(folder.path()) + "/caf\xe9 \xff.txt";
    // Creating the file with POSIX open uses the exact bytes, and O_EXCL makes the call fail if
    // the name already exists.
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const char* argv[] = {"quilmet", "--device", "phone", bytes.constData()};
    // The device option and its value are read as options, which leaves the path as the one file.
    const ui::LaunchArguments arguments = ui::LaunchArguments::parse(4, argv);
    ASSERT_EQ(arguments.files().size(), 1);
    // The parsed path must map back to the same bytes, and so must the URL the delegate received.
    EXPECT_EQ(ns::PathString::fileSystemPath(arguments.files().first()), bytes);
    EXPECT_TRUE(application.openFile(arguments.files().first()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ns::PathString::fileSystemPath(ns::PathString::fromFileURL(delegate.lastURL)), bytes);
}

TEST_F(ApplicationTest, ClosingTheWindowAsksTheDelegateWhichMayKeepTheAppRunning)
{
    // Registers the window with the application so that closing it asks the delegate.
    application.watchWindow(&window);
    delegate.letsTerminate = false;
    // Refused, so the app keeps running and the window stays visible.
    window.close();
    EXPECT_EQ(delegate.log, QStringList{"shouldTerminate"});
    EXPECT_FALSE(application.isTerminating());
    EXPECT_TRUE(window.isVisible());
    delegate.letsTerminate = true;
    // Allowed the second time, so the full termination follows.
    window.close();
    EXPECT_EQ(delegate.log, (QStringList{"shouldTerminate", "shouldTerminate", "willTerminate", "exit"}));
}

} // namespace
