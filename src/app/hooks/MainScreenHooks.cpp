#include "app/hooks/MainScreenHooks.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/CenterListBiz.h"
#include "app/ContentsViewBiz.h"
#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/MainScreenPlaceholder.h"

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

void MainScreenHooks::switchToHome()
{
    MainViewBiz::switchToHome();
}

void MainScreenHooks::setCurrentCenterListView(ui::ViewController* controller)
{
    CenterListBiz::setCurrentCenterListView(controller);
}

ui::ViewController* MainScreenHooks::getCurrentContentsView()
{
    return StaticObjects::shareCurrentStaticObjects()->currentContentsViewController();
}

void MainScreenHooks::showContentsView(ui::ViewController* controller)
{
    CenterListBiz::showContentsView(controller);
}

void MainScreenHooks::dismissContentsView()
{
    ContentsViewBiz::dismissContentsView();
}

ui::View* MainScreenHooks::viewForCenterList(ui::ViewController* mainScreen)
{
    auto* placeholder = qobject_cast<MainScreenPlaceholder*>(mainScreen);
    return placeholder ? placeholder->viewForCenterList() : nullptr;
}
