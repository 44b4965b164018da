/*
 * Fills a BasicCell from one shared directory element. setCellValue clears any old play badge,
 * then sets the tick, name, logo and detail line. For files, showThumbnail replaces the type icon
 * with the element's image for photos and videos, and badges videos.
 */
#include "library/CellForList.h"

#include "app/CommonFunction.h"
#include "app/FileManage.h"
#include "platform/foundation/StringFormat.h"

#include <cmath>

CellForList::CellForList() : BasicCell(Style::Default, QString::fromLatin1(reuseIdentifier)) {}

QString CellForList::checkboxImageName(bool selected)
{
    return selected ? QStringLiteral("ios7_cell_selected_c") : QStringLiteral("ios7_cell_selected");
}

QString CellForList::detailText(const DirectoryElement& element)
{
    // Gives the date as year-month-day with 24-hour time, then two spaces, then the size or count
    // text.
    return ns::StringFormat::with(QStringLiteral("%@  %@"),
                                  CommonFunction::getStringFromDate(element.date, QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                  CommonFunction::stringForFileDetails(element));
}

void CellForList::setCellValue()
{
    // A reused row may still carry the badge of a video it showed before, so the badge is taken
    // off before the new element is shown.
    if (playIcon_)
        playIcon_->removeFromSuperview();
    delete playIcon_;
    // With no element, the row keeps its earlier texts and images.
    if (!element_)
        return;
    imageViewCheckbox()->setImage(ui::Image::named(checkboxImageName(element_->selected)));
    labelTitle()->setText(element_->name);
    showLogo();
    labelDetailTitle()->setText(detailText(*element_));
}

void CellForList::showLogo()
{
    ui::ImageView* logo = imageViewLogo();
    if (element_->elementType == DirectoryElement::Folder) {
        logo->setImage(ui::Image::named(QStringLiteral("directory")));
        logo->setFrame(QRectF(55.5, 8, 34, 34));
        return;
    }
    logo->setImage(ui::Image::named(CommonFunction::fnFileTypeGetIcon(element_->name)));
    logo->setFrame(QRectF(57.5, 9.5, 30, 31));
    // A zip file overrides the plain file frame with a wider, shorter one.
    if (FileManage::isZipFile(element_->name))
        logo->setFrame(QRectF(55.5, 10.5, 34, 29));
    showThumbnail();
}

void CellForList::showThumbnail()
{
    if (!element_ || element_->elementType != DirectoryElement::File)
        return;
    const bool isPhoto = FileManage::isPhotoFile(element_->name);
    const bool isVideo = FileManage::isVideo(element_->name);
    const QImage thumbnail = element_->imageLogo();
    if ((!isPhoto && !isVideo) || thumbnail.isNull())
        return;
    imageViewLogo()->setImage(ui::Image(thumbnail));
    // The tag check keeps a second badge from being stacked on the logo.
    if (isVideo && !imageViewLogo()->viewWithTag(playIconTag))
        addPlayIcon();
}

void CellForList::addPlayIcon()
{
    ui::ImageView* logo = imageViewLogo();
    const QSizeF size = logo->frame().size();
    // The badge is centred in the logo and truncated to whole points: for the 30 x 31 file frame,
    // (30-17)/2 = 6.5 gives x 6 and (31-17)/2 = 7 gives y 7.
    auto* badge = new ui::ImageView(QRectF(std::trunc((size.width() - playIconSide) / 2),
                                           std::trunc((size.height() - playIconSide) / 2), playIconSide,
                                           playIconSide));
    badge->setImage(ui::Image::named(QStringLiteral("icon7_play_icon")));
    badge->setTag(playIconTag);
    playIcon_ = badge;
    logo->addSubview(badge);
}

void CellForList::select(ui::Control*)
{
    if (!element_)
        return;
    element_->selected = !element_->selected;
    imageViewCheckbox()->setImage(ui::Image::named(checkboxImageName(element_->selected)));
}
