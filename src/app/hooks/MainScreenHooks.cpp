#include "app/hooks/MainScreenHooks.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/MainScreenPlaceholder.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

constexpr qreal paneLeft = 384;
constexpr qreal statusBandHeight = 20;
constexpr qreal toolBarHeight = 49;
constexpr qreal menuColumnWidth = 64;

QRectF screenBounds()
{
    return ui::DeviceProfile::current().bounds();
}

bool isLandscape(int orientation)
{
    return orientation == int(ui::DeviceProfile::Orientation::LandscapeRight)
        || orientation == int(ui::DeviceProfile::Orientation::LandscapeLeft);
}

// The bottom safe-area inset of the window's root view.
qreal bottomInset()
{
    ui::Window* window = ui::Window::keyWindow();
    ui::ViewController* root = window ? window->rootViewController() : nullptr;
    return root ? ui::SafeArea::insetsOf(root->view()).bottom() : 0;
}

void placeContentsPane(bool fullScreen)
{
    ui::ViewController* shown = StaticObjects::shareCurrentStaticObjects()->currentContentsViewController();
    if (!shown)
        return;
    const QRectF screen = screenBounds();
    const qreal left = fullScreen ? 0 : paneLeft;
    shown->view()->setFrame(QRectF(left, statusBandHeight, screen.width() - left, screen.height() - statusBandHeight));
}

} // namespace

ui::ViewController* MainScreenHooks::shareMainViewController()
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    if (delegate && delegate->mainViewController())
        return delegate->mainViewController();
    auto* mainScreen = new MainScreenPlaceholder;
    if (delegate)
        delegate->setMainViewController(mainScreen);
    return mainScreen;
}

void MainScreenHooks::setCurrentCenterListView(ui::ViewController* controller)
{
    if (controller)
        StaticObjects::shareCurrentStaticObjects()->setCurrentCenterListViewController(controller);
}

ui::ViewController* MainScreenHooks::getCurrentContentsView()
{
    return StaticObjects::shareCurrentStaticObjects()->currentContentsViewController();
}

void MainScreenHooks::showContentsView(ui::ViewController* controller)
{
    if (!controller)
        return;
    dismissContentsView();
    ui::ViewController* mainScreen = shareMainViewController();
    const QRectF screen = ui::DeviceProfile::current().bounds();
    mainScreen->addChildViewController(controller);
    controller->view()->setFrame(QRectF(paneLeft, statusBandHeight, screen.width() - paneLeft,
                                        screen.height() - statusBandHeight));
    mainScreen->view()->addSubview(controller->view());
    StaticObjects::shareCurrentStaticObjects()->setCurrentContentsViewController(controller);
}

void MainScreenHooks::dismissContentsView()
{
    if (ui::DeviceProfile::current().isPhone())
        return;
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    ui::ViewController* shown = state->currentContentsViewController();
    state->setCurrentContentsViewController(nullptr);
    if (!shown)
        return;
    shown->view()->removeFromSuperview();
    shown->removeFromParentViewController();
    shown->deleteLater();
}

void MainScreenHooks::showContentsViewToFullScreen()
{
    placeContentsPane(true);
}

void MainScreenHooks::showContentsViewToBack()
{
    placeContentsPane(false);
}

void MainScreenHooks::showiPadViewController(ui::View* view)
{
    if (!view)
        return;
    auto* container = new ui::View(screenBounds());
    container->setBackgroundColor(Qt::transparent);
    container->addSubview(view);
    view->setCenter(container->bounds().center());
    shareMainViewController()->view()->addSubview(container);
}

QRectF MainScreenHooks::newFrameForContentsToolBar(bool fullScreen, int interfaceOrientation)
{
    const QRectF screen = screenBounds();
    const qreal b = bottomInset();
    if (ui::DeviceProfile::current().isPhone())
        return QRectF(0, screen.height() - toolBarHeight - b, screen.width(), toolBarHeight);
    if (isLandscape(interfaceOrientation))
        return QRectF(0, screen.height() - toolBarHeight - statusBandHeight - b,
                      fullScreen ? screen.width() : screen.width() - paneLeft, toolBarHeight);
    return QRectF(0, screen.height() - menuColumnWidth - toolBarHeight - b, screen.width(), toolBarHeight);
}

QRectF MainScreenHooks::newFrameForContentsNavigationControllerView(bool fullScreen)
{
    const QRectF screen = screenBounds();
    if (ui::DeviceProfile::current().isPhone())
        return screen;
    const qreal left = fullScreen ? 0 : paneLeft;
    return QRectF(left, statusBandHeight, screen.width() - left, screen.height() - statusBandHeight);
}
