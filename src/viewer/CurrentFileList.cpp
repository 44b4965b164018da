/*
 * Forwards each list request to the file list's hooks, and finds the current list through the
 * shared static objects on every call rather than holding one.
 */
#include "viewer/CurrentFileList.h"

#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"

ui::ViewController* CurrentFileList::currentList() const
{
    return StaticObjects::shareCurrentStaticObjects()->staticCurrentListViewController();
}

void CurrentFileList::reloadFolderContents(ui::ViewController* list)
{
    AppHooks::fileList().reloadFolderContents(list);
}

void CurrentFileList::highlightSpeciaCell(ui::ViewController* list, const QString& fileName)
{
    AppHooks::fileList().highlightSpeciaCell(list, fileName);
}
