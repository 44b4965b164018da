/*
 * Drives the tablet's main screen through the AppHooks interfaces: it places controllers into the
 * centre column or over the whole screen, brings the contents pane in and keeps the column shadows
 * in order. Two input-blocking overlays live here. One is the opening-file overlay, found again
 * through its tag on the host view. The other is the freeze view, kept in a function-local
 * QPointer and hidden rather than destroyed. StaticObjects supplies the current modal and contents
 * controllers that several methods check before they act.
 */
#include "app/MainViewBiz.h"

#include "app/AppDelegate.h"
#include "app/CenterListBiz.h"
#include "app/ContentsViewBiz.h"
#include "app/MainViewLoadingHooks.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/GuardedCompletion.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/TypingBlocker.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

using Geometry = ui::ScreenGeometry;

namespace {

// The opening overlay fades in to overlayAlpha and back out to 0; each fade takes
// overlayFadeSeconds.
constexpr double overlayFadeSeconds = 0.25;
constexpr qreal overlayAlpha = 0.5;

QRectF screenBounds()
{
    return ui::DeviceProfile::current().bounds();
}

ui::View* mainView()
{
    return MainViewBiz::shareMainViewController()->view();
}

QPointer<ui::View>& freezeView()
{
    // A QPointer reads null once the view is destroyed, so addFreezeView then builds a fresh one
    // instead of using a dangling pointer.
    static QPointer<ui::View> view;
    return view;
}

} // namespace

ui::ViewController* MainViewBiz::shareMainViewController()
{
    return AppHooks::mainScreen().shareMainViewController();
}

void MainViewBiz::switchToHome()
{
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    if (ui::ViewController* modal = state->staticCurrentModalViewController())
        modal->dismissViewControllerAnimated(true);
    // Cleared even when no modal was shown, so a dismissed controller is never left recorded as
    // current.
    state->setStaticCurrentModalViewController(nullptr);

    FileListHooks& list = AppHooks::fileList();
    ui::NavigationController* navigation = list.shareListViewController();
    switchMenuTo(navigation, CenterColumn);
    navigation->popToRootViewControllerAnimated(true);
    ui::ViewController* top = navigation->topViewController();
    list.reloadFolderContents(top);

    // edit is called only while the list is editing, so a list not in edit mode is left as it is.
    if (list.isEditing(top))
        list.edit(top);
    // The search steps run every time, whether or not a search was active.
    list.didCancelSearch(top);
    list.didFinishSearch(top);
    list.clearSearchBar(top);
    list.resignSearchBar(top);
}

// The controller becomes the main screen's child; a view that newly enters the shown
// main screen brings its controller's appearance, as on the platform.
void MainViewBiz::place(ui::ViewController* controller, ui::View* target)
{
    ui::ViewController* main = shareMainViewController();
    main->addChildViewController(controller);
    ui::View* view = controller->view();
    // A view already in the target is only brought to the front; its controller gets no appearance
    // calls, so it is not told it appears a second time.
    if (view->superview() == target) {
        target->bringSubviewToFront(view);
        return;
    }
    target->addSubview(view);
    if (main->appearState() == ui::ViewController::AppearState::Appeared) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
    }
}

void MainViewBiz::switchMenuTo(ui::ViewController* controller, int switchMenuType)
{
    if (!controller)
        return;
    ui::ViewController* main = shareMainViewController();
    ui::View* target = nullptr;
    if (switchMenuType == CenterColumn) {
        // The frame is in the target's coordinates: for example, with a status bar of 20 points on
        // a screen 768 high, the list is the column's width by 748.
        controller->view()->setFrame(
            QRectF(0, 0, Geometry::tabletListColumnWidth, screenBounds().height() - Geometry::statusBarHeight));
        target = AppHooks::mainScreen().viewForCenterList(main);
    } else if (switchMenuType == WholeScreen) {
        target = main->view();
    }
    if (target)
        place(controller, target);
    // Recorded even when the type matched no target, so the centre column's record can name a
    // controller that was never placed.
    CenterListBiz::setCurrentCenterListView(controller);
}

// The screen it replaces goes past the guard of a changed editor in it; a new screen
// that then does not show goes too.
void MainViewBiz::showContentsView(ui::ViewController* controller)
{
    if (!controller)
        return;
    // Either callback may run after the controller is destroyed; the QPointer then reads null and
    // both callbacks do nothing.
    const QPointer<ui::ViewController> coming(controller);
    AppHooks::editor().guardUnsavedText(
        [coming] {
            if (!coming)
                return;
            // The off-screen frame is set before placing, so the view is added beyond the right
            // edge and pushContentsView slides it from there.
            coming->view()->setFrame(ContentsViewBiz::offScreenFrame());
            place(coming, mainView());
            ContentsViewBiz::pushContentsView(coming);
        },
        [coming] {
            // Deleted only when nothing adopted it; a controller already under a parent is left to
            // that parent.
            if (coming && !coming->parentViewController())
                coming->deleteLater();
        });
}

void MainViewBiz::removeContentsView(ui::ViewController* controller)
{
    if (!controller || controller == StaticObjects::shareCurrentStaticObjects()->currentContentsViewController())
        return;
    controller->view()->removeFromSuperview();
    controller->beginAppearanceTransition(false, false);
    controller->endAppearanceTransition();
    ui::ViewController* main = shareMainViewController();
    // Released only when the main screen is its parent; a controller under another parent has only
    // its view removed and is told it disappeared.
    if (controller->parentViewController() == main) {
        controller->removeFromParentViewController();
        controller->releaseIfOwnedBy(main);
    }
}

void MainViewBiz::showThemeBarView()
{
    AppHooks::mainScreen().showThemeBar(
        shareMainViewController(),
        {QStringLiteral("ios7_pad_background"), QStringLiteral("fff"), QStringLiteral("hhhh")});
}

void MainViewBiz::switchBackgroundView(const ui::Image& image)
{
    if (ui::ImageView* background = AppHooks::mainScreen().imageViewBackground(shareMainViewController()))
        background->setImage(image);
}

ui::View* MainViewBiz::openingOverlayHost()
{
    // On a tablet the overlay covers the main screen; on a phone it covers the delegate's window,
    // or the key window when there is no delegate or the delegate has no window.
    if (!isRunningOniPhone())
        return mainView();
    AppDelegate* delegate = shareAppDelegate();
    return delegate && delegate->window() ? delegate->window() : ui::Window::keyWindow();
}

void MainViewBiz::freezedOpeningFile()
{
    ui::View* host = openingOverlayHost();
    if (!host)
        return;
    // Found by its tag, so a freeze during a fade-out reuses that overlay instead of stacking a
    // second one, and its alpha restarts from 0.
    ui::View* overlay = host->viewWithTag(openingOverlayTag);
    if (!overlay) {
        // Over the whole host, whatever its size.
        overlay = new ui::View(host->bounds());
        overlay->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
        ui::TypingBlocker::add(overlay);
    }
    overlay->setTag(openingOverlayTag);
    overlay->setAlpha(0);
    overlay->setBackgroundColor(Qt::transparent);
    host->addSubview(overlay);
    ui::View::animate(overlayFadeSeconds, [overlay] { overlay->setAlpha(overlayAlpha); });
}

void MainViewBiz::unfreezedOpeningFile()
{
    ui::View* host = openingOverlayHost();
    ui::View* overlay = host ? host->viewWithTag(openingOverlayTag) : nullptr;
    if (!overlay)
        return;
    // Only a fade that ran to its end removes it: a freeze meanwhile keeps it.
    ui::View::animate(overlayFadeSeconds, [overlay] { overlay->setAlpha(0); },
                      ui::GuardedCompletion::forView(overlay, [overlay](bool finished) {
                          if (!finished)
                              return;
                          overlay->removeFromSuperview();
                          overlay->deleteLater();
                      }));
}

void MainViewBiz::addFreezeView()
{
    ui::View* main = mainView();
    // Made once, at the screen's size at that time; later calls only unhide it and bring it in
    // front of anything added since.
    if (!freezeView()) {
        auto* view = new ui::View(QRectF(QPointF(), screenBounds().size()));
        view->setBackgroundColor(Qt::transparent);
        ui::TypingBlocker::add(view);
        main->addSubview(view);
        freezeView() = view;
    }
    freezeView()->setHidden(false);
    main->bringSubviewToFront(freezeView());
}

void MainViewBiz::removeFreezeView()
{
    // Hidden rather than removed, so the next addFreezeView reuses the same view.
    if (freezeView())
        freezeView()->setHidden(true);
}

ORVALoadingViewHooks* MainViewBiz::loadingViewHooks()
{
    // A single shared instance made on first call; callers neither own it nor delete it.
    static MainViewLoadingHooks hooks;
    return &hooks;
}

void MainViewBiz::showiPadViewController(ui::View* view)
{
    if (!view)
        return;
    // Each call makes a new container, so two calls leave two stacked containers until each is
    // removed.
    auto* container = new ui::View(QRectF(QPointF(), screenBounds().size()));
    container->setBackgroundColor(Qt::transparent);
    ui::TypingBlocker::add(container);
    container->addSubview(view);
    view->setCenter(container->bounds().center());
    mainView()->addSubview(container);
}

QRectF MainViewBiz::newFrameForContentsNavigationControllerView(bool fullScreen)
{
    const QRectF screen = screenBounds();
    if (isRunningOniPhone())
        return screen;
    // If tabletColumnsWidth is 384, the pane at rest on a 1024-wide screen starts at x 384 and is
    // 640 wide; full screen it starts at 0 and is 1024 wide.
    const qreal left = fullScreen ? 0 : Geometry::tabletColumnsWidth;
    return QRectF(left, Geometry::statusBarHeight, screen.width() - left, screen.height() - Geometry::statusBarHeight);
}

void MainViewBiz::bringShadowFront()
{
    ui::ViewController* main = shareMainViewController();
    MainScreenHooks& hooks = AppHooks::mainScreen();
    // Handles the right shadow, then the left, and skips a missing one; so here the left ends
    // frontmost, and in sentShadowBack it ends furthest back.
    for (ui::View* shadow : {hooks.centerListRightShadow(main), hooks.centerListLeftShadow(main)}) {
        if (shadow)
            main->view()->bringSubviewToFront(shadow);
    }
}

void MainViewBiz::sentShadowBack()
{
    ui::ViewController* main = shareMainViewController();
    MainScreenHooks& hooks = AppHooks::mainScreen();
    for (ui::View* shadow : {hooks.centerListRightShadow(main), hooks.centerListLeftShadow(main)}) {
        if (shadow)
            main->view()->sendSubviewToBack(shadow);
    }
}
