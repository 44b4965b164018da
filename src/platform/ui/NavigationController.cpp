/*
 * Implements a stack of view controllers shown one at a time under a navigation bar. loadView
 * builds a container holding the content area, a band behind the status bar, and the bar. layout
 * places them from the status-bar overlap and the bar's hidden state. Push, pop and
 * setViewControllers change stack_ first and refresh the bar from the top two controllers. They
 * then call show, which sends the appearance callbacks, slides the views when animated, and runs
 * the release step in its finish. A transparent shield blocks input during a slide, and a slide
 * still running ends before the next one starts.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace ui {

// The navigation controller's own view: it lays the bar out again whenever its size or
// its place in the window changes.
class NavigationContainerView : public View {
public:
    // owner_ is a QPointer, so a container that outlives its controller lays out nothing.
    NavigationContainerView(NavigationController* owner, const QRectF& frame) : View(frame), owner_(owner) {}

protected:
    void layoutSubviews() override
    {
        if (owner_)
            owner_->layout();
    }
    // The status-bar overlap depends on where the view sits in its window, so a move into a window
    // needs a new layout.
    void didMoveToWindow() override { layoutSubviews(); }

private:
    QPointer<NavigationController> owner_;
};

namespace {

// The band behind the status bar: it continues the bar's background upwards.
class StatusBand : public View {
public:
    // The band takes no input, so it never handles taps itself.
    explicit StatusBand(NavigationBar* bar) : bar_(bar) { setUserInteractionEnabled(false); }

protected:
    void draw(QPainter& painter, const QRectF& rect) override
    {
        // The rect is extended downward by the bar height, as drawBackground expects a rect whose
        // bottom is the bar's bottom edge. The band then shows the upper part of the bar's own
        // background.
        if (bar_)
            bar_->drawBackground(painter, QRectF(rect.left(), rect.top(), rect.width(), rect.height() + NavigationBar::height));
    }

private:
    QPointer<NavigationBar> bar_;
};

// Lies over the whole stack while a push or pop slides: the outgoing screen still shows,
// but takes no taps, as on the platform.
class TransitionShield : public View {
public:
    // Transparent so the sliding screens show through. The resizing mask keeps it covering the
    // container when the container changes size.
    explicit TransitionShield(const QRectF& frame) : View(frame)
    {
        setBackgroundColor(Qt::transparent);
        setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    }

protected:
    // Each handler accepts the event and does nothing with it, so no input reaches the screens
    // below.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
};

} // namespace

NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent)
{
    // Before loadView, content_ and bar_ are null, so the push only records the root. loadView
    // later refreshes the bar and puts the top view into the content area.
    if (root)
        pushViewController(root, false);
}

NavigationController::~NavigationController()
{
    // A transition's end needs this controller whole.
    finishTransition();
}

void NavigationController::loadView()
{
    const QRectF screen = DeviceProfile::current().bounds();
    auto* container = new NavigationContainerView(this, screen);
    container->setBackgroundColor(Qt::white);
    content_ = new View(screen);
    bar_ = new NavigationBar(screen.width());
    band_ = new StatusBand(bar_);
    container->addSubview(content_);
    // Added after the content and before the bar, so the band draws over the content and the bar
    // draws over both.
    container->addSubview(band_);
    container->addSubview(bar_);
    // The bar's back button pops with animation.
    connect(bar_, &NavigationBar::backButtonPressed, this, [this] { popViewControllerAnimated(true); });
    // The band repaints whenever the bar's background colour or picture changes.
    connect(bar_, &NavigationBar::backgroundChanged, band_, [this] { band_->update(); });
    setView(container);
    // Pushes made before the view existed found bar_ null, so the bar's items are set here.
    refreshBar();
    if (ViewController* top = topViewController())
        content_->addSubview(top->view());
    layout();
}

NavigationBar* NavigationController::navigationBar()
{
    // The bare view() call is there so that bar_, created in loadView, is set before it is
    // returned.
    view();
    return bar_;
}

// How far the status bar reaches into the container: StatusBar::height minus the container's top
// in window coordinates, never negative. It is 0 without a window or when the status bar is
// hidden. A container at y 0 gets the full height, and one at or below that height gets 0.
qreal NavigationController::statusBarOverlap() const
{
    View* container = content_ ? content_->superview() : nullptr;
    Window* window = container ? container->window() : nullptr;
    if (!window || window->isStatusBarHidden())
        return 0;
    const qreal top = container->convertPointToView(QPointF(0, 0), nullptr).y();
    return qMax<qreal>(0, StatusBar::height - top);
}

// With overlap o, content starts at o + 44 below the view's top, or at the top when the bar is
// hidden. The height never goes below 0.
QRectF NavigationController::contentFrame()
{
    view();
    const qreal overlap = statusBarOverlap();
    const QRectF area = view()->bounds();
    const qreal top = barHidden_ ? 0 : overlap + NavigationBar::height;
    return QRectF(area.left(), area.top() + top, area.width(), qMax<qreal>(0, area.height() - top));
}

void NavigationController::layout()
{
    // Nothing is laid out before loadView has created the bar.
    if (!bar_)
        return;
    placeViews();
    bar_->setHidden(barHidden_);
    // The band is hidden when the bar is hidden or when the status bar does not reach into the
    // view.
    band_->setHidden(barHidden_ || statusBarOverlap() == 0);
}

// Only sets frames, so it can run inside an animation block; setting the hidden state is left to
// layout.
void NavigationController::placeViews()
{
    const qreal overlap = statusBarOverlap();
    const qreal width = view()->bounds().width();
    // A hidden bar waits above the top, so that it can slide in from there.
    const qreal offset = barHidden_ ? -(overlap + NavigationBar::height) : 0;
    bar_->setFrame(QRectF(0, overlap + offset, width, NavigationBar::height));
    band_->setFrame(QRectF(0, offset, width, overlap));
    content_->setFrame(contentFrame());
    // Every child of the content area is made to fill it.
    for (View* view : content_->subviews())
        view->setFrame(content_->bounds());
}

// No change, no animation, no bar or no window all lead straight to layout. When animating, the
// bar and band are shown first so a hiding bar stays visible while it slides up. placeViews in the
// animation moves the bar to its new offset and resizes the content. The completion's layout then
// applies the final hidden state, but only if the animation finished and the controller still
// exists.
void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    const bool changes = hidden != barHidden_;
    barHidden_ = hidden;
    if (!changes || !animated || !bar_ || !view()->window()) {
        layout();
        return;
    }
    bar_->setHidden(false);
    band_->setHidden(statusBarOverlap() == 0);
    const QPointer<NavigationController> self(this);
    View::animate(hideShowBarDuration, [this] { placeViews(); }, [self](bool finished) {
        if (self && finished)
            self->layout();
    });
}

// Controllers destroyed while on the stack are skipped, so the result holds no nulls.
QList<ViewController*> NavigationController::viewControllers() const
{
    QList<ViewController*> controllers;
    for (const QPointer<ViewController>& controller : stack_) {
        if (controller)
            controllers.append(controller);
    }
    return controllers;
}

ViewController* NavigationController::topViewController() const
{
    const QList<ViewController*> controllers = viewControllers();
    return controllers.isEmpty() ? nullptr : controllers.last();
}

ViewController* NavigationController::visibleViewController() const
{
    if (ViewController* presented = presentedViewController())
        return presented;
    return topViewController();
}

QList<ViewController*> NavigationController::childrenForAppearance() const
{
    // Only the top controller is given forwarded appearance callbacks.
    ViewController* top = topViewController();
    return top ? QList<ViewController*>{top} : QList<ViewController*>{};
}

int NavigationController::supportedInterfaceOrientations() const
{
    return DeviceProfile::current().supportedOrientationsMask();
}

DeviceProfile::Orientation NavigationController::preferredInterfaceOrientationForPresentation() const
{
    const ViewController* top = topViewController();
    return top ? top->preferredInterfaceOrientationForPresentation()
               : ViewController::preferredInterfaceOrientationForPresentation();
}

void NavigationController::refreshBar()
{
    if (!bar_)
        return;
    const QList<ViewController*> controllers = viewControllers();
    ViewController* top = controllers.isEmpty() ? nullptr : controllers.last();
    ViewController* below = controllers.size() < 2 ? nullptr : controllers.at(controllers.size() - 2);
    // The controller below the top supplies the item that becomes the back button's title.
    bar_->setItems(top ? top->navigationItem() : nullptr, below ? below->navigationItem() : nullptr);
}

void NavigationController::take(ViewController* controller)
{
    // The controller is detached from any former parent before it becomes a child here.
    controller->removeFromParentViewController();
    addChildViewController(controller);
    stack_.append(controller);
}

// Skips controllers already destroyed. A controller's view is taken out only while it is still in
// this content area.
void NavigationController::release(const QList<QPointer<ViewController>>& controllers)
{
    for (ViewController* controller : controllers) {
        if (!controller)
            continue;
        controller->removeFromParentViewController();
        if (controller->isViewLoaded() && controller->view()->superview() == content_)
            controller->view()->removeFromSuperview();
        controller->releaseIfOwnedBy(this);
    }
}

// A transition still running when the next one starts ends at once.
void NavigationController::finishTransition()
{
    // The list is copied and cleared first, so the loop is unaffected by anything that runs while
    // animations are removed.
    const QList<QPointer<View>> views = transitionViews_;
    transitionViews_.clear();
    for (View* view : views) {
        if (view)
            view->removeAllAnimations();
    }
    // The shield is lifted even when no transition was running.
    stopIgnoringInput();
}

void NavigationController::ignoreInputDuringTransition()
{
    View* container = content_ ? content_->superview() : nullptr;
    // No container means the view is not loaded yet, and a second shield is never added.
    if (!container || shield_)
        return;
    shield_ = new TransitionShield(container->bounds());
    container->addSubview(shield_);
}

void NavigationController::stopIgnoringInput()
{
    if (View* shield = shield_.data()) {
        // shield_ is cleared before removal, so a nested call finds nothing to remove.
        shield_ = nullptr;
        shield->removeFromSuperview();
        shield->deleteLater();
    }
}

void NavigationController::show(ViewController* incoming, ViewController* outgoing, bool animated, bool forward,
                                std::function<void()> done)
{
    finishTransition();
    if (incoming && content_)
        incoming->view();  // loaded before the callbacks start, as the platform does
    // Appearance callbacks are sent only while this controller is itself on screen or appearing.
    const bool showing = appearState() == AppearState::Appeared || appearState() == AppearState::Appearing;
    if (showing && outgoing)
        outgoing->beginAppearanceTransition(false, animated);
    if (showing && incoming)
        incoming->beginAppearanceTransition(true, animated);
    const QPointer<ViewController> in(incoming);
    const QPointer<ViewController> out(outgoing);
    // Runs once, at the end of the slide, or at once when nothing slides. It lifts the shield and
    // takes the outgoing view out of the content area. It resets that view's frame so it is not
    // shifted the next time it shows. It ends the appearance callbacks in the order they began,
    // then runs done, the release of popped or dropped controllers.
    auto finish = [this, in, out, showing, done](bool) {
        stopIgnoringInput();
        if (out && out->isViewLoaded() && out->view()->superview() == content_) {
            out->view()->removeFromSuperview();
            out->view()->setFrame(content_->bounds());
        }
        if (showing && out)
            out->endAppearanceTransition();
        if (showing && in)
            in->endAppearanceTransition();
        if (done)
            done();
    };
    // Without a loaded view or an incoming controller nothing is placed, but the callbacks still
    // end and done still runs.
    if (!content_ || !incoming) {
        finish(true);
        return;
    }
    const QRectF area = content_->bounds();
    View* inView = incoming->view();
    View* outView = outgoing && outgoing->isViewLoaded() ? outgoing->view() : nullptr;
    // A slide happens only when animated and the outgoing view is in the content area now.
    const bool slides = animated && outView && outView->superview() == content_;
    // A push starts one full width to the right, and a pop starts 30% of a width to the left.
    // Example, width 320: a push starts at x 320 while the outgoing view leaves to -96; a pop
    // starts at -96 while the outgoing view leaves to 320.
    inView->setFrame(slides ? area.translated(forward ? area.width() : -area.width() * 0.3, 0) : area);
    // On a pop the incoming view goes below the outgoing one, which slides off over it.
    if (slides && !forward)
        content_->insertSubviewBelow(inView, outView);
    else
        content_->addSubview(inView);
    if (!slides) {
        finish(true);
        return;
    }
    // Stored so finishTransition can stop this slide when the next transition starts or the
    // controller is destroyed.
    transitionViews_ = {inView, outView};
    ignoreInputDuringTransition();
    View::animate(transitionDuration, [inView, outView, area, forward] {
        inView->setFrame(area);
        outView->setFrame(area.translated(forward ? -area.width() * 0.3 : area.width(), 0));
    }, finish);
}

void NavigationController::pushViewController(ViewController* controller, bool animated)
{
    // Rejects null, this controller itself, any controller with a parent (ones already on this
    // stack included) and any controller that is presented.
    if (!controller || controller == this || controller->parentViewController() || controller->presentingViewController())
        return;
    // Read before take, since after it the new controller is the top.
    ViewController* outgoing = topViewController();
    take(controller);
    refreshBar();
    show(controller, outgoing, animated, true);
}

ViewController* NavigationController::popViewControllerAnimated(bool animated)
{
    const QList<ViewController*> controllers = viewControllers();
    if (controllers.size() < 2)
        return nullptr;
    // Pops to the controller below the top and returns the one that was on top.
    const QList<ViewController*> popped = popToViewController(controllers.at(controllers.size() - 2), animated);
    return popped.isEmpty() ? nullptr : popped.first();
}

QList<ViewController*> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    const QList<ViewController*> controllers = viewControllers();
    // With only the root on the stack, popToViewController returns an empty list.
    return controllers.isEmpty() ? QList<ViewController*>{} : popToViewController(controllers.first(), animated);
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated)
{
    const QList<ViewController*> controllers = viewControllers();
    const qsizetype index = controllers.indexOf(controller);
    // Nothing happens when the controller is not on the stack or is already on top.
    if (index < 0 || index == controllers.size() - 1)
        return {};
    const QList<ViewController*> popped = controllers.mid(index + 1);
    ViewController* outgoing = controllers.last();
    QList<QPointer<ViewController>> gone;
    for (ViewController* controller : popped) {
        // The popped controllers leave stack_ at once, so viewControllers and the bar change now.
        // They stay children until release runs at the end of the transition; gone holds them as
        // QPointers, so any destroyed meanwhile are skipped.
        stack_.removeAll(QPointer<ViewController>(controller));
        gone.append(controller);
    }
    refreshBar();
    show(controller, outgoing, animated, false, [this, gone] { release(gone); });
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated)
{
    ViewController* outgoing = topViewController();
    const QList<ViewController*> previous = viewControllers();
    QList<QPointer<ViewController>> dropped;
    for (ViewController* old : viewControllers()) {
        if (!controllers.contains(old))
            dropped.append(old);
    }
    stack_.clear();
    for (ViewController* controller : controllers) {
        // Nulls and repeats are skipped. Controllers already children here are kept without being
        // detached, and the rest are taken from their current parent.
        if (controller && !stack_.contains(controller)) {
            if (controller->parentViewController() != this)
                take(controller);
            else
                stack_.append(controller);
        }
    }
    refreshBar();
    ViewController* incoming = topViewController();
    // With the same top there is no transition, so dropped controllers are released at once.
    if (incoming == outgoing) {
        release(dropped);
        return;
    }
    // Like a pop when the new top was on the stack already, else like a push.
    const bool forward = !previous.contains(incoming);
    // Example: from [A,B,C], setting [A,B] shows B like a pop, because B was on the stack; setting
    // [A,D] slides D in like a push.
    show(incoming, outgoing, animated, forward, [this, dropped] { release(dropped); });
}

} // namespace ui
