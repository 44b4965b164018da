/*
 * Builds the move picker's row from geometry that depends on the device. deviceRow gives the phone
 * or tablet sizes, and the constructor lays out the background, logo and two labels from them.
 * setCellValue fills these from an element, and the blue mark is the background's highlighted
 * picture switched on and off.
 */
#include "library/CellForMove.h"

#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "platform/ui/FontRegistry.h"

namespace {

struct RowGeometry {
    qreal width;
    qreal height;
    qreal logoSide;
    qreal logoX;
    qreal titleY;
};

constexpr qreal labelWidth = 210;
constexpr qreal labelHeight = 22;
constexpr qreal detailLift = 18;

RowGeometry deviceRow()
{
    if (AppDelegateBiz::isRunningOniPhone())
        return {320, CellForMove::phoneRowHeight, 40, 40, 10};
    return {540, CellForMove::tabletRowHeight, 50, 40, 15};
}

} // namespace

CellForMove::CellForMove(const QString& identifier) : TableViewCell(Style::Subtitle, identifier)
{
    const RowGeometry row = deviceRow();
    auto* background = new ui::ImageView(QRectF(0, 0, row.width, row.height));
    background->setAutoresizingMask(ui::View::FlexibleWidth);
    background->setImage(ui::Image::named(QStringLiteral("ios7_cell_bg")));
    background->setHighlightedImage(ui::Image::named(QStringLiteral("ios7_cell_bg_c")));
    imageViewBackground_ = background;

    // The logo is centred vertically: on a phone (60 - 40) / 2 = 10, and on a tablet (90 - 50) / 2
    // = 20.
    auto* logo = new ui::ImageView(QRectF(row.logoX, (row.height - row.logoSide) / 2, row.logoSide, row.logoSide));
    logo->setContentMode(ui::ImageView::ContentMode::ScaleAspectFit);
    imageViewLogo_ = logo;

    // The labels start 50 points past the logo's side: x 90 on a phone, 100 on a tablet.
    const qreal labelX = row.logoSide + 50;
    auto* title = new ui::Label(QRectF(labelX, row.titleY, labelWidth, labelHeight));
    title->setFont(ui::FontRegistry::fontWithName(QStringLiteral("Helvetica"), 18)
                       .value_or(ui::FontRegistry::systemFont(18)));
    title->setBackgroundColor(Qt::transparent);
    title->setLineBreakMode(ui::Label::LineBreakMode::TruncatingMiddle);
    labelTitle_ = title;

    // The detail sits as far above the bottom as the title sits below the top, plus 18: on a phone
    // 60 - 18 - 10 = 32, and on a tablet 90 - 18 - 15 = 57.
    auto* detail = new ui::Label(QRectF(labelX, row.height - detailLift - row.titleY, labelWidth, labelHeight));
    detail->setTextColor(Qt::gray);
    detail->setBackgroundColor(Qt::transparent);
    labelDetailTitle_ = detail;

    for (ui::View* view : {static_cast<ui::View*>(background), static_cast<ui::View*>(logo),
                           static_cast<ui::View*>(title), static_cast<ui::View*>(detail)})
        addSubview(view);
    // There is no built-in selection highlight; the picked row is shown by the background's
    // highlighted picture instead.
    setSelectionStyle(SelectionStyle::None);
    setAccessoryType(AccessoryType::DisclosureIndicator);
}

qreal CellForMove::rowHeight()
{
    return deviceRow().height;
}

void CellForMove::setCellValue(const DirectoryElement& element)
{
    labelTitle_->setText(element.name);
    const QString logo = element.elementType == DirectoryElement::Folder
        ? QStringLiteral("directory")
        : CommonFunction::fnFileTypeGetIcon(element.name);
    imageViewLogo_->setImage(ui::Image::named(logo));
    labelDetailTitle_->setText(CommonFunction::stringForFileDetails(element));
}

void CellForMove::addBlueBackgroundForCell()
{
    imageViewBackground_->setHighlighted(true);
}

void CellForMove::removeBlueBackgroundForCell()
{
    imageViewBackground_->setHighlighted(false);
}
