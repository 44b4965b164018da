/*
 * Runs the single screen window. It keeps a global pointer to the key window, puts the root
 * controller's view at the back, and keeps the status bar in front. A new root runs appearance
 * transitions only while the window is visible, so a root set before makeKeyAndVisible() gets its
 * appearing calls when the window is first shown. Window-state and close events become signals,
 * and the application watches them once makeKeyAndVisible() registers the window.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewController.h"

#include <QCloseEvent>

namespace ui {

namespace {

// A function-local static, so it exists on first use; because it is a QPointer, it reads null
// after the key window is destroyed.
QPointer<Window>& storedKeyWindow()
{
    static QPointer<Window> window;
    return window;
}

} // namespace

Window::Window(const QRectF& frame) : View(frame), statusBar_(new StatusBar(frame.width()))
{
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
    setBackgroundColor(Qt::black);
    setWindowTitle(QStringLiteral("Quilmet"));
    // The fixed size stops the window being resized away from the screen bounds it was built with.
    setFixedSize(frame.size().toSize());
    // The bar is added after construction, and subviewOrderChanged() raises it again whenever the
    // order changes, so it stays above the root view.
    addSubview(statusBar_);
}

Window::~Window()
{
    // The root controller goes first, while its view is still in the window.
    delete root_.data();
}

Window* Window::keyWindow()
{
    return storedKeyWindow();
}

ViewController* Window::rootViewController() const
{
    return root_;
}

ViewController* Window::topPresentedViewController() const
{
    ViewController* top = rootViewController();
    // Follows the chain of presented controllers to its last link, so a root presenting A that
    // presents B answers B.
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    return top;
}

void Window::setRootViewController(ViewController* controller)
{
    // Setting the current controller again does nothing, so no transition or reparenting repeats.
    if (controller == root_)
        return;
    ViewController* old = root_;
    // Read once, so the old and new controllers both see the same visibility for both halves of
    // their transitions.
    const bool visible = isVisible();
    if (old) {
        if (visible)
            old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded())
            old->view()->removeFromSuperview();
        if (visible)
            old->endAppearanceTransition();
        // The old controller is released only after its view has left the window, and only if this
        // window owns it.
        old->releaseIfOwnedBy(this);
    }
    // The root is stored before the null check, so passing null just clears the root.
    root_ = controller;
    if (!controller)
        return;
    // The window takes ownership only of a controller that nobody owns yet.
    controller->adoptIfUnowned(this);
    if (visible)
        controller->beginAppearanceTransition(true, false);
    View* view = controller->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // Index 0 puts the root view at the back of the window's subviews, under the status bar.
    insertSubviewAt(view, 0);
    if (visible)
        controller->endAppearanceTransition();
}

void Window::makeKeyAndVisible()
{
    // The key-window record and the application's watch are set even when the window is already
    // showing.
    storedKeyWindow() = this;
    Application::shared().watchWindow(this);
    // An already visible window returns here, so its root does not get a second appearing
    // transition.
    if (isVisible())
        return;
    if (root_)
        root_->beginAppearanceTransition(true, false);
    show();
    if (root_)
        root_->endAppearanceTransition();
}

void Window::setOverrideUserInterfaceStyle(UserInterfaceStyle style)
{
    interfaceStyle_ = style;
    // Light installs the app's light palette; Unspecified installs a default-constructed QPalette
    // instead.
    setPalette(style == UserInterfaceStyle::Light ? Appearance::lightPalette() : QPalette());
}

void Window::setStatusBarHidden(bool hidden, StatusBarAnimation animation)
{
    // A request for the state the bar is already in is ignored, including any animation it asks
    // for.
    if (hidden == statusBarHidden_)
        return;
    statusBarHidden_ = hidden;
    // shown is the band at the top, for example 0,0,W,h; above is that band moved up by h, fully
    // off-screen.
    const QRectF shown(0, 0, bounds().width(), StatusBar::height);
    const QRectF above = shown.translated(0, -StatusBar::height);
    if (animation == StatusBarAnimation::None) {
        // An immediate change also resets frame and alpha, which clears anything left over from an
        // earlier animation.
        statusBar_->setFrame(shown);
        statusBar_->setAlpha(1);
        statusBar_->setHidden(hidden);
    } else {
        // A bar coming back starts from out of sight; one caught going keeps its place.
        if (!hidden && statusBar_->isHidden()) {
            if (animation == StatusBarAnimation::Slide)
                statusBar_->setFrame(above);
            else
                statusBar_->setAlpha(0);
        }
        // The bar is unhidden in both directions so the motion can be seen; a hide takes effect
        // only in the completion.
        statusBar_->setHidden(false);
        const QPointer<Window> self(this);
        View::animate(statusBarAnimationDuration, [this, hidden, animation, shown, above] {
            if (animation == StatusBarAnimation::Slide)
                statusBar_->setFrame(hidden ? above : shown);
            else
                statusBar_->setAlpha(hidden ? 0 : 1);
        }, [self, shown](bool finished) {
            // A hide finishes only if the window still exists, the animation ran to its end and no
            // later call showed the bar again. Frame and alpha are then restored, so the next show
            // starts from the normal place.
            if (!self || !finished || !self->statusBarHidden_)
                return;
            self->statusBar_->setHidden(true);
            self->statusBar_->setFrame(shown);
            self->statusBar_->setAlpha(1);
        });
    }
    // Every view in the tree is marked for layout now, so content takes or gives back the band's
    // room before the bar finishes moving.
    relayoutAll(this);
}

void Window::relayoutAll(View* view)
{
    view->setNeedsLayout();
    for (View* subview : view->subviews())
        relayoutAll(subview);
}

void Window::subviewOrderChanged()
{
    statusBar_->raise();
}

void Window::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only edges are signalled: entering or leaving the minimised state, not any other state
        // change.
        const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
        const bool isMinimized = windowState() & Qt::WindowMinimized;
        if (isMinimized && !wasMinimized)
            emit minimized();
        else if (wasMinimized && !isMinimized)
            emit restored();
    }
    View::changeEvent(event);
}

void Window::closeEvent(QCloseEvent* event)
{
    // With no guard set the close always goes ahead; a guard answering false ignores the event and
    // emits nothing.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    emit closing();
    event->accept();
}

} // namespace ui
