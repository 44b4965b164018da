/*
 * Builds the file-list row's views once in the constructor and keeps guarded pointers to them for
 * subclasses. The views are a stretching background, a checkbox, a logo, two labels, and a
 * transparent control over the left 70 points whose tap calls the virtual select. selectCell and
 * unselctCell only swap the background picture.
 */
#include "library/BasicCell.h"

#include "platform/ui/FontRegistry.h"

namespace {

QFont namedFont(const char* name, qreal size)
{
    // Uses the named font when it is available, and otherwise the system font of the same size.
    return ui::FontRegistry::fontWithName(QString::fromLatin1(name), size).value_or(ui::FontRegistry::systemFont(size));
}

} // namespace

BasicCell::BasicCell(Style style, const QString& reuseIdentifier) : TableViewCell(style, reuseIdentifier)
{
    auto* background = new ui::ImageView(QRectF(0, 0, 320, rowHeight));
    background->setTag(backgroundTag);
    background->setImage(ui::Image::named(QStringLiteral("ios7_cell_bg")));
    // The background is laid out 320 wide and stretches with the row's width.
    background->setAutoresizingMask(ui::View::FlexibleWidth);
    imageViewBackground_ = background;
    setBackgroundView(background);

    auto* checkbox = new ui::ImageView(QRectF(10, 10, 30, 30));
    checkbox->setImage(ui::Image::named(QStringLiteral("ios7_cell_selected")));
    imageViewCheckbox_ = checkbox;

    auto* logo = new ui::ImageView(QRectF(55, 7.5, 35, 40));
    logo->setContentMode(ui::ImageView::ContentMode::ScaleAspectFit);
    imageViewLogo_ = logo;

    auto* title = new ui::Label(QRectF(105, 4, 190, 24));
    title->setFont(namedFont("Helvetica-Bold", 16));
    title->setBackgroundColor(Qt::transparent);
    title->setLineBreakMode(ui::Label::LineBreakMode::TruncatingMiddle);
    labelTitle_ = title;

    auto* detail = new ui::Label(QRectF(105, 30, 220, 15));
    detail->setFont(namedFont("Helvetica", 12));
    detail->setBackgroundColor(Qt::transparent);
    detail->setTextColor(Qt::gray);
    detail->setAlpha(0.8);
    labelDetailTitle_ = detail;

    // This control is added last, so it lies above the checkbox, logo and labels and takes the
    // taps on the left area.
    auto* clickable = new ui::Control(QRectF(0, 0, checkboxAreaWidth, rowHeight));
    clickable->addTarget(this, [this](ui::Control* sender) { select(sender); }, ui::Control::TouchUpInside);
    controlClickableForCheckbox_ = clickable;

    for (ui::View* view : {static_cast<ui::View*>(checkbox), static_cast<ui::View*>(logo),
                           static_cast<ui::View*>(title), static_cast<ui::View*>(detail),
                           static_cast<ui::View*>(clickable)})
        contentView()->addSubview(view);

    // There is no built-in selection highlight; the open row is marked by selectCell's background
    // picture instead.
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    setAccessoryView(newArrowView());
}

ui::ImageView* BasicCell::newArrowView()
{
    auto* arrow = new ui::ImageView(ui::Image::named(QStringLiteral("icon_f_arrow")));
    return arrow;
}

void BasicCell::selectCell()
{
    imageViewBackground_->setImage(ui::Image::named(QStringLiteral("ios7_cell_bg_c")));
}

void BasicCell::unselctCell()
{
    imageViewBackground_->setImage(ui::Image::named(QStringLiteral("ios7_cell_bg")));
}
