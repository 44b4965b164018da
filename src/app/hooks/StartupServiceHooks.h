#pragma once

#include <QString>

#include <functional>

// What the core asks of the start-up web service; the stand-in does nothing.
class StartupServiceHooks {
public:
    virtual ~StartupServiceHooks() = default;

    virtual void passKeyChainValueFromOldKey(const QString& /*oldKey*/, const QString& /*toNewKey*/) {}
    // The shared service's handler of a review request.
    virtual void setReviewHandle(std::function<void()> /*handler*/) {}
    // Fetches the service's data on a thread of its own.
    virtual void fetchServiceData() {}
    virtual void doNotAskReviewForThisVersion() {}
    // The editor opened: the service's own review count grows by one.
    virtual void addReviewCount() {}
    // A closed editor went: the service's pacing step, which may call the review handler.
    virtual void reviewAction() {}
};
