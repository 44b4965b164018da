#pragma once

#include <QtGlobal>

namespace ui {

class AlertView;

// What an alert view tells about its buttons. Every method is optional.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;

    // A person (or a test) pressed a button, or the app entered the background (index 0).
    virtual void alertViewClickedButtonAtIndex(AlertView&, qint64) {}
    virtual void willPresentAlertView(AlertView&) {}
    virtual void didPresentAlertView(AlertView&) {}
    // Around every dismissal, also a programmatic one.
    virtual void alertViewWillDismissWithButtonIndex(AlertView&, qint64) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, qint64) {}
};

} // namespace ui
