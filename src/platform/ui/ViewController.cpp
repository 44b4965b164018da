/*
 * Manages a controller's lazily loaded root view, its place in a tree of parent and child
 * controllers, the will/did appearance callbacks, and modal presentation. Presentations are
 * recorded on the root of the parent chain. Presenting puts the presented view inside a backdrop
 * view added to the window and begins both appearance transitions. When animated, the view slides
 * up from the backdrop's bottom edge while the backdrop fades in, and the animation's completion
 * ends the transitions. Dismissing reverses this, removes the view from the backdrop and deletes
 * the backdrop.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Black at alpha 102 of 255, that is 40 percent, shown behind a form sheet that leaves the screen
// uncovered.
const QColor dimmingColor(0, 0, 0, 102);

} // namespace

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController()
{
    // A presentation still moving ends while this controller is whole.
    for (View* moving : {presentationView_.data(), view_.data()}) {
        if (moving)
            moving->removeAllAnimations();
    }
    delete view_.data();
    delete presentationView_.data();
}

View* ViewController::view()
{
    if (!view_) {
        loadView();
        // A loadView() override that sets no view falls back to the default white view.
        // viewDidLoad() runs after each load, that is, whenever view_ was null when asked.
        if (!view_)
            ViewController::loadView();
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView()
{
    auto* view = new View(DeviceProfile::current().bounds());
    view->setBackgroundColor(Qt::white);
    setView(view);
}

void ViewController::setView(View* view)
{
    if (view == view_)
        return;
    // The replaced view loses its link back to this controller and is deleted later rather than at
    // once.
    if (view_) {
        view_->viewController_ = nullptr;
        view_->deleteLater();
    }
    view_ = view;
    if (view_)
        view_->viewController_ = this;
}

void ViewController::setTitle(const QString& title)
{
    title_ = title;
    navigationItem()->setTitle(title);
}

NavigationItem* ViewController::navigationItem()
{
    if (!navigationItem_)
        navigationItem_ = new NavigationItem(this);
    return navigationItem_;
}

QList<ViewController*> ViewController::childViewControllers() const
{
    QList<ViewController*> children;
    for (const QPointer<ViewController>& child : children_) {
        if (child)
            children.append(child);
    }
    return children;
}

void ViewController::addChildViewController(ViewController* child)
{
    // Ignores null, this controller itself and a child it already has. A child of another
    // controller is moved here, and it becomes this one's QObject child only if it has no QObject
    // parent yet.
    if (!child || child == this || child->parent_ == this)
        return;
    child->removeFromParentViewController();
    child->parent_ = this;
    child->adoptIfUnowned(this);
    children_.append(child);
}

void ViewController::removeFromParentViewController()
{
    if (!parent_)
        return;
    // The QObject parent is left as it is, so a controller adopted in addChildViewController()
    // stays owned.
    parent_->children_.removeAll(QPointer<ViewController>(this));
    parent_ = nullptr;
}

NavigationController* ViewController::navigationController() const
{
    for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (auto* navigation = qobject_cast<NavigationController*>(ancestor))
            return navigation;
    }
    return nullptr;
}

int ViewController::supportedInterfaceOrientations() const
{
    return DeviceProfile::current().supportedOrientationsMask();
}

DeviceProfile::Orientation ViewController::preferredInterfaceOrientationForPresentation() const
{
    return DeviceProfile::current().orientation();
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

QList<ViewController*> ViewController::childrenForAppearance() const
{
    return childViewControllers();
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // A transition toward the state already shown or being reached is ignored, for example
    // beginning to appear while Appearing or Appeared.
    const bool showing = appearState_ == AppearState::Appearing || appearState_ == AppearState::Appeared;
    if (appearing == showing)
        return;
    appearanceAnimated_ = animated;
    if (appearing) {
        // The view is loaded before viewWillAppear(), so the callback can use it.
        view();
        appearState_ = AppearState::Appearing;
        viewWillAppear(animated);
    } else {
        appearState_ = AppearState::Disappearing;
        viewWillDisappear(animated);
    }
    for (ViewController* child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    if (appearState_ == AppearState::Appearing) {
        appearState_ = AppearState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearState_ == AppearState::Disappearing) {
        appearState_ = AppearState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    // Children still mid-transition end after this controller's did-callback. This step goes by
    // childViewControllers(), not childrenForAppearance().
    finishAppearance(childViewControllers());
}

void ViewController::finishAppearance(const QList<ViewController*>& controllers)
{
    for (ViewController* controller : controllers) {
        if (controller->appearState_ == AppearState::Appearing
            || controller->appearState_ == AppearState::Disappearing)
            controller->endAppearanceTransition();
    }
}

void ViewController::adoptIfUnowned(QObject* holder)
{
    if (!parent())
        setParent(holder);
}

void ViewController::releaseIfOwnedBy(QObject* holder)
{
    // Deletes only when holder is the QObject parent, the case that adoptIfUnowned() set up.
    if (parent() == holder)
        deleteLater();
}

ViewController* ViewController::presentationHost()
{
    ViewController* host = this;
    // Presentations are kept on the root of the parent chain, so a child presents and dismisses
    // through that root.
    while (host->parent_)
        host = host->parent_;
    return host;
}

ViewController* ViewController::presentedViewController() const
{
    return const_cast<ViewController*>(this)->presentationHost()->presented_;
}

ViewController* ViewController::presentingViewController() const
{
    for (const ViewController* controller = this; controller; controller = controller->parent_) {
        if (controller->presenting_)
            return controller->presenting_;
    }
    return nullptr;
}

bool ViewController::coversScreen() const
{
    // Every style except FormSheet covers the screen, and a form sheet does too on a phone.
    return modalPresentationStyle_ != ModalPresentationStyle::FormSheet || DeviceProfile::current().isPhone();
}

bool ViewController::hidesPresenter() const
{
    // For example, a form sheet on a device that is not a phone leaves its presenter appeared, and
    // so do OverFullScreen and CurrentContext.
    return modalPresentationStyle_ != ModalPresentationStyle::OverFullScreen
        && modalPresentationStyle_ != ModalPresentationStyle::CurrentContext && coversScreen();
}

void ViewController::presentViewController(ViewController* controller, bool animated, Completion completion)
{
    ViewController* host = presentationHost();
    // Refuses null, the host itself, a controller already presented and a controller that is
    // another's child.
    if (!controller || controller == host || controller->presenting_ || controller->parent_)
        return;
    if (host->presented_) {
        NSLOG(QStringLiteral("A controller that already presents another one cannot present a second one"));
        return;
    }
    controller->adoptIfUnowned(host);
    host->presented_ = controller;
    controller->presenting_ = host;
    const bool hides = controller->hidesPresenter();
    controller->beginAppearanceTransition(true, animated);
    if (hides)
        host->beginAppearanceTransition(false, animated);
    host->placePresentedView(controller, presentationContext(controller));
    const QPointer<ViewController> presented(controller);
    const QPointer<ViewController> presenter(host);
    // Guarded pointers, because either controller may be destroyed before the animation ends; its
    // transition is then not ended.
    auto finish = [presented, presenter, hides, completion](bool) {
        if (presented)
            presented->endAppearanceTransition();
        if (hides && presenter)
            presenter->endAppearanceTransition();
        if (completion)
            completion();
    };
    View* backdrop = controller->presentationView_;
    // Without animation, or when no window received a backdrop, the transitions end at once.
    if (!animated || !backdrop) {
        finish(true);
        return;
    }
    View* view = controller->view();
    const QRectF frame = view->frame();
    // Puts the view's top at the backdrop's bottom edge: in a backdrop 800 high, a top of 100
    // moves down by 700. The block brings it back while the backdrop fades in, and the view with
    // it as its subview.
    view->setFrame(frame.translated(0, backdrop->bounds().height() - frame.top()));
    backdrop->setAlpha(0);
    View::animate(presentationDuration, [view, backdrop, frame] {
        view->setFrame(frame);
        backdrop->setAlpha(1);
    }, finish);
}

std::optional<QRectF> ViewController::presentationContext(const ViewController* controller)
{
    // Only CurrentContext uses an area: the navigation controller's view if there is one,
    // otherwise this controller's, converted to window coordinates.
    if (controller->modalPresentationStyle_ != ModalPresentationStyle::CurrentContext)
        return std::nullopt;
    ViewController* context = navigationController() ? navigationController() : this;
    View* area = context->view();
    return area->convertRectToView(area->bounds(), nullptr);
}

void ViewController::placePresentedView(ViewController* controller, const std::optional<QRectF>& context)
{
    Window* window = view_ ? view_->window() : nullptr;
    // When neither this controller's view nor a key window gives a window, nothing is placed and
    // presentationView_ stays null.
    if (!window)
        window = Window::keyWindow();
    if (!window)
        return;
    const QRectF area = context.value_or(window->bounds());
    auto* backdrop = new View(area);
    // A backdrop over the whole window follows the window's size; one over a context area keeps
    // its frame.
    if (!context)
        backdrop->setAutoresizingMask(View::FlexibleWidth | View::FlexibleHeight);
    QRectF frame(QPointF(0, 0), area.size());
    if (!controller->coversScreen()) {
        backdrop->setBackgroundColor(dimmingColor);
        const QPointF centre = frame.center();
        // A form sheet gets a fixed size centred in the area. For example, 500 by 600 in an area
        // of 1000 by 800 gives origin (250, 100).
        frame = QRectF(0, 0, formSheetWidth, formSheetHeight);
        frame.moveCenter(centre);
    }
    View* presented = controller->view();
    presented->setFrame(frame);
    backdrop->addSubview(presented);
    window->addSubview(backdrop);
    controller->presentationView_ = backdrop;
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion)
{
    ViewController* host = presentationHost();
    // Called on the presenter, this dismisses what it presents; called on a presented controller,
    // it dismisses that controller. Otherwise only the completion runs.
    ViewController* target = host->presented_ ? host->presented_.data() : host->presenting_ ? host : nullptr;
    if (!target) {
        if (completion)
            completion();
        return;
    }
    target->presenting_->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, Completion completion)
{
    ViewController* controller = presented_;
    // Anything the dismissed controller itself presents goes first, without animation.
    if (controller->presented_)
        controller->dismissPresented(false, {});
    View* backdrop = controller->presentationView_;
    if (backdrop) {
        // A presentation still moving in ends at once.
        backdrop->removeAllAnimations();
        controller->view()->removeAllAnimations();
    }
    const bool hides = controller->hidesPresenter();
    controller->beginAppearanceTransition(false, animated);
    if (hides)
        beginAppearanceTransition(true, animated);
    // The links are cleared before the animation, so a new presentation can begin while this one
    // moves out.
    presented_ = nullptr;
    controller->presenting_ = nullptr;
    const QPointer<ViewController> dismissed(controller);
    const QPointer<ViewController> presenter(this);
    auto finish = [dismissed, presenter, hides, completion](bool) {
        if (dismissed) {
            // The view leaves the backdrop before the backdrop is deleted, because a superview
            // owns its subviews and would delete the view with it.
            if (dismissed->view_)
                dismissed->view_->removeFromSuperview();
            delete dismissed->presentationView_.data();
            dismissed->endAppearanceTransition();
        }
        if (hides && presenter)
            presenter->endAppearanceTransition();
        if (dismissed && presenter)
            dismissed->releaseIfOwnedBy(presenter);
        if (completion)
            completion();
    };
    if (!animated || !backdrop) {
        finish(true);
        return;
    }
    View* view = controller->view();
    // The distance that moves the view's top to the backdrop's bottom edge, the reverse of the
    // slide-in.
    const qreal below = backdrop->bounds().height() - view->frame().top();
    View::animate(presentationDuration, [view, backdrop, below] {
        view->setFrame(view->frame().translated(0, below));
        backdrop->setAlpha(0);
    }, finish);
}

} // namespace ui
