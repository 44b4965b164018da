/*
 * Lays buttons out from the bar's right edge leftwards, moving the free edge left by each button's
 * width.
 */
#include "editor/BarButtonRow.h"

#include "platform/ui/Button.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"

namespace {

constexpr qreal buttonFontSize = 15;

} // namespace

BarButtonRow::BarButtonRow(ui::View* bar, qreal top, qreal height, QObject* target)
    : bar_(bar), top_(top), height_(height), right_(bar->bounds().width()), target_(target)
{
}

ui::Button* BarButtonRow::add(qreal width, ui::Control::Action action)
{
    // Subtracting before placing puts the first button flush right: a bar 320 wide with buttons 44
    // and 60 puts them at x 276 and 216, and freeWidth is 216.
    right_ -= width;
    auto* button = new ui::Button(QRectF(right_, top_, width, height_), ui::Button::Type::System);
    button->titleLabel()->setFont(ui::FontRegistry::systemFont(buttonFontSize));
    button->addTarget(target_, std::move(action), ui::Control::TouchUpInside);
    bar_->addSubview(button);
    return button;
}
