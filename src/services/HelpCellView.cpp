/*
 * Builds an Info table row: a one-point separator image at the bottom of a 50-point area, a
 * 30-point icon at the left and a title label beside it; setCellValue fills icon and title from a
 * row map.
 */
#include "services/HelpCellView.h"

#include "platform/ui/Image.h"

HelpCellView::HelpCellView(Style style, const QString& reuseIdentifier) : ui::TableViewCell(style, reuseIdentifier)
{
    // y 49 with height 1 puts the line on the last point of a 50-point row.
    imageViewBackground_ = new ui::ImageView(QRectF(0, 49, 320, 1));
    imageViewBackground_->setImage(ui::Image::named(QStringLiteral("ios7_cell_line")));
    addSubview(imageViewBackground_);
    imageViewLogo_ = new ui::ImageView(QRectF(20, 10, 30, 30));
    imageViewLogo_->setBackgroundColor(Qt::transparent);
    addSubview(imageViewLogo_);
    labelTitle_ = new ui::Label(QRectF(70, 10, 240, 30));
    labelTitle_->setBackgroundColor(Qt::transparent);
    addSubview(labelTitle_);
}

void HelpCellView::setCellValue(const QVariantMap& row)
{
    imageViewLogo_->setImage(ui::Image::named(row.value(logoKey).toString()));
    labelTitle_->setText(row.value(titleKey).toString());
}
