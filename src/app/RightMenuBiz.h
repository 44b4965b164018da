#pragma once

#include "app/AppDelegateBiz.h"

namespace ui {
class Image;
}

// The tablet's right-hand strip. No instances. Main thread only.
class RightMenuBiz : public AppDelegateBiz {
public:
    RightMenuBiz() = delete;

    static void showThemeBarView();
    static void switchBackgroundView(const ui::Image& image);
};
