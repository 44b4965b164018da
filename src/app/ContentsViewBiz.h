#pragma once

#include "app/AppDelegateBiz.h"

#include <QRectF>

namespace ui {
class ViewController;
}

// The tablet's contents pane: which controller it shows, and every slide and fade of
// it. The opening-file flag is YES while a pane slides in, to full screen or back, and
// NO at rest and from the start of a dismissal. On a phone the contents are the top of
// the file list's stack. No instances. Main thread only.
class ContentsViewBiz : public AppDelegateBiz {
public:
    ContentsViewBiz() = delete;

    // Phone: the top of the file list's stack; tablet: the pane's controller.
    static ui::ViewController* getCurrentContentsView();
    // Nil is ignored.
    static void setCurrentContentsView(ui::ViewController* controller);

    // The old pane slides out while the new one slides in.
    static void pushContentsView(ui::ViewController* controller);
    // Tablet only: the pane slides out.
    static void dismissContentsView();
    static void showContentsViewToFullScreen();
    static void showContentsViewToBack();

    static void dismissView(ui::ViewController* controller);
    static void pushView(ui::ViewController* controller);
    static void pushViewToFullScreen(ui::ViewController* controller);
    static void pushViewToBack(ui::ViewController* controller);

    static bool isOpeningFile();

    // The viewer's and the editor's 49-point tool bar for the orientation (the
    // platform's numbers; 3 and 4 are the landscapes).
    static QRectF newFrameForContentsToolBar(bool fullScreen, qint64 interfaceOrientation);

    // The pane beyond the right edge of the screen.
    static QRectF offScreenFrame();

private:
    static bool& openingFile();
};
