/*
 * Default file-list hooks: the navigation controller lives in the application delegate and is made
 * with an empty root controller on first use; no controller is taken to be the list.
 */
#include "app/hooks/FileListHooks.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "platform/ui/NavigationController.h"

ui::NavigationController* FileListHooks::shareListViewController()
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    if (delegate && delegate->navigationController())
        return delegate->navigationController();
    auto* navigation = new ui::NavigationController(new ui::ViewController);
    // Without a delegate nothing keeps the controller, so each call makes a new one.
    if (delegate)
        delegate->setNavigationController(navigation);
    return navigation;
}

bool FileListHooks::isListViewController(ui::ViewController*)
{
    return false;
}
