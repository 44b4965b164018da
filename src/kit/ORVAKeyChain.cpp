/*
 * Passes key lookups and stores straight to the default keychain, refusing a null value before any
 * keychain call.
 */
#include "kit/ORVAKeyChain.h"

#include "platform/foundation/Keychain.h"

QString ORVAKeyChain::getSecureValueForKey(const QString& key)
{
    return ns::Keychain::defaultKeychain().valueForKey(key);
}

bool ORVAKeyChain::storeSecureValue(const QString& value, const QString& key)
{
    if (value.isNull())
        return false;
    return ns::Keychain::defaultKeychain().setValue(value, key);
}
