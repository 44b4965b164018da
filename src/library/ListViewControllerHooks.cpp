#include "library/ListViewControllerHooks.h"

#include "app/hooks/AppHooks.h"
#include "library/ListViewController.h"

void ListViewControllerHooks::install()
{
    AppHooks::setFileList(std::make_unique<ListViewControllerHooks>());
}

ui::NavigationController* ListViewControllerHooks::shareListViewController()
{
    return ListViewController::shareListViewController();
}

bool ListViewControllerHooks::isListViewController(ui::ViewController* controller)
{
    return qobject_cast<ListViewController*>(controller) != nullptr;
}

void ListViewControllerHooks::resignSearchBar(ui::ViewController* list)
{
    if (auto* fileList = qobject_cast<ListViewController*>(list); fileList && fileList->searchBar())
        fileList->searchBar()->resignFirstResponder();
}

void ListViewControllerHooks::copyFileFromInbox(const QUrl& url)
{
    ListViewController::copyFileFromInbox(url);
}
