#pragma once

#include "platform/ui/Image.h"

#include <QColor>

#include <functional>

namespace ui {

// The small pictures a table draws itself: the accessories and the editing controls.
// Each is painted once and kept.
class TableViewGlyphs {
public:
    static inline const QColor tint = QColor(0, 122, 255);
    static inline const QColor deleteRed = QColor(255, 59, 48);

    static Image disclosureIndicator();
    static Image checkmark();
    static Image detailButton();
    static Image deleteControl();
    static Image insertControl();

private:
    static Image paint(const QSize& size, const std::function<void(QPainter&)>& drawing);
};

} // namespace ui
