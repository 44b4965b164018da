#pragma once

#include "app/AppDelegateBiz.h"

namespace ui {
class ViewController;
}

// What the tablet's main screen shows where. No instances. Main thread only.
class MainViewBiz : public AppDelegateBiz {
public:
    MainViewBiz() = delete;

    enum SwitchMenuType { CenterColumn = 0, WholeScreen = 1 };

    static ui::ViewController* shareMainViewController();
    // Puts the controller into the centre column (type 0) or over the whole screen
    // (type 1); any other type only makes it the current centre controller.
    static void switchMenuTo(ui::ViewController* controller, int switchMenuType);
    static void bringShadowFront();
    static void sentShadowBack();
};
