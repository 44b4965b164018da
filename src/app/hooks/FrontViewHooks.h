#pragma once

#include <QObject>

namespace ui {
class ViewController;
}

// Closing the front views of later screens that StaticObjects records; the platform's
// sheets the core closes itself. The stand-in closes nothing.
class FrontViewHooks {
public:
    virtual ~FrontViewHooks() = default;

    // The editor's statistics pop-up dismisses itself.
    virtual void dismissStatisticsPage(ui::ViewController* /*page*/) {}
    virtual void dismissPopover(QObject* /*popover*/) {}
    // The background-picture bar hides at once.
    virtual void hideThemeBar() {}
};
