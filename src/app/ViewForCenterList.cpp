#include "app/ViewForCenterList.h"

ViewForCenterList::ViewForCenterList(const QRectF& frame) : ui::View(frame)
{
    // The list's own view covers the column; white shows only while it is away.
    setBackgroundColor(Qt::white);
    setAutoresizingMask(FlexibleHeight);
}
