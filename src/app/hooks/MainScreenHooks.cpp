#include "app/hooks/MainScreenHooks.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/MainViewController.h"
#include "app/StaticObjects.h"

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
