/*
 * Default main-screen hooks: the main screen is a MainViewController kept in the application
 * delegate, and the column and contents-pane calls pass straight to the Biz layer. The part
 * getters and the theme bar act only when the given controller casts to MainViewController;
 * otherwise they give nil or do nothing.
 */
#include "app/hooks/MainScreenHooks.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/CenterListBiz.h"
#include "app/ContentsViewBiz.h"
#include "app/MainViewBiz.h"
#include "app/MainViewController.h"
#include "app/ViewForCenterList.h"
#include "kit/ORVAThemeBarView.h"
#include "platform/ui/ImageView.h"

namespace {

// qobject_cast gives nil for nil or for a controller of any other class, and the callers below
// turn that into a nil result or an early return.
MainViewController* asMainView(ui::ViewController* mainScreen)
{
    return qobject_cast<MainViewController*>(mainScreen);
}

} // namespace

ui::ViewController* MainScreenHooks::shareMainViewController()
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    if (delegate && delegate->mainViewController())
        return delegate->mainViewController();
    auto* mainScreen = new MainViewController;
    // Without a delegate the screen is stored nowhere, so every call makes a new one.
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
    return ContentsViewBiz::getCurrentContentsView();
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
    MainViewController* mainView = asMainView(mainScreen);
    return mainView ? mainView->viewForCenterList() : nullptr;
}

ui::View* MainScreenHooks::centerListLeftShadow(ui::ViewController* mainScreen)
{
    MainViewController* mainView = asMainView(mainScreen);
    return mainView ? mainView->centerListLeftShadow() : nullptr;
}

ui::View* MainScreenHooks::centerListRightShadow(ui::ViewController* mainScreen)
{
    MainViewController* mainView = asMainView(mainScreen);
    return mainView ? mainView->centerListRightShadow() : nullptr;
}

ui::ImageView* MainScreenHooks::imageViewBackground(ui::ViewController* mainScreen)
{
    MainViewController* mainView = asMainView(mainScreen);
    return mainView ? mainView->imageViewBackground() : nullptr;
}

void MainScreenHooks::showThemeBar(ui::ViewController* mainScreen, const QStringList& pictureNames)
{
    MainViewController* mainView = asMainView(mainScreen);
    if (!mainView)
        return;
    // The kit's bar is shared, so each call configures it again; the last main screen passed
    // becomes its delegate and hosts it.
    ORVAThemeBarView* bar = ORVAThemeBarView::shareThemesView();
    bar->configureThemesView(pictureNames, mainView->view());
    bar->setDelegate(mainView);
    bar->showThemeBar(false);
}
