#pragma once

#include <QObject>

namespace ui {
class ViewController;
}

// Closing the front views of later screens that StaticObjects records; the platform's
// sheets the core closes itself. The editor's hooks close its pop-up and the popover.
class FrontViewHooks {
public:
    virtual ~FrontViewHooks() = default;

    // The editor's statistics pop-up dismisses itself.
    virtual void dismissStatisticsPage(ui::ViewController* /*page*/) {}
    virtual void dismissPopover(QObject* /*popover*/) {}
    // The tablet's background-picture bar hides when it shows (the kit's bar, placed by
    // the core).
    virtual void hideThemeBar();
};
