#pragma once

#include <QObject>

namespace ui {
class ViewController;
}

// Closing the front views that StaticObjects records. A sheet that is a view
// controller is dismissed without animation; the others belong to later screens,
// which register how they close.
class FrontViewHooks {
public:
    virtual ~FrontViewHooks() = default;

    virtual void dismissStatisticsPage(ui::ViewController* /*page*/) {}
    // The Open-In controller's preview and menu, both without animation.
    virtual void dismissOpenIn(QObject* /*openIn*/) {}
    virtual void dismissSharing(ui::ViewController* sharing);
    virtual void dismissPopover(QObject* /*popover*/) {}
    // The background-picture bar hides at once.
    virtual void hideThemeBar() {}
    virtual void dismissCompose(ui::ViewController* compose);
    virtual void dismissPrint(QObject* /*print*/) {}
    virtual void dismissEncodingPicker(ui::ViewController* picker);

protected:
    static void dismissWithoutAnimation(ui::ViewController* controller);
};
