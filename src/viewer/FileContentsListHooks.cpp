/*
 * Lets the file list create and steer viewers without knowing their class: each hook casts the
 * given controller to FileContentsViewController_New and does nothing, or returns null, for any
 * other kind.
 */
#include "viewer/FileContentsListHooks.h"

#include "viewer/FileContentsViewController_New.h"

ui::ViewController* FileContentsListHooks::createFileContentsViewController(const DirectoryElementPtr& element,
                                                                           bool isFromPhoto)
{
    // A null element gives no viewer.
    return element ? new FileContentsViewController_New(element, isFromPhoto) : nullptr;
}

void FileContentsListHooks::setPhotosPlaying(ui::ViewController* viewer, const DirectoryElementList& photos,
                                             qint64 currentPlayingIndex)
{
    auto* fileViewer = qobject_cast<FileContentsViewController_New*>(viewer);
    if (!fileViewer)
        return;
    // A fresh playing set on each call replaces the viewer's earlier one; buildSlideshow reads it
    // when the content is first built.
    auto playing = std::make_shared<DMPhotosPlaying>();
    playing->setArrayOfPhotos(photos);
    playing->setCurrentPlayingIndex(currentPlayingIndex);
    fileViewer->setPhotosPlaying(playing);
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
