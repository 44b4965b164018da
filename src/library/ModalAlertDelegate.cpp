#include "library/ModalAlertDelegate.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TextField.h"

ModalAlertDelegate::ModalAlertDelegate(QEventLoop* currentLoop) : currentLoop_(currentLoop) {}

ModalAlertDelegate::~ModalAlertDelegate()
{
    setText(QString());
}

QString ModalAlertDelegate::text() const
{
    const QMutexLocker lock(&textMutex_);
    return text_;
}

void ModalAlertDelegate::setText(const QString& text)
{
    const QMutexLocker lock(&textMutex_);
    text_ = text;
}

ui::TextField* ModalAlertDelegate::textFieldOf(ui::AlertView& alertView)
{
    return qobject_cast<ui::TextField*>(alertView.viewWithTag(textFieldTag));
}

void ModalAlertDelegate::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    if (ui::TextField* field = textFieldOf(alertView)) {
        const QString typed = field->text();
        if (typed.isEmpty())
            buttonIndex = 0;
        setText(typed.isEmpty() ? QString() : typed);
        field->setDelegate(nullptr);
    }
    setIndex(quint64(buttonIndex));
    if (currentLoop_)
        currentLoop_->quit();
}

void ModalAlertDelegate::didPresentAlertView(ui::AlertView& alertView)
{
    if (ui::TextField* field = textFieldOf(alertView))
        field->setDelegate(this);
}

bool ModalAlertDelegate::isLandscape() const
{
    const ui::DeviceProfile::Orientation orientation = ui::DeviceProfile::current().orientation();
    return orientation == ui::DeviceProfile::Orientation::LandscapeLeft
        || orientation == ui::DeviceProfile::Orientation::LandscapeRight;
}

void ModalAlertDelegate::moveAlert(ui::AlertView* alertView)
{
    if (!alertView)
        return;
    if (ui::TextField* field = textFieldOf(*alertView))
        field->becomeFirstResponder();
}
