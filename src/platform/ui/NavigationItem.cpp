/*
 * Holds what a navigation bar shows for one controller and emits changed whenever a setter alters
 * it, and whenever an adopted bar button item emits its own changed. Items are kept as guarded
 * pointers, so an item destroyed elsewhere simply drops out of what the getters return. Every list
 * setter goes through setItems: the side is cleared, release lets go of each old item no longer
 * used anywhere on this navigation item, and adopt takes on the new ones.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace ui {

NavigationItem::NavigationItem(QObject* parent) : QObject(parent) {}

NavigationItem::~NavigationItem()
{
    // Unlike a replaced view, which goes through deleteLater, the title view is deleted at once
    // here; if it is already gone, the guarded pointer yields null and the delete does nothing.
    delete titleView_.data();
}

void NavigationItem::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    emit changed();
}

void NavigationItem::setTitleView(View* view)
{
    if (view == titleView_)
        return;
    // deleteLater defers the deletion to the event loop, so the old view still exists until
    // control returns there.
    if (titleView_)
        titleView_->deleteLater();
    titleView_ = view;
    emit changed();
}

QList<BarButtonItem*> NavigationItem::alive(const QList<QPointer<BarButtonItem>>& items)
{
    QList<BarButtonItem*> result;
    // Keeps the living items in their order and skips those the guarded pointer reports as
    // destroyed.
    for (const QPointer<BarButtonItem>& item : items) {
        if (item)
            result.append(item);
    }
    return result;
}

QList<QPointer<BarButtonItem>> NavigationItem::adopt(const QList<BarButtonItem*>& items)
{
    QList<QPointer<BarButtonItem>> adopted;
    for (BarButtonItem* item : items) {
        // Null entries are dropped, so {a, nullptr, b} stores two items.
        if (!item)
            continue;
        // Only an item with no parent is taken over; one that already has an owner stays with it
        // and is never deleted by release.
        if (!item->parent())
            item->setParent(this);
        // UniqueConnection keeps an item given again, or placed on both sides, from forwarding
        // changed twice.
        connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
        adopted.append(item);
    }
    return adopted;
}

void NavigationItem::release(const QList<QPointer<BarButtonItem>>& items, const QList<BarButtonItem*>& kept)
{
    for (BarButtonItem* item : alive(items)) {
        // An old item survives if it is in the new list, is the back item, or is still on either
        // side, so moving an item between sides does not delete it.
        if (kept.contains(item) || item == backBarButtonItem_ || alive(leftItems_).contains(item)
            || alive(rightItems_).contains(item))
            continue;
        // A released item stops forwarding changes, and is deleted later only when this navigation
        // item is its parent.
        disconnect(item, &BarButtonItem::changed, this, &NavigationItem::changed);
        if (item->parent() == this)
            item->deleteLater();
    }
}

void NavigationItem::setItems(QList<QPointer<BarButtonItem>>& side, const QList<BarButtonItem*>& items)
{
    const QList<QPointer<BarButtonItem>> previous = side;
    // The side is emptied before release, so release does not count this side's old entries as
    // still in use.
    side.clear();
    release(previous, items);
    side = adopt(items);
    emit changed();
}

BarButtonItem* NavigationItem::leftBarButtonItem() const
{
    const QList<BarButtonItem*> items = leftBarButtonItems();
    return items.isEmpty() ? nullptr : items.first();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item)
{
    setLeftBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{});
}

QList<BarButtonItem*> NavigationItem::leftBarButtonItems() const
{
    return alive(leftItems_);
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem*>& items)
{
    setItems(leftItems_, items);
}

BarButtonItem* NavigationItem::rightBarButtonItem() const
{
    const QList<BarButtonItem*> items = rightBarButtonItems();
    return items.isEmpty() ? nullptr : items.first();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item)
{
    setRightBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{});
}

QList<BarButtonItem*> NavigationItem::rightBarButtonItems() const
{
    return alive(rightItems_);
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem*>& items)
{
    setItems(rightItems_, items);
}

void NavigationItem::setBackBarButtonItem(BarButtonItem* item)
{
    if (item == backBarButtonItem_)
        return;
    const QList<QPointer<BarButtonItem>> previous{backBarButtonItem_};
    // Cleared for the same reason as a side in setItems; the new item is passed as kept so it is
    // not released when it was already in use here.
    backBarButtonItem_ = nullptr;
    release(previous, {item});
    backBarButtonItem_ = item ? adopt({item}).first() : nullptr;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    // Unlike the other setters, this emits changed even when the flag is unchanged.
    hidesBackButton_ = hides;
    emit changed();
}

} // namespace ui
