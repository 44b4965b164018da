/*
 * Adapts the shared ServiceAlert to the StartupServiceHooks interface. install hands a new adapter
 * to AppHooks, and each override passes its call and arguments straight to ServiceAlert::shared(),
 * so the adapter itself holds no state.
 */
#include "services/ServiceAlertHooks.h"

#include "app/hooks/AppHooks.h"
#include "services/ServiceAlert.h"

void ServiceAlertHooks::install()
{
    // The unique_ptr passes ownership of the adapter to AppHooks.
    AppHooks::setStartupService(std::make_unique<ServiceAlertHooks>());
}

void ServiceAlertHooks::passKeyChainValueFromOldKey(const QString& oldKey, const QString& toNewKey)
{
    ServiceAlert::shared().passKeyChainValueFromOldKey(oldKey, toNewKey);
}

void ServiceAlertHooks::setReviewHandle(std::function<void()> handler)
{
    // The handler is moved into the shared service, not copied.
    ServiceAlert::shared().setReviewHandle(std::move(handler));
}

void ServiceAlertHooks::fetchServiceData()
{
    ServiceAlert::shared().fetchServiceData();
}

void ServiceAlertHooks::doNotAskReviewForThisVersion()
{
    ServiceAlert::shared().do_not_ask_review_for_this_version();
}

void ServiceAlertHooks::addReviewCount()
{
    ServiceAlert::shared().add_review_count();
}

void ServiceAlertHooks::reviewAction()
{
    ServiceAlert::shared().review_action();
}
