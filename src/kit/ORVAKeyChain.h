#pragma once

#include <QString>

// The maker's two-call store over the keychain's generic-password items (the account
// is the key, the value is its text). The items are the same ones the start-up
// service keeps. Never deletes an item. Class methods only.
class ORVAKeyChain {
public:
    ORVAKeyChain() = delete;

    // A copy of the item's value; nil (a null QString) when the item is missing or the
    // lookup fails.
    static QString getSecureValueForKey(const QString& key);
    // Updates the item when it exists, else adds it. False for a nil value (nothing
    // changes) and when the keychain call fails.
    [[nodiscard]] static bool storeSecureValue(const QString& value, const QString& key);
};
