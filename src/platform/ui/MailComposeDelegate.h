#pragma once

#include "platform/ui/MailComposer.h"

#include <QString>

namespace ui {

// Told when the compose sheet is done with; it is the delegate's to dismiss it.
class MailComposeDelegate {
public:
    virtual ~MailComposeDelegate() = default;

    // `error` says what went wrong when the result is Failed.
    virtual void mailComposeControllerDidFinish(MailComposer&, MailComposer::Result, const QString& error) = 0;
};

} // namespace ui
