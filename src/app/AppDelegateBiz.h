#pragma once

#include "app/ORVABiz.h"

#include <QRectF>
#include <QString>

class AppDelegate;

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

// The application-level services of the Biz layer. No instances. Main thread only.
class AppDelegateBiz : public ORVABiz {
public:
    AppDelegateBiz() = delete;

    // The running app's delegate; nil when the app has none.
    static AppDelegate* shareAppDelegate();
    // Every phone-or-tablet branch of the app asks this.
    static bool isRunningOniPhone();

    // A navigation controller around the controller, its bar on the settings-bar
    // picture with a white tint: for the contents pane and the file list.
    static ui::NavigationController* initNavigationControllerWithRootViewControler(ui::ViewController* controller);
    // The same, for modal screens.
    static ui::NavigationController* customNavigation(ui::ViewController* controller);

    // The file list's table: the column's width (the screen's on a phone), the screen's
    // height less the navigation bar, and less the tool bar when it shows.
    static QRectF newFrameForCenterViewOfTable(bool hasToolBar);

    static bool isCN();
    static bool isVersionIOS6();
    // Source files the viewer colours: the text after the last "." (the whole name when
    // there is none) is one of m, java, jav, c, h, html, htm, in that case.
    static bool isEditingProgram(const QString& fileName);

    // Closes every front view recorded in StaticObjects and forgets it.
    static void dismissFrontViews();

private:
    static ui::NavigationController* navigationOnSettingsBar(ui::ViewController* controller);
};
