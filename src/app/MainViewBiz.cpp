#include "app/MainViewBiz.h"

#include "app/MainViewController.h"
#include "app/ViewForCenterList.h"
#include "app/hooks/AppHooks.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"

ui::ViewController* MainViewBiz::shareMainViewController()
{
    return AppHooks::mainScreen().shareMainViewController();
}

namespace {

MainViewController* mainViewController()
{
    return qobject_cast<MainViewController*>(MainViewBiz::shareMainViewController());
}

} // namespace

void MainViewBiz::switchMenuTo(ui::ViewController* controller, int switchMenuType)
{
    MainViewController* mainScreen = mainViewController();
    if (!controller || !mainScreen)
        return;
    ui::View* target = nullptr;
    if (switchMenuType == CenterColumn) {
        const QRectF screen = ui::DeviceProfile::current().bounds();
        controller->view()->setFrame(QRectF(0, 0, MainViewController::centerListWidth,
                                            screen.height() - MainViewController::statusBandHeight));
        target = mainScreen->viewForCenterList();
    } else if (switchMenuType == WholeScreen) {
        target = mainScreen->view();
    }
    if (target) {
        if (controller->parentViewController() != mainScreen)
            mainScreen->addChildViewController(controller);
        if (controller->view()->superview() == target)
            target->bringSubviewToFront(controller->view());
        else
            target->addSubview(controller->view());
    }
    AppHooks::mainScreen().setCurrentCenterListView(controller);
}

void MainViewBiz::bringShadowFront()
{
    if (MainViewController* mainScreen = mainViewController()) {
        mainScreen->view()->bringSubviewToFront(mainScreen->centerListRightShadow());
        mainScreen->view()->bringSubviewToFront(mainScreen->centerListLeftShadow());
    }
}

void MainViewBiz::sentShadowBack()
{
    if (MainViewController* mainScreen = mainViewController()) {
        mainScreen->view()->sendSubviewToBack(mainScreen->centerListRightShadow());
        mainScreen->view()->sendSubviewToBack(mainScreen->centerListLeftShadow());
    }
}
