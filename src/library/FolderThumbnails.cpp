#include "library/FolderThumbnails.h"

#include "app/FileManage.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageFitting.h"

#include <QThreadPool>

QThreadPool& FolderThumbnails::pool()
{
    // Never destroyed: quitting kills a pass under way instead of waiting for it.
    static QThreadPool* const passes = new QThreadPool;
    return *passes;
}

void FolderThumbnails::storeInto(const DirectoryElementList& elements)
{
    for (const DirectoryElementPtr& element : elements) {
        if (!element->imageLogo().isNull())
            continue;
        const QImage thumbnail = thumbnailFor(*element);
        if (!thumbnail.isNull())
            element->setImageLogo(thumbnail);
    }
}

QImage FolderThumbnails::thumbnailFor(const DirectoryElement& element)
{
    if (element.elementType != DirectoryElement::File || element.isSymbolicLink)
        return QImage();
    if (FileManage::isPhotoFile(element.name)) {
        QSizeF box(boxWidth, boxHeight);
        const ui::Image picture = ui::Image::thumbnailFromFile(element.path, box.toSize());
        return ui::ImageFitting::fitted(picture, QRectF(), box).bitmap();
    }
    if (FileManage::isVideo(element.name))
        return FileManage::getVideoImage(element.path);
    return QImage();
}
