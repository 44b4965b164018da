#pragma once

#include "app/AppDelegateBiz.h"

// The actions of the tablet's right-hand menu. No instances.
class RightMenuBiz : public AppDelegateBiz {
public:
    RightMenuBiz() = delete;

    static void showThemeBarView();
};
