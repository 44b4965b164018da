#pragma once

#include "app/hooks/StartupServiceHooks.h"

// The start-up web service as the core reaches it: the shared ServiceAlert.
class ServiceAlertHooks : public StartupServiceHooks {
public:
    // Registers the service with the core; before start-up.
    static void install();

    void passKeyChainValueFromOldKey(const QString& oldKey, const QString& toNewKey) override;
    void setReviewHandle(std::function<void()> handler) override;
    void fetchServiceData() override;
    void doNotAskReviewForThisVersion() override;
    void addReviewCount() override;
    void reviewAction() override;
};
