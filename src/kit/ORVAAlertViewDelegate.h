#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

#include <QEventLoop>

namespace ui {
class AlertView;
}

// The delegate of one blocking alert: it records the pressed button (and, for a text
// alert, the entered text) and stops the nested loop that the alert's caller waits in.
// It lives until the blocking call returns.
class ORVAAlertViewDelegate : public QObject, public ui::AlertViewDelegate, public ui::TextFieldDelegate {
    Q_OBJECT
public:
    // orvaAlertViewType: 0 plain alert, 1 add-folder text alert, 2 rename text alert.
    explicit ORVAAlertViewDelegate(QEventLoop* currentLoop);
    ORVAAlertViewDelegate(QEventLoop* currentLoop, qint32 alertViewType);

    QEventLoop* currentLoop() const { return currentLoop_; }
    QString text() const;
    void setText(const QString& text);
    quint64 index() const { return index_; }
    void setIndex(quint64 index) { index_ = index; }
    bool textInputed() const { return textInputed_; }
    void setTextInputed(bool inputed) { textInputed_ = inputed; }
    qint32 orvaAlertViewType() const { return orvaAlertViewType_; }
    void setOrvaAlertViewType(qint32 type) { orvaAlertViewType_ = type; }

    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;
    // Gives the alert's text field (tag 120510154), when it has one, the keyboard.
    void moveAlert(ui::AlertView* alert);

private:
    void takeFieldText(ui::AlertView& alertView);

    QPointer<QEventLoop> currentLoop_;
    mutable QMutex textMutex_;
    QString text_;
    std::atomic<quint64> index_ = 0;
    std::atomic<bool> textInputed_ = false;
    std::atomic<qint32> orvaAlertViewType_ = 0;
};
