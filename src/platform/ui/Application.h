#pragma once

#include "platform/ui/Window.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace ui {

class ApplicationDelegate;

// The running app: its life cycle, told to its delegate, and the URLs handed to it.
//
// Start-up ends in did become active. Minimising the key window is will resign active
// then did enter background; restoring it is will enter foreground then did become
// active. Closing the window asks the delegate first; closing it, SIGTERM, SIGINT, SIGHUP,
// SIGQUIT and the desktop's logout are will terminate, then an orderly exit. Focus changes are not life-cycle events. Each event can be fired directly.
// After its delegate, each event is posted on the default notification centre, the
// application as its object. One instance, made on first use. Main thread only.
class Application : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Active, Background };

    static inline const QString didFinishLaunchingNotification = QStringLiteral("ApplicationDidFinishLaunchingNotification");
    static inline const QString willResignActiveNotification = QStringLiteral("ApplicationWillResignActiveNotification");
    static inline const QString didEnterBackgroundNotification = QStringLiteral("ApplicationDidEnterBackgroundNotification");
    static inline const QString willEnterForegroundNotification = QStringLiteral("ApplicationWillEnterForegroundNotification");
    static inline const QString didBecomeActiveNotification = QStringLiteral("ApplicationDidBecomeActiveNotification");
    static inline const QString willTerminateNotification = QStringLiteral("ApplicationWillTerminateNotification");
    // In the options of openURL: the file is to be opened where it is, not copied.
    static inline const QString openURLOptionsOpenInPlaceKey = QStringLiteral("ApplicationOpenURLOptionsOpenInPlaceKey");

    static Application& shared();

    ApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }  // not owned

    State applicationState() const { return state_; }
    bool isTerminating() const { return terminating_; }

    // Start-up: did finish launching, each file handed over as a file URL, then did
    // become active.
    void finishLaunching(const QStringList& files = {});
    // A file given to the app (kept by its bytes), handed to the delegate as a file URL;
    // a file that does not exist, a folder, a device, or a file that the delegate
    // refuses, gets a clear message, also put into `refusal`. True when it was accepted.
    bool openFile(const QString& path, QString* refusal = nullptr);
    bool openURL(const QString& absoluteString, const QVariantMap& options = {});

    void enterBackground();  // will resign active, did enter background
    void enterForeground();  // will enter foreground, did become active
    void terminate();        // will terminate, then the exit action

    // The exit that follows will terminate; quitting the event loop by default.
    void setExitAction(std::function<void()> action);
    // Where refusal messages go; standard error by default.
    void setMessageHandler(std::function<void(const QString&)> handler);
    // Tells the user a refusal through the message handler.
    void report(const QString& message);

    // Watches the window for minimising, restoring and closing.
    void watchWindow(Window* window);
    Window* keyWindow() const;

    // Back to before start-up, without a delegate, for tests that each start afresh.
    void reset();

    // SIGTERM, SIGINT, SIGHUP (unless the app was started ignoring it), SIGQUIT and the
    // desktop's logout become terminate() on the main thread.
    void handleTerminationSignals();

    bool isStatusBarHidden() const;
    void setStatusBarHidden(bool hidden, Window::StatusBarAnimation animation = Window::StatusBarAnimation::None);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Application();

    static bool isUserInput(QEvent::Type type);

    void becomeActive();
    void post(const QString& name);
    void signalArrived();

    ApplicationDelegate* delegate_ = nullptr;
    State state_ = State::Inactive;
    bool terminating_ = false;
    QPointer<Window> watched_;
    std::function<void()> exitAction_;
    std::function<void(const QString&)> messageHandler_;
};

} // namespace ui
