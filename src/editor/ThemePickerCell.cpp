/*
 * Builds a transparent 250 by 40 cell covered by one image view; each call of the factory returns
 * a new cell.
 */
#include "editor/ThemePickerCell.h"

#include "platform/ui/ImageView.h"

ThemePickerCell::ThemePickerCell() : View(QRectF(0, 0, width, height))
{
    setBackgroundColor(Qt::transparent);
    setAutoresizingMask(FlexibleLeftMargin);
    auto* image = new ui::ImageView(QRectF(0, 0, width, height));
    addSubview(image);
    themeImageView_ = image;
}

ThemePickerCell* ThemePickerCell::sharedThemePikerCell()
{
    return new ThemePickerCell;
}
