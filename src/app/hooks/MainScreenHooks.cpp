#include "app/hooks/MainScreenHooks.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/MainViewController.h"
#include "app/StaticObjects.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr qreal paneLeft = 384;
constexpr qreal statusBandHeight = 20;

} // namespace

ui::ViewController* MainScreenHooks::shareMainViewController()
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    if (delegate && delegate->mainViewController())
        return delegate->mainViewController();
    auto* mainScreen = new MainViewController;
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
