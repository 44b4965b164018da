#include "library/FolderThumbnails.h"

#include "app/FileManage.h"
#include "platform/ui/ImageFitting.h"

#include <QFileInfo>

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
    if (element.elementType != DirectoryElement::File || QFileInfo(element.path).isSymLink())
        return QImage();
    if (FileManage::isPhotoFile(element.name)) {
        QSizeF box(boxWidth, boxHeight);
        return ui::ImageFitting::fitted(ui::Image::fromFile(element.path), QRectF(), box).bitmap();
    }
    if (FileManage::isVideo(element.name))
        return FileManage::getVideoImage(element.path);
    return QImage();
}
