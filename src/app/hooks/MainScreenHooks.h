#pragma once

#include <QStringList>

namespace ui {
class ImageView;
class View;
class ViewController;
} // namespace ui

// The tablet's main screen and the switching of its columns. The main screen is
// MainViewController; Home, the centre column's controller and the contents pane go
// through the Biz layer.
class MainScreenHooks {
public:
    virtual ~MainScreenHooks() = default;

    // The main screen, made on first use and stored in the application delegate's
    // `mainViewController`.
    virtual ui::ViewController* shareMainViewController();
    // Returns the main screen to Home (MainViewBiz).
    virtual void switchToHome();
    // The controller of the centre column; nil is ignored.
    virtual void setCurrentCenterListView(ui::ViewController* controller);
    // The controller of the contents pane, nil while the pane is empty; on a phone, which
    // has no pane, the top controller of the file list's navigation controller.
    virtual ui::ViewController* getCurrentContentsView();
    // Puts the controller into the contents pane in place of the one there: the old
    // pane slides out while the new one slides in. Nil is ignored.
    virtual void showContentsView(ui::ViewController* controller);
    // The contents pane slides out; a tablet only.
    virtual void dismissContentsView();

    // The parts of the main screen that the screen switching moves; nil for a main
    // screen without such a part.
    virtual ui::View* viewForCenterList(ui::ViewController* mainScreen);
    virtual ui::View* centerListLeftShadow(ui::ViewController* mainScreen);
    virtual ui::View* centerListRightShadow(ui::ViewController* mainScreen);
    virtual ui::ImageView* imageViewBackground(ui::ViewController* mainScreen);
    // Shows the background-picture bar with these built-in pictures inside the main
    // screen's view, the main screen as its delegate.
    virtual void showThemeBar(ui::ViewController* mainScreen, const QStringList& pictureNames);
};
