/*
 * Moves the tablet's contents pane: it slides a controller in from the right while fading it in,
 * slides it out while fading it out, and widens it to full screen or brings it back. StaticObjects
 * holds the pane's current controller, and MainViewBiz supplies the frames and the shadow's order.
 * One process-wide flag is raised when a slide starts and lowered by the slide's completion, so
 * callers can ask whether a file is still opening. On a phone the current contents view is the top
 * of the file list's stack.
 */
#include "app/ContentsViewBiz.h"

#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/GuardedCompletion.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

using Geometry = ui::ScreenGeometry;

namespace {

constexpr double slideSeconds = 0.5;
constexpr double fadeInSeconds = 0.2;
constexpr double fadeOutSeconds = 0.35;
constexpr double fullScreenSeconds = 0.3;
constexpr qreal portraitBarsHeight = 64;

QRectF screenBounds()
{
    return ui::DeviceProfile::current().bounds();
}

qreal rootViewBottomInset()
{
    ui::Window* window = ui::Window::keyWindow();
    ui::ViewController* root = window ? window->rootViewController() : nullptr;
    return root ? ui::SafeArea::insetsOf(root->view()).bottom() : 0;
}

} // namespace

// A function-local static gives one flag for the whole process. It is returned by reference so
// that animation completions can lower it later.
bool& ContentsViewBiz::openingFile()
{
    static bool opening = false;
    return opening;
}

bool ContentsViewBiz::isOpeningFile()
{
    return openingFile();
}

ui::ViewController* ContentsViewBiz::getCurrentContentsView()
{
    if (isRunningOniPhone())
        return AppHooks::fileList().shareListViewController()->topViewController();
    return StaticObjects::shareCurrentStaticObjects()->currentContentsViewController();
}

void ContentsViewBiz::setCurrentContentsView(ui::ViewController* controller)
{
    if (controller)
        StaticObjects::shareCurrentStaticObjects()->setCurrentContentsViewController(controller);
}

void ContentsViewBiz::pushContentsView(ui::ViewController* controller)
{
    // The old pane is dismissed first because dismissView clears the stored controller. Recording
    // the new one afterwards keeps it from being wiped.
    dismissView(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController());
    pushView(controller);
    setCurrentContentsView(controller);
    // The shadow is raised again once the new pane is in place.
    MainViewBiz::bringShadowFront();
}

// A changed editor in the pane goes only past its guard.
void ContentsViewBiz::dismissContentsView()
{
    // A phone has no contents pane, so nothing is dismissed there.
    if (isRunningOniPhone())
        return;
    AppHooks::editor().guardUnsavedText([] {
        dismissView(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController());
        MainViewBiz::bringShadowFront();
    });
}

void ContentsViewBiz::showContentsViewToFullScreen()
{
    pushViewToFullScreen(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController());
    // The shadow goes behind the pane once the pane widens to full screen.
    MainViewBiz::sentShadowBack();
}

void ContentsViewBiz::showContentsViewToBack()
{
    pushViewToBack(StaticObjects::shareCurrentStaticObjects()->currentContentsViewController());
}

QRectF ContentsViewBiz::offScreenFrame()
{
    const QRectF screen = screenBounds();
    // The x origin equals the screen's width, so the pane rests just past the right edge. It keeps
    // the width left by the columns and starts below the status bar.
    return QRectF(screen.width(), Geometry::statusBarHeight, screen.width() - Geometry::tabletColumnsWidth,
                  screen.height() - Geometry::statusBarHeight);
}

void ContentsViewBiz::pushView(ui::ViewController* controller)
{
    openingFile() = true;
    if (!controller)
        return;
    ui::View* view = controller->view();
    // The view starts fully transparent, fades in over 0.2 s and slides to its resting frame over
    // 0.5 s. The flag drops when the slide ends, whether or not it finished.
    view->setAlpha(0);
    ui::View::animate(fadeInSeconds, [view] { view->setAlpha(1); });
    const QRectF rest = MainViewBiz::newFrameForContentsNavigationControllerView(false);
    ui::View::animate(slideSeconds, [view, rest] { view->setFrame(rest); }, [](bool) { openingFile() = false; });
}

void ContentsViewBiz::dismissView(ui::ViewController* controller)
{
    // The flag and the stored controller are cleared before the animation starts, so a following
    // push can go ahead at once.
    openingFile() = false;
    StaticObjects::shareCurrentStaticObjects()->setCurrentContentsViewController(nullptr);
    if (!controller)
        return;
    ui::View* view = controller->view();
    // The guarded pointer becomes null if the controller is deleted during the 0.5 s slide, and
    // the completion then skips the removal.
    const QPointer<ui::ViewController> leaving(controller);
    ui::View::animate(fadeOutSeconds, [view] { view->setAlpha(0); });
    ui::View::animate(slideSeconds, [view] { view->setFrame(offScreenFrame()); },
                      ui::GuardedCompletion::forView(view, [leaving](bool) {
                          if (leaving)
                              MainViewBiz::removeContentsView(leaving);
                      }));
}

void ContentsViewBiz::pushViewToFullScreen(ui::ViewController* controller)
{
    openingFile() = true;
    if (!controller)
        return;
    ui::View* view = controller->view();
    const QRectF full = MainViewBiz::newFrameForContentsNavigationControllerView(true);
    // The full-screen frame comes from MainViewBiz, and the flag drops when the 0.3 s animation
    // ends.
    ui::View::animate(fullScreenSeconds, [view, full] { view->setFrame(full); }, [](bool) { openingFile() = false; });
}

void ContentsViewBiz::pushViewToBack(ui::ViewController* controller)
{
    openingFile() = true;
    if (!controller)
        return;
    ui::View* view = controller->view();
    const QRectF rest = MainViewBiz::newFrameForContentsNavigationControllerView(false);
    // The pane keeps the full width while it slides back, then takes its own.
    const QRectF wide(rest.left(), rest.top(), screenBounds().width(), rest.height());
    ui::View::animate(fullScreenSeconds, [view, wide] { view->setFrame(wide); },
                      ui::GuardedCompletion::forView(view, [view, rest](bool finished) {
                          // The resting frame is applied even when the slide is interrupted. Only
                          // a finished slide lowers the flag and raises the shadow.
                          view->setFrame(rest);
                          if (!finished)
                              return;
                          openingFile() = false;
                          MainViewBiz::bringShadowFront();
                      }));
}

QRectF ContentsViewBiz::newFrameForContentsToolBar(bool fullScreen, qint64 interfaceOrientation)
{
    const QRectF screen = screenBounds();
    const qreal bottom = rootViewBottomInset();
    // On a phone the bar spans the screen's width just above the bottom inset.
    if (isRunningOniPhone())
        return QRectF(0, screen.height() - Geometry::toolBarHeight - bottom, screen.width(), Geometry::toolBarHeight);
    // A tablet in portrait keeps the bar above 64 points of bars. In landscape it sits above the
    // status bar's height, full-width in full screen and otherwise narrowed by the columns' width.
    const bool landscape = Geometry::isLandscape(interfaceOrientation);
    if (!landscape)
        return QRectF(0, screen.height() - portraitBarsHeight - Geometry::toolBarHeight - bottom, screen.width(),
                      Geometry::toolBarHeight);
    return QRectF(0, screen.height() - Geometry::toolBarHeight - Geometry::statusBarHeight - bottom,
                  fullScreen ? screen.width() : screen.width() - Geometry::tabletColumnsWidth, Geometry::toolBarHeight);
}
