#pragma once

#include <QtGlobal>

namespace ui {

class ActionSheet;

// What an action sheet tells about its buttons. Every method is optional.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;

    // A person (or a test) pressed a button; not sent for a programmatic dismissal.
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, qint64) {}
    virtual void willPresentActionSheet(ActionSheet&) {}
    virtual void didPresentActionSheet(ActionSheet&) {}
    // Around every dismissal, also a programmatic one.
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet&, qint64) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, qint64) {}
};

} // namespace ui
