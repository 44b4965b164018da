#include "app/StaticObjects.h"

#include "app/AppDelegateBiz.h"
#include "app/AppDelegate.h"

#include <memory>

StaticObjects* StaticObjects::shareCurrentStaticObjects()
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    if (!delegate) {
        // Without an application delegate (a tool or a test that runs no app) the state
        // still has one home.
        static const std::unique_ptr<StaticObjects> detached = std::make_unique<StaticObjects>();
        return detached.get();
    }
    if (!delegate->staticObjects())
        delegate->setStaticObjects(std::make_unique<StaticObjects>());
    return delegate->staticObjects();
}

StaticObjects* StaticObjects::currentStaticObjects()
{
    return shareCurrentStaticObjects();
}
