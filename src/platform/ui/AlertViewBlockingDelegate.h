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

// The delegate of one alert whose caller waits for the answer in a nested event loop: it
// keeps the pressed button and the text of the alert's field (the field found by its
// tag; nil for an empty one), and stops the loop. Kinds of alert adjust the answer
// through the protected hooks. One instance serves one alert and lives until the
// blocking call returns. Main thread only, though the answer may be read from anywhere.
class AlertViewBlockingDelegate : public QObject, public AlertViewDelegate, public TextFieldDelegate {
    Q_OBJECT
public:
    AlertViewBlockingDelegate(QEventLoop* currentLoop, qint64 fieldTag);

    QEventLoop* currentLoop() const { return currentLoop_; }
    QString text() const;
    void setText(const QString& text);
    quint64 index() const { return index_; }
    void setIndex(quint64 index) { index_ = index; }
    bool textInputed() const { return textInputed_; }
    void setTextInputed(bool inputed) { textInputed_ = inputed; }

    void alertViewClickedButtonAtIndex(AlertView& alertView, qint64 buttonIndex) override;
    // Gives the alert's field, when it has one, the keyboard.
    void moveAlert(AlertView* alertView);
    TextField* fieldOf(AlertView& alertView) const;

    // Calls moveAlert after the delay, when the alert and this delegate still exist.
    void moveAlertLater(AlertView* alertView, double delay);
    // Waits in the loop while the alert shows; returns the pressed index.
    quint64 waitFor(AlertView* alertView);

protected:
    // The field's text before it is taken as the answer.
    virtual void prepareField(TextField&) {}
    // The index to keep for a press, once the field's text (or nil) is known.
    virtual qint64 answeredIndex(qint64 buttonIndex, bool hasField) const;
    // After the answer is kept, before the caller is let go.
    virtual void answered(AlertView&) {}

private:
    void takeFieldText(TextField& field);

    QPointer<QEventLoop> currentLoop_;
    qint64 fieldTag_;
    mutable QMutex textMutex_;
    QString text_;
    std::atomic<quint64> index_ = 0;
    std::atomic<bool> textInputed_ = false;
};

} // namespace ui
