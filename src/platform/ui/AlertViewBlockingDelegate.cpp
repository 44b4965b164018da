/*
 * Turns an alert's button press into a return value for a caller blocked in a nested event loop.
 * The press stores the field's text and the index, runs the answered hook, then quits the loop
 * that waitFor started. The text is guarded by a mutex and the flags are atomic.
 */
#include "platform/ui/AlertViewBlockingDelegate.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace ui {

AlertViewBlockingDelegate::AlertViewBlockingDelegate(QEventLoop* currentLoop, qint64 fieldTag)
    : currentLoop_(currentLoop), fieldTag_(fieldTag)
{
}

QString AlertViewBlockingDelegate::text() const
{
    const QMutexLocker lock(&textMutex_);
    return text_;
}

void AlertViewBlockingDelegate::setText(const QString& text)
{
    const QMutexLocker lock(&textMutex_);
    text_ = text;
}

TextField* AlertViewBlockingDelegate::fieldOf(AlertView& alertView) const
{
    return qobject_cast<TextField*>(alertView.viewWithTag(fieldTag_));
}

void AlertViewBlockingDelegate::takeFieldText(TextField& field)
{
    prepareField(field);
    field.setDelegate(nullptr);
    const QString entered = field.text();
    // An empty entry is kept as a null QString, the same value text() holds when no field was ever
    // read.
    setText(entered.isEmpty() ? QString() : entered);
}

qint64 AlertViewBlockingDelegate::answeredIndex(qint64 buttonIndex, bool) const
{
    return buttonIndex;
}

void AlertViewBlockingDelegate::alertViewClickedButtonAtIndex(AlertView& alertView, qint64 buttonIndex)
{
    TextField* field = fieldOf(alertView);
    if (field)
        takeFieldText(*field);
    // Text and index are stored before the loop quits, because the caller reads both as soon as
    // exec returns in waitFor.
    setIndex(quint64(answeredIndex(buttonIndex, field != nullptr)));
    answered(alertView);
    if (currentLoop_)
        currentLoop_->quit();
}

void AlertViewBlockingDelegate::moveAlert(AlertView* alertView)
{
    if (!alertView)
        return;
    if (TextField* field = fieldOf(*alertView))
        field->becomeFirstResponder();
}

void AlertViewBlockingDelegate::moveAlertLater(AlertView* alertView, double delay)
{
    const QPointer<AlertViewBlockingDelegate> self(this);
    const QPointer<AlertView> alert(alertView);
    // Both pointers are checked when the delay ends, so a deleted alert or delegate cancels the
    // move.
    ns::Scheduler::performAfterDelay(delay, [self, alert] {
        if (self && alert)
            self->moveAlert(alert);
    });
}

quint64 AlertViewBlockingDelegate::waitFor(AlertView* alertView)
{
    const QPointer<AlertView> alert(alertView);
    // Without a showing alert or a loop nothing waits, and the current index returns at once; that
    // is 0 if no button was pressed yet.
    if (alert && alert->isShowing() && currentLoop_)
        currentLoop_->exec();
    return index();
}

} // namespace ui
