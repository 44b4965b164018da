#pragma once

#include "platform/ui/View.h"

// The tablet's centre column, 320 points wide: it holds the file list's navigation
// controller's view, which fills it.
class ViewForCenterList : public ui::View {
    Q_OBJECT
public:
    explicit ViewForCenterList(const QRectF& frame);
};
