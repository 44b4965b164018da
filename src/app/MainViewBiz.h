#pragma once

#include "app/AppDelegateBiz.h"

class MainViewController;

namespace ui {
class ViewController;
}

// What the tablet's main screen shows where. No instances. Main thread only.
class MainViewBiz : public AppDelegateBiz {
public:
    MainViewBiz() = delete;

    static MainViewController* shareMainViewController();
    // Puts the controller into the centre column (type 0) or over the whole screen
    // (type 1); any other type only makes it the current centre controller.
    static void switchMenuTo(ui::ViewController* controller, int switchMenuType);
    static void bringShadowFront();
    static void sentShadowBack();

    static constexpr int centerColumnType = 0;
    static constexpr int wholeScreenType = 1;
};
