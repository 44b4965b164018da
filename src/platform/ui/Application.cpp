/*
 * Drives the app's life cycle from three sources: direct calls, the watched window's minimise,
 * restore and close signals, and termination signals passed through a socket pair to the main
 * loop. Each step sets the state, tells the delegate, then posts the matching notification.
 * Termination runs once: it installs an event filter that drops user input, tells the delegate,
 * posts, then runs the exit action. Opening a file checks it with stat, and refusals go through
 * the replaceable message handler.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// The signal handler writes into one end; the main loop reads the other.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // Only the async-signal-safe write happens here; the byte wakes the socket notifier, which
    // calls terminate on the main thread.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

// Empty when the path (by its bytes, a link followed) is a regular file.
QString whyNoFile(const QString& path)
{
    struct stat info {};
    // stat follows a symbolic link, so a link to a regular file passes. The folder check comes
    // before the regular-file check, so a folder gets its own message; a device node gives "it is
    // not a regular file".
    if (::stat(ns::PathString::fileSystemPath(path).constData(), &info) != 0)
        return QStringLiteral("no such file");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    return QString();
}

} // namespace

Application& Application::shared()
{
    // Allocated on the first call and never deleted.
    static Application* application = new Application;
    return *application;
}

Application::Application()
{
    reset();
}

void Application::reset()
{
    // Clears the delegate and state, removes the input filter that terminate installs, lets go of
    // the watched window's signals and close guard, and restores the default exit and message
    // handlers.
    delegate_ = nullptr;
    state_ = State::Inactive;
    terminating_ = false;
    if (QCoreApplication* core = QCoreApplication::instance())
        core->removeEventFilter(this);
    watchWindow(nullptr);
    exitAction_ = [] { QCoreApplication::exit(0); };
    messageHandler_ = [](const QString& message) {
        std::fprintf(stderr, "quilmet: %s\n", message.toLocal8Bit().constData());
    };
}

void Application::setExitAction(std::function<void()> action)
{
    exitAction_ = std::move(action);
}

void Application::setMessageHandler(std::function<void(const QString&)> handler)
{
    messageHandler_ = std::move(handler);
}

void Application::report(const QString& message)
{
    if (messageHandler_)
        messageHandler_(message);
}

void Application::post(const QString& name)
{
    ns::NotificationCenter::defaultCenter().postNotificationName(name, this);
}

void Application::finishLaunching(const QStringList& files)
{
    if (delegate_)
        delegate_->didFinishLaunchingWithOptions(*this, {});
    post(didFinishLaunchingNotification);
    for (const QString& file : files)
        openFile(file);
    becomeActive();
}

bool Application::openFile(const QString& path, QString* refusal)
{
    // Refused files reach the delegate too, so that the app shows its own refusal.
    const QString why = whyNoFile(path);
    // The path is made absolute before it becomes a fully encoded file URL. Example: a folder
    // reaches the delegate, fails whatever the delegate answers, and reports `cannot open
    // "<name>": it is a folder, not a file`.
    const bool accepted = openURL(ns::PathString::fileURL(ns::PathString::madeAbsolute(path)).toString(QUrl::FullyEncoded));
    if (accepted && why.isEmpty())
        return true;
    const QString shown = ns::PathString::displayName(path);
    const QString message = why.isEmpty() ? QStringLiteral("the file \"%1\" was not accepted").arg(shown)
                                          : QStringLiteral("cannot open \"%1\": %2").arg(shown, why);
    report(message);
    if (refusal)
        *refusal = message;
    return false;
}

bool Application::openURL(const QString& absoluteString, const QVariantMap& options)
{
    // Without a delegate every URL is refused.
    return delegate_ && delegate_->openURL(*this, absoluteString, options);
}

void Application::becomeActive()
{
    // The state changes before the delegate hears, so the delegate already reads Active.
    state_ = State::Active;
    if (delegate_)
        delegate_->applicationDidBecomeActive(*this);
    post(didBecomeActiveNotification);
}

void Application::enterBackground()
{
    // A second minimise, or one during termination, does nothing. From Active or Inactive the app
    // passes through Inactive while will resign active is told.
    if (state_ == State::Background || terminating_)
        return;
    state_ = State::Inactive;
    if (delegate_)
        delegate_->applicationWillResignActive(*this);
    post(willResignActiveNotification);
    state_ = State::Background;
    if (delegate_)
        delegate_->applicationDidEnterBackground(*this);
    post(didEnterBackgroundNotification);
}

void Application::enterForeground()
{
    // Only an app in the background can come to the foreground.
    if (state_ != State::Background || terminating_)
        return;
    state_ = State::Inactive;
    if (delegate_)
        delegate_->applicationWillEnterForeground(*this);
    post(willEnterForegroundNotification);
    becomeActive();
}

void Application::terminate()
{
    // Runs once; every later close or signal returns here at once.
    if (terminating_)
        return;
    terminating_ = true;
    // What the delegate writes now is the last word: keys and clicks still queued would
    // change the text after it was kept, so none reaches a view any more.
    if (QCoreApplication* core = QCoreApplication::instance())
        core->installEventFilter(this);
    if (delegate_)
        delegate_->applicationWillTerminate(*this);
    post(willTerminateNotification);
    // The exit action comes after the notification. By default it makes the event loop exit with
    // code 0.
    if (exitAction_)
        exitAction_();
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // Input is swallowed only while terminating, and only for the types listed in isUserInput;
    // every other event passes to the base filter.
    if (terminating_ && isUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

bool Application::isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

void Application::watchWindow(Window* window)
{
    // Watching the same window again changes nothing. A new window first disconnects the old one
    // and clears its close guard.
    if (watched_ == window)
        return;
    if (watched_) {
        disconnect(watched_, nullptr, this, nullptr);
        watched_->setCloseGuard({});
    }
    watched_ = window;
    if (!window)
        return;
    // The guard answers true when termination is already under way, when there is no delegate, or
    // when the delegate agrees.
    window->setCloseGuard([this] { return terminating_ || !delegate_ || delegate_->applicationShouldTerminate(*this); });
    connect(window, &Window::minimized, this, &Application::enterBackground);
    connect(window, &Window::restored, this, &Application::enterForeground);
    connect(window, &Window::closing, this, &Application::terminate);
}

Window* Application::keyWindow() const
{
    return Window::keyWindow();
}

void Application::handleTerminationSignals()
{
    // Setup happens once: a second call, or a failed socketpair, returns without touching any
    // handlers.
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    // The notifier watches the read end from the main loop, so terminate runs outside the signal
    // handler.
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &Application::signalArrived);
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls that the signal interrupts instead of making them fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGQUIT, &action, nullptr);
    // The terminal that started the app closes; a start under nohup keeps ignoring it.
    struct sigaction hangUp = {};
    if (sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &action, nullptr);
#ifndef QT_NO_SESSIONMANAGER
    // The desktop's logout asks nobody either.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { terminate(); });
#endif
}

void Application::signalArrived()
{
    char byte = 0;
    // One byte is drained per wake-up. terminate ignores every call after the first, so repeated
    // signals lead to a single termination.
    [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
    terminate();
}

bool Application::isStatusBarHidden() const
{
    Window* window = keyWindow();
    // Without a key window the status bar counts as hidden.
    return !window || window->isStatusBarHidden();
}

void Application::setStatusBarHidden(bool hidden, Window::StatusBarAnimation animation)
{
    // Without a key window the request is dropped.
    if (Window* window = keyWindow())
        window->setStatusBarHidden(hidden, animation);
}

} // namespace ui
