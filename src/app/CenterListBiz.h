#pragma once

#include "app/AppDelegateBiz.h"

#include <QRectF>

namespace ui {
class ViewController;
}

// The file list's place on the screen: the centre column of the tablet's main screen,
// the whole screen of a phone. No instances. Main thread only.
class CenterListBiz : public AppDelegateBiz {
public:
    CenterListBiz() = delete;

    // Phone: the top of the file list's stack; tablet: the centre column's controller.
    static ui::ViewController* getCurrentCenterListView();
    // Nil is ignored.
    static void setCurrentCenterListView(ui::ViewController* controller);
    // Opens the controller in the tablet's contents pane.
    static void showContentsView(ui::ViewController* controller);

    // The list's table: the screen less the navigation bar, and less the tool bar while
    // the list has one.
    static QRectF newFrameForCenterContentsView();
    // The list's 49-point tool bar, and the same moved below the screen's edge.
    static QRectF newFrameForCenterToolBar();
    static QRectF newFrameForCenterToolBar_hide();
};
