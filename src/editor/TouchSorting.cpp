/*
 * Three-way comparison that TouchableView uses to sort touches into a fixed order before it works
 * out a drag transform.
 */
#include "editor/TouchSorting.h"

#include "platform/ui/Touch.h"

int TouchSorting::compareAddress(const ui::Touch& touch, const ui::Touch& other)
{
    return touch.identity() < other.identity() ? -1 : touch.identity() > other.identity() ? 1 : 0;
}
