#pragma once

#include <QString>
#include <QVariantMap>

namespace ui {

class Application;
class Window;

// What the app does at the moments of its life cycle, and with a URL handed to it.
// Every method is optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // Start-up; what it answers is not used.
    virtual bool didFinishLaunchingWithOptions(Application&, const QVariantMap&) { return true; }
    // A URL handed over, as the text it came as (a FILE on the command line or from a
    // second instance arrives as a file URL); true when it was accepted.
    virtual bool openURL(Application&, const QString& /*absoluteString*/, const QVariantMap&) { return false; }
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationDidBecomeActive(Application&) {}
    // The user closes the window: true lets the app terminate now; false keeps it
    // running (the delegate may terminate it later, once it has asked the user).
    virtual bool applicationShouldTerminate(Application&) { return true; }
    // Closing the window, SIGTERM, SIGINT, SIGHUP, SIGQUIT and the desktop's logout: nobody is asked.
    virtual void applicationWillTerminate(Application&) {}
    // The orientations the window may take (the platform's mask numbers).
    virtual int supportedInterfaceOrientationsForWindow(Application&, Window*) { return 30; }
};

} // namespace ui
