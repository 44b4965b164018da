/*
 * Reports button 0 when a text alert ends with null text. Once the alert is shown, it sets itself
 * as the delegate of the alert's field, and it clears the kept text when it goes away.
 */
#include "library/ModalAlertDelegate.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/TextField.h"

ModalAlertDelegate::ModalAlertDelegate(QEventLoop* currentLoop) : AlertViewBlockingDelegate(currentLoop, textFieldTag)
{
}

ModalAlertDelegate::~ModalAlertDelegate()
{
    setText(QString());
}

qint64 ModalAlertDelegate::answeredIndex(qint64 buttonIndex, bool hasField) const
{
    // For example, a text alert closed with button 1 and null text gives 0; without a field,
    // button 1 stays 1.
    return hasField && text().isNull() ? 0 : buttonIndex;
}

void ModalAlertDelegate::didPresentAlertView(ui::AlertView& alertView)
{
    if (ui::TextField* field = fieldOf(alertView))
        field->setDelegate(this);
}

bool ModalAlertDelegate::isLandscape() const
{
    return ui::ScreenGeometry::isLandscape(qint64(ui::DeviceProfile::current().orientation()));
}
