#pragma once

#include "platform/ui/AlertViewBlockingDelegate.h"

// The delegate of one blocking alert of ModalAlert: it keeps the pressed button and, for
// a text query, the typed text (nil for an empty field, which also counts as button 0),
// and stops the nested loop its caller waits in. It lives until the blocking call returns.
class ModalAlertDelegate : public ui::AlertViewBlockingDelegate {
    Q_OBJECT
public:
    static constexpr qint64 textFieldTag = 9999;

    explicit ModalAlertDelegate(QEventLoop* currentLoop);
    ~ModalAlertDelegate() override;

    void didPresentAlertView(ui::AlertView& alertView) override;
    // Whether the device lies in a landscape orientation.
    bool isLandscape() const;

    bool textFieldShouldReturn(ui::TextField&) override { return true; }

protected:
    qint64 answeredIndex(qint64 buttonIndex, bool hasField) const override;
};
