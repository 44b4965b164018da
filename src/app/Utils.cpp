/*
 * Thin wrappers over the standard preferences: a read returns the stored object, and each save is
 * flushed at once.
 */
#include "app/Utils.h"

#include "platform/foundation/UserDefaults.h"

QVariant Utils::getValue(const QString& key)
{
    return ns::UserDefaults::standardUserDefaults().objectForKey(key);
}

void Utils::saveValue(const QVariant& value, const QString& key)
{
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObject(value, key);
    defaults.synchronize();
}
