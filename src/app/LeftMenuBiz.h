#pragma once

#include "app/AppDelegateBiz.h"

namespace ui {
class ViewController;
}

// The tablet's menu column. No instances. Main thread only.
class LeftMenuBiz : public AppDelegateBiz {
public:
    LeftMenuBiz() = delete;

    // Home, unless a contents pane is sliding (the opening-file flag).
    static void switchToHomeGroup();
    static void switchMenuTo(ui::ViewController* controller, int switchMenuType);
};
