#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

namespace ui {

class NavigationBar;
class View;

// A stack of controllers under a navigation bar. The stack, and so the top, changes at
// once on every push and pop; an animation only moves the views. The bar lies below
// the status bar when the controller's view reaches under it, and a band of the bar's
// background fills the space behind the status bar. While a push or pop slides, taps
// and scrolls on the stack and its bar are ignored. The navigation controller owns the
// controllers pushed without an owner and releases them once they are popped.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    static constexpr double transitionDuration = 0.35;
    static constexpr double hideShowBarDuration = 0.2;

    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);
    ~NavigationController() override;

    QList<ViewController*> viewControllers() const;
    void setViewControllers(const QList<ViewController*>& controllers, bool animated);
    ViewController* topViewController() const;
    // The controller presented over the top one, else the top one.
    ViewController* visibleViewController() const;

    // Pushing a controller that is already on a stack does nothing.
    void pushViewController(ViewController* controller, bool animated);
    // The root stays: popping it does nothing and answers nullptr.
    ViewController* popViewControllerAnimated(bool animated);
    QList<ViewController*> popToRootViewControllerAnimated(bool animated);
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);

    NavigationBar* navigationBar();
    // The state changes at once; animated, the bar slides off the top or back in while
    // the content grows or shrinks with it, on the scheduler.
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    // The area below the bar where the top controller's view goes, in this view's bounds.
    QRectF contentFrame();

    int supportedInterfaceOrientations() const override;
    // The top controller's.
    DeviceProfile::Orientation preferredInterfaceOrientationForPresentation() const override;

protected:
    void loadView() override;
    QList<ViewController*> childrenForAppearance() const override;

private:
    friend class NavigationContainerView;

    void layout();
    // The bar, its status band and the content where the hidden state puts them.
    void placeViews();
    qreal statusBarOverlap() const;
    void refreshBar();
    // Swaps the top views; `forward` slides the incoming one in from the right.
    void show(ViewController* incoming, ViewController* outgoing, bool animated, bool forward,
              std::function<void()> done = {});
    void finishTransition();
    void ignoreInputDuringTransition();
    void stopIgnoringInput();
    void take(ViewController* controller);
    void release(const QList<QPointer<ViewController>>& controllers);

    QList<QPointer<ViewController>> stack_;
    NavigationBar* bar_ = nullptr;
    View* band_ = nullptr;
    View* content_ = nullptr;
    bool barHidden_ = false;
    QList<QPointer<View>> transitionViews_;
    QPointer<View> shield_;
};

} // namespace ui
