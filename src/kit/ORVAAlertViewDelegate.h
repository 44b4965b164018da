#pragma once

#include "platform/ui/AlertViewBlockingDelegate.h"

#include <atomic>

// The delegate of one blocking alert of ORVAAlertView: it records the pressed button
// (and, for a text alert, the entered text, trimmed for a folder name), lets the alert
// go from the registry and stops the nested loop the caller waits in. It lives until
// the blocking call returns.
class ORVAAlertViewDelegate : public ui::AlertViewBlockingDelegate {
    Q_OBJECT
public:
    // orvaAlertViewType: 0 plain alert, 1 add-folder text alert, 2 rename text alert.
    explicit ORVAAlertViewDelegate(QEventLoop* currentLoop);
    ORVAAlertViewDelegate(QEventLoop* currentLoop, qint32 alertViewType);

    qint32 orvaAlertViewType() const { return orvaAlertViewType_; }
    void setOrvaAlertViewType(qint32 type) { orvaAlertViewType_ = type; }

protected:
    void prepareField(ui::TextField& field) override;
    void answered(ui::AlertView& alertView) override;

private:
    std::atomic<qint32> orvaAlertViewType_ = 0;
};
