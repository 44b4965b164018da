#pragma once

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/View.h"

#include <functional>

namespace ui {

class StatusBar;
class ViewController;

// The app's one window, standing for the device's screen: a window of the screen's
// fixed size (one point is one pixel) showing the root controller's view, what is
// presented over it, and the status bar band on top. The window owns its root
// controller (a replaced one that it owned is released).
class Window : public View {
    Q_OBJECT
public:
    explicit Window(const QRectF& frame = DeviceProfile::current().bounds());
    ~Window() override;

    ViewController* rootViewController() const;
    void setRootViewController(ViewController* controller);
    // The controller on top of the root's presentations (the root when none).
    ViewController* topPresentedViewController() const;

    // Shows the window and makes it the key window, which the application watches for
    // the life cycle (minimising, restoring, closing).
    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow() == this; }
    static Window* keyWindow();

    // How the status bar comes and goes: at once, fading, or sliding off the top.
    enum class StatusBarAnimation { None, Fade, Slide };
    static constexpr double statusBarAnimationDuration = 0.35;

    // The light look whatever the app's; Unspecified follows the app.
    enum class UserInterfaceStyle { Unspecified, Light };
    UserInterfaceStyle overrideUserInterfaceStyle() const { return interfaceStyle_; }
    void setOverrideUserInterfaceStyle(UserInterfaceStyle style);

    StatusBar* statusBar() const { return statusBar_; }
    // The content takes the band's room at once; an animated bar moves on the scheduler.
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);

    // Asked when the user closes the window: false keeps it open (no closing is told).
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

signals:
    void minimized();
    void restored();
    void closing();

protected:
    void subviewOrderChanged() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void relayoutAll(View* view);

    QPointer<ViewController> root_;
    std::function<bool()> closeGuard_;
    StatusBar* statusBar_;
    bool statusBarHidden_ = false;
    UserInterfaceStyle interfaceStyle_ = UserInterfaceStyle::Unspecified;
};

} // namespace ui
