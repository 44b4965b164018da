#pragma once

namespace ui {
class ViewController;
}

// The tablet's main screen and the switching of its columns. The main screen is
// MainViewController; the columns' controllers are kept in StaticObjects.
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
};
