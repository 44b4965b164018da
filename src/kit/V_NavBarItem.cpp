/*
 * Builds the navigation bar's text button. sharedNavBarItem makes a fresh control with a label
 * over its whole frame and keeps the label in a guarded pointer. The other methods reach the title
 * through that pointer and do nothing when none is set.
 */
#include "kit/V_NavBarItem.h"

#include "platform/ui/FontRegistry.h"

namespace {

const QRectF itemFrame(0, 0, V_NavBarItem::itemWidth, V_NavBarItem::itemHeight);

} // namespace

V_NavBarItem::V_NavBarItem(const QRectF& frame) : Control(frame) {}

V_NavBarItem* V_NavBarItem::sharedNavBarItem()
{
    auto* item = new V_NavBarItem(itemFrame);
    auto* title = new ui::Label(itemFrame);
    title->setBackgroundColor(Qt::transparent);
    title->setTextColor(Qt::white);
    title->setTextAlignment(ui::TextAlignment::Left);
    title->setFont(ui::FontRegistry::systemFont(titleFontSize));
    item->itemTitleLabel_ = title;
    item->addSubview(title);
    return item;
}

V_NavBarItem* V_NavBarItem::addTarget(QObject* target, Action action, int controlEvents, const QString& title)
{
    // The title is set before the action is added, and the item is returned so that calls can be
    // chained.
    setTitle(title);
    Control::addTarget(target, std::move(action), controlEvents);
    return this;
}

void V_NavBarItem::signAsRightButton()
{
    if (itemTitleLabel_) {
        itemTitleLabel_->setTextAlignment(ui::TextAlignment::Right);
        itemTitleLabel_->setFrame(itemFrame);
    }
    setFrame(itemFrame);
}

void V_NavBarItem::setTitle(const QString& title)
{
    if (itemTitleLabel_)
        itemTitleLabel_->setText(title);
}
