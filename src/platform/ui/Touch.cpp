/*
 * Holds the state of one touch; a location is kept in window coordinates and converted into any
 * view's bounds on request.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace ui {

Touch::Touch(int identity, Phase phase, const QPointF& locationInWindow, int tapCount, View* view)
    : identity_(identity), phase_(phase), locationInWindow_(locationInWindow), tapCount_(tapCount), view_(view)
{
}

View* Touch::view() const
{
    // view_ is a QPointer, so this returns null once the view is destroyed.
    return view_;
}

QPointF Touch::locationInView(const View* view) const
{
    return view ? view->convertPointFromView(locationInWindow_, nullptr) : locationInWindow_;
}

} // namespace ui
