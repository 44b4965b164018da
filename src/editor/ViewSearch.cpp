/*
 * Tests a view's frame against a rectangle with QRectF equality.
 */
#include "editor/ViewSearch.h"

#include "platform/ui/View.h"

bool ViewSearch::containtRect(const ui::View& view, const QRectF& rect)
{
    return view.frame() == rect;
}
