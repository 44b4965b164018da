#pragma once

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"

#include <QEventLoop>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

namespace ui {
class AlertView;
class TextField;
}

// The delegate of one blocking alert of ModalAlert: it keeps the pressed button and, for
// a text query, the typed text (nil for an empty field, which also counts as button 0),
// and stops the nested loop its caller waits in. It lives until the blocking call returns.
class ModalAlertDelegate : public QObject, public ui::AlertViewDelegate, public ui::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr qint64 textFieldTag = 9999;

    explicit ModalAlertDelegate(QEventLoop* currentLoop);
    ~ModalAlertDelegate() override;

    QString text() const;
    void setText(const QString& text);
    quint64 index() const { return index_; }
    void setIndex(quint64 index) { index_ = index; }
    bool textInputed() const { return textInputed_; }
    void setTextInputed(bool inputed) { textInputed_ = inputed; }

    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;
    void didPresentAlertView(ui::AlertView& alertView) override;
    // Whether the device lies in a landscape orientation.
    bool isLandscape() const;
    // Gives the alert's text field the keyboard.
    void moveAlert(ui::AlertView* alertView);

    bool textFieldShouldReturn(ui::TextField&) override { return true; }

    static ui::TextField* textFieldOf(ui::AlertView& alertView);

private:
    QPointer<QEventLoop> currentLoop_;
    mutable QMutex textMutex_;
    QString text_;
    std::atomic<quint64> index_ = 0;
    std::atomic<bool> textInputed_ = false;
};
