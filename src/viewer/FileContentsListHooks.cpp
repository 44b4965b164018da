#include "viewer/FileContentsListHooks.h"

#include "viewer/FileContentsViewController_New.h"

ui::ViewController* FileContentsListHooks::createFileContentsViewController(const DirectoryElementPtr& element,
                                                                           bool isFromPhoto)
{
    return element ? new FileContentsViewController_New(element, isFromPhoto) : nullptr;
}

void FileContentsListHooks::switchSortType(ui::ViewController* viewer)
{
    if (auto* fileViewer = qobject_cast<FileContentsViewController_New*>(viewer))
        fileViewer->switchSortType();
}

DirectoryElementPtr FileContentsListHooks::shownElement(ui::ViewController* viewer)
{
    auto* fileViewer = qobject_cast<FileContentsViewController_New*>(viewer);
    return fileViewer ? fileViewer->directoryElementFile() : nullptr;
}
