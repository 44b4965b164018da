#pragma once

#include "app/hooks/FrontViewHooks.h"

// The later screens' front views as the core closes them when the app goes to the
// background: the statistics pop-up dismisses itself; the share sheet's popover (the
// viewer's or the list's) closes at once.
class EditorFrontViewHooks : public FrontViewHooks {
public:
    void dismissStatisticsPage(ui::ViewController* page) override;
    void dismissPopover(QObject* popover) override;
};
