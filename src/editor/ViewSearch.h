#pragma once

#include <QRectF>

namespace ui {
class View;
}

// The view's side of match rectangles: whether a view stands exactly on one.
class ViewSearch {
public:
    static bool containtRect(const ui::View& view, const QRectF& rect);
};
