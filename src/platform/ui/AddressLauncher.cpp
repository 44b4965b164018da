/*
 * Opens an address through the current desktop and, when that fails, logs it and shows an alert
 * with the fixed tag that test answers can match.
 */
#include "platform/ui/AddressLauncher.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Desktop.h"

namespace ui {

bool AddressLauncher::open(const QString& address)
{
    Desktop& desktop = Desktop::current();
    // An empty address fails without asking the desktop; the desktop must both claim the address
    // and succeed in opening it.
    if (!address.isEmpty() && desktop.canOpenURL(address) && desktop.openURL(address))
        return true;
    tellNothingOpens(address);
    return false;
}

void AddressLauncher::tellNothingOpens(const QString& address)
{
    NSLOG(QStringLiteral("nothing opens the address"));
    auto* alert = new AlertView(ns::localized("AlertTitle_NothingOpensAddress"),
                                ns::StringFormat::with(ns::localized("AlertMessage_NothingOpensAddress"), address),
                                nullptr, ns::localized("OK"));
    alert->setTag(nothingOpensAlertTag);
    alert->show();
}

} // namespace ui
