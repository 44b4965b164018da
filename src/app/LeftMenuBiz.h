#pragma once

#include "app/AppDelegateBiz.h"

// The actions of the tablet's menu column that switch the main screen. No instances.
class LeftMenuBiz : public AppDelegateBiz {
public:
    LeftMenuBiz() = delete;

    static void switchToHomeGroup();
};
