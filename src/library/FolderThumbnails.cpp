/*
 * Makes thumbnails for a listing's pictures and videos on a thread pool of their own and stores
 * them into the entries. A process-wide flag, set at quit, makes each pass stop at its next entry.
 * stopPasses then waits on the pool for at most stopWaitMilliseconds.
 */
#include "library/FolderThumbnails.h"

#include "app/FileManage.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageFitting.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>

namespace {

// Only ever set to true, so a pass started after a stop returns before drawing anything.
std::atomic<bool> passesStopped = false;

} // namespace

QThreadPool& FolderThumbnails::pool()
{
    // Never destroyed; a pass under way is stopped at its next entry when the app quits,
    // so that no picture is still being drawn while the process takes its libraries down.
    static QThreadPool* const passes = [] {
        // The quit hook is connected only if an application object exists when the pool is first
        // asked for.
        if (QCoreApplication* core = QCoreApplication::instance())
            QObject::connect(core, &QCoreApplication::aboutToQuit, core, &FolderThumbnails::stopPasses);
        return new QThreadPool;
    }();
    return *passes;
}

void FolderThumbnails::stopPasses()
{
    passesStopped = true;
    pool().waitForDone(stopWaitMilliseconds);
}

void FolderThumbnails::storeInto(const DirectoryElementList& elements)
{
    for (const DirectoryElementPtr& element : elements) {
        if (passesStopped)
            return;
        // Entries that already hold a thumbnail are skipped, so a second pass over the same list
        // draws nothing for them.
        if (!element->imageLogo().isNull())
            continue;
        const QImage thumbnail = thumbnailFor(*element);
        if (!thumbnail.isNull())
            element->setImageLogo(thumbnail);
    }
}

QImage FolderThumbnails::thumbnailFor(const DirectoryElement& element)
{
    // Folders and symbolic links never get a thumbnail.
    if (element.elementType != DirectoryElement::File || element.isSymbolicLink)
        return QImage();
    if (FileManage::isPhotoFile(element.name)) {
        QSizeF box(boxWidth, boxHeight);
        const ui::Image picture = ui::Image::thumbnailFromFile(element.path, box.toSize());
        // The picture is read at box size and then fitted into the 70 × 80 box.
        return ui::ImageFitting::fitted(picture, QRectF(), box).bitmap();
    }
    if (FileManage::isVideo(element.name))
        return FileManage::getVideoImage(element.path);
    return QImage();
}
