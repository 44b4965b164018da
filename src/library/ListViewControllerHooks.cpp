/*
 * Connects ListViewController to the core's FileListHooks: install() gives AppHooks one instance,
 * and each override passes a call made with a plain ui::ViewController on to the list. Every
 * per-list call goes through the qobject_cast in asList, so a null controller or one that is not a
 * ListViewController makes the call do nothing, and isEditing answers false. The shared navigation
 * controller and the inbox copy need no list and go to ListViewController's static functions.
 */
#include "library/ListViewControllerHooks.h"

#include "app/hooks/AppHooks.h"
#include "library/ListViewController.h"

void ListViewControllerHooks::install()
{
    // AppHooks takes ownership of the instance through the unique_ptr.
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

namespace {

// The one cast every forwarding call below relies on; null in, null out.
ListViewController* asList(ui::ViewController* controller)
{
    return qobject_cast<ListViewController*>(controller);
}

} // namespace

void ListViewControllerHooks::resignSearchBar(ui::ViewController* list)
{
    // The list may have no search bar yet, so both pointers are checked.
    if (ListViewController* fileList = asList(list); fileList && fileList->searchBar())
        fileList->searchBar()->resignFirstResponder();
}

void ListViewControllerHooks::reloadFolderContents(ui::ViewController* list)
{
    if (ListViewController* fileList = asList(list))
        fileList->reloadFolderContents();
}

void ListViewControllerHooks::highlightSpeciaCell(ui::ViewController* list, const QString& fileName)
{
    if (ListViewController* fileList = asList(list))
        fileList->highlightSpeciaCell(fileName);
}

bool ListViewControllerHooks::isEditing(ui::ViewController* list)
{
    ListViewController* fileList = asList(list);
    // False both for a list not in editing and for anything that is not a list.
    return fileList && fileList->isEditing();
}

void ListViewControllerHooks::edit(ui::ViewController* list)
{
    if (ListViewController* fileList = asList(list))
        fileList->edit();
}

void ListViewControllerHooks::didCancelSearch(ui::ViewController* list)
{
    if (ListViewController* fileList = asList(list))
        fileList->didCancelSearch();
}

void ListViewControllerHooks::didFinishSearch(ui::ViewController* list)
{
    if (ListViewController* fileList = asList(list))
        fileList->didFinishSearch();
}

void ListViewControllerHooks::clearSearchBar(ui::ViewController* list)
{
    if (ListViewController* fileList = asList(list); fileList && fileList->searchBar()) {
        // Clears and hides the cancel button without resigning the keyboard, unlike
        // showHandedOverFile's clearing.
        fileList->searchBar()->setText(QString());
        fileList->searchBar()->setShowsCancelButton(false);
    }
}

void ListViewControllerHooks::info(ui::ViewController* list)
{
    if (ListViewController* fileList = asList(list))
        fileList->info();
}

void ListViewControllerHooks::recommend(ui::ViewController* list)
{
    if (ListViewController* fileList = asList(list))
        fileList->recommend();
}

void ListViewControllerHooks::copyFileFromInbox(const QUrl& url)
{
    // Static on the list side, so no controller is needed; the list finds its root itself.
    ListViewController::copyFileFromInbox(url);
}
