#pragma once

#include "app/hooks/FrontViewHooks.h"

// The editor's front views as the core closes them when the app goes to the background:
// the statistics pop-up dismisses itself.
class EditorFrontViewHooks : public FrontViewHooks {
public:
    void dismissStatisticsPage(ui::ViewController* page) override;
};
