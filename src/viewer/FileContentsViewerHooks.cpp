/*
 * Connects the file-contents viewer to the core. install() registers an instance of this class as
 * the viewer hooks, a FileContentsListHooks for the file list, and ORVAImage's two reduction
 * functions for the theme bar, so it must run before anything asks for them. Each override tests
 * the controller with qobject_cast, so any other controller, or null, answers false or does
 * nothing.
 */
#include "viewer/FileContentsViewerHooks.h"

#include "app/hooks/AppHooks.h"
#include "kit/ORVAThemeBarView.h"
#include "viewer/FileContentsListHooks.h"
#include "viewer/FileContentsViewController_New.h"
#include "viewer/ORVAImage.h"

void FileContentsViewerHooks::install()
{
    AppHooks::setViewer(std::make_unique<FileContentsViewerHooks>());
    ListViewerHooks::setCurrent(std::make_unique<FileContentsListHooks>());
    ORVAThemeBarView::setPictureReduction({&ORVAImage::reduceImageWithUIImage, &ORVAImage::reduceImageFilePath});
}

bool FileContentsViewerHooks::isViewer(ui::ViewController* controller)
{
    return qobject_cast<FileContentsViewController_New*>(controller) != nullptr;
}

bool FileContentsViewerHooks::isFullScreen(ui::ViewController* viewer)
{
    auto* fileViewer = qobject_cast<FileContentsViewController_New*>(viewer);
    return fileViewer && fileViewer->isFullScreen();
}

void FileContentsViewerHooks::redrawFileTextView(ui::ViewController* viewer)
{
    auto* fileViewer = qobject_cast<FileContentsViewController_New*>(viewer);
    // A file viewer whose text view is not there yet is skipped rather than redrawn.
    if (fileViewer && fileViewer->fileTextView())
        fileViewer->fileTextView()->setNeedsDisplay();
}
