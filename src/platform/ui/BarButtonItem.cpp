/*
 * Holds one bar item's state and emits changed after each setter so the bar can redraw; trigger
 * runs the stored action only while the item is enabled.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/View.h"

namespace ui {

BarButtonItem::BarButtonItem(QObject* target, Action action, QObject* parent)
    : QObject(parent), hasTarget_(target != nullptr), target_(target), action_(std::move(action))
{
}

BarButtonItem::BarButtonItem(View* customView, QObject* parent) : BarButtonItem(nullptr, {}, parent)
{
    setCustomView(customView);
}

BarButtonItem::BarButtonItem(const QString& title, QObject* target, Action action, QObject* parent)
    : BarButtonItem(target, std::move(action), parent)
{
    title_ = title;
}

BarButtonItem::BarButtonItem(const Image& image, QObject* target, Action action, QObject* parent)
    : BarButtonItem(target, std::move(action), parent)
{
    image_ = image;
}

BarButtonItem* BarButtonItem::fixedSpace(qreal width, QObject* parent)
{
    // A fixed space has no action, so trigger does nothing for it.
    auto* item = new BarButtonItem(nullptr, {}, parent);
    item->fixedSpace_ = true;
    item->width_ = width;
    return item;
}

BarButtonItem::~BarButtonItem()
{
    // The item owns its custom view; a view already destroyed has left the pointer null.
    delete customView_.data();
}

void BarButtonItem::setCustomView(View* view)
{
    if (view == customView_)
        return;
    if (customView_)
        customView_->deleteLater();
    customView_ = view;
    emit changed();
}

void BarButtonItem::setTitle(const QString& title)
{
    title_ = title;
    emit changed();
}

void BarButtonItem::setWidth(qreal width)
{
    width_ = width;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    emit changed();
}

void BarButtonItem::setStyle(Style style)
{
    style_ = style;
    emit changed();
}

void BarButtonItem::setTintColor(const QColor& color)
{
    tintColor_ = color;
    emit changed();
}

void BarButtonItem::trigger()
{
    if (!enabled_ || !action_ || (hasTarget_ && !target_))
        return;
    action_(this);
}

} // namespace ui
