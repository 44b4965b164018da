#pragma once

#include <QRectF>

namespace ui {
class View;
class ViewController;
} // namespace ui

// The tablet's main screen and the switching of its columns. The stand-in gives a
// placeholder main screen and keeps the columns' controllers in StaticObjects.
class MainScreenHooks {
public:
    virtual ~MainScreenHooks() = default;

    // The main screen, made on first use and stored in the application delegate's
    // `mainViewController`.
    virtual ui::ViewController* shareMainViewController();
    // Returns the main screen to Home.
    virtual void switchToHome() {}
    // The controller of the centre column; nil is ignored.
    virtual void setCurrentCenterListView(ui::ViewController* controller);
    // The controller of the contents pane, nil while the pane is empty.
    virtual ui::ViewController* getCurrentContentsView();
    // Puts the controller into the contents pane in place of the one there; nil is
    // ignored. The stand-in shows it at the pane's rest frame on the main screen.
    virtual void showContentsView(ui::ViewController* controller);
    // Empties the contents pane; a tablet only.
    virtual void dismissContentsView();
    // The contents pane takes the whole width, or goes back beside the file list. The
    // stand-in moves it at once.
    virtual void showContentsViewToFullScreen();
    virtual void showContentsViewToBack();
    // A pop-up on a tablet: the view centred in a clear container of the screen's size on
    // the main screen. The caller closes it by removing the container, the view's superview.
    virtual void showiPadViewController(ui::View* view);

    // The 49-point tool bar of the viewer and the editor, in their navigation controller's
    // view, for the full-screen state and an orientation.
    virtual QRectF newFrameForContentsToolBar(bool fullScreen, int interfaceOrientation);
    // The frame of the contents pane's navigation controller view, on the main screen.
    virtual QRectF newFrameForContentsNavigationControllerView(bool fullScreen);
};
