#pragma once

#include "platform/foundation/JsonFile.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <utility>

namespace ns {

// Generic-password items: the account is the key, the value is text. Kept in one
// file only the owner can read (0600, in a 0700 folder), replaced atomically on
// every change and read afresh on every lookup, so every instance over the same
// file agrees. Safe to use from several threads. Values never go to the log.
class Keychain {
public:
    explicit Keychain(const QString& filePath);

    // The shared keychain over <home>/Library/Keychain/items.json.
    static Keychain& defaultKeychain();

    // nil (a null QString) when there is no such item.
    QString valueForKey(const QString& key) const;
    // Adds or replaces the item; a null value deletes it. False when the keychain
    // file cannot be read or written (the items stay as they were).
    [[nodiscard]] bool setValue(const QString& value, const QString& key);
    // False when there is no such item, as the platform's delete reports it, or when
    // the keychain file cannot be read or written.
    [[nodiscard]] bool removeValueForKey(const QString& key);
    // Several items added, replaced or (null values) deleted in one change of the file:
    // all of them or, when the file cannot be read or written, none.
    [[nodiscard]] bool setValues(const QList<std::pair<QString, QString>>& valuesAndKeys);

private:
    JsonFile file_;
    mutable QMutex mutex_;
};

} // namespace ns
