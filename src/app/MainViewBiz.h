#pragma once

#include "app/AppDelegateBiz.h"

#include <QRectF>

namespace ui {
class Image;
class View;
class ViewController;
} // namespace ui

class ORVALoadingViewHooks;

// The tablet's main screen: what its regions show, the contents pane's arrival, the
// column shadows, and the overlays that take every touch (and every key) while a text
// file is decoded or the loading overlay shows. No instances. Main thread only.
class MainViewBiz : public AppDelegateBiz {
public:
    MainViewBiz() = delete;

    enum SwitchMenuType { CenterColumn = 0, WholeScreen = 1 };
    static constexpr qint64 openingOverlayTag = 12071202;

    static ui::ViewController* shareMainViewController();
    // Closes the modal screen, shows the file list's root in the centre column, reloads
    // it and leaves edit and search mode.
    static void switchToHome();
    // Puts the controller into the centre column (type 0) or over the whole screen
    // (type 1); any other type only records it as the centre column's controller.
    static void switchMenuTo(ui::ViewController* controller, int switchMenuType);
    // Nil is ignored: the controller's view enters beyond the right edge and slides in.
    static void showContentsView(ui::ViewController* controller);
    static void showThemeBarView();
    static void switchBackgroundView(const ui::Image& image);

    // The invisible overlay over the window (phone) or the main screen (tablet).
    static void freezedOpeningFile();
    static void unfreezedOpeningFile();
    // The clear view over the main screen.
    static void addFreezeView();
    static void removeFreezeView();
    // What the loading overlay freezes on a tablet.
    static ORVALoadingViewHooks* loadingViewHooks();

    // A pop-up centred in a clear container of the screen's size over the main screen;
    // its caller closes it by removing the view's superview.
    static void showiPadViewController(ui::View* view);

    // The contents pane's frame at rest or full screen (a phone: the whole screen).
    static QRectF newFrameForContentsNavigationControllerView(bool fullScreen);

    static void bringShadowFront();
    static void sentShadowBack();

    // The pane's controller after its slide out: its view leaves the main screen and
    // the controller is released, unless it has become the pane's controller again.
    static void removeContentsView(ui::ViewController* controller);

private:
    static void place(ui::ViewController* controller, ui::View* target);
    static ui::View* openingOverlayHost();
};
