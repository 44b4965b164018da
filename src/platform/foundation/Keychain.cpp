/*
 * Stores text values under string keys in one JSON object file opened with owner-only access. Each
 * call takes the instance's mutex, reads the whole object from the file, changes it in memory and
 * writes it back whole, so a failed read or write leaves the stored items as they were.
 * defaultKeychain hands out the instance shared for the keychain path.
 */
#include "platform/foundation/Keychain.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/SharedPerPath.h"

#include <QJsonObject>
#include <QMutexLocker>

namespace ns {

Keychain::Keychain(const QString& filePath) : file_(filePath, JsonFile::Access::OwnerOnly) {}

Keychain& Keychain::defaultKeychain()
{
    return sharedPerPath<Keychain>(Container::keychainPath() + QStringLiteral("/items.json"));
}

QString Keychain::valueForKey(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    // A missing or unreadable file reads as an empty object, and a value that is not a string
    // reads as a null QString, so a lookup has no failure case.
    const QJsonValue value = file_.read().value_or(QJsonObject()).value(key);
    return value.isString() ? value.toString() : QString();
}

bool Keychain::setValue(const QString& value, const QString& key)
{
    // Deletion is handed off before the lock is taken, because removeValueForKey locks the same
    // non-recursive mutex itself.
    if (value.isNull())
        return removeValueForKey(key);
    QMutexLocker lock(&mutex_);
    std::optional<QJsonObject> items = file_.read();
    // An unreadable file refuses the change instead of being overwritten with this one item.
    if (!items)
        return false;
    items->insert(key, value);
    return file_.write(*items);
}

bool Keychain::removeValueForKey(const QString& key)
{
    QMutexLocker lock(&mutex_);
    std::optional<QJsonObject> items = file_.read();
    if (!items || !items->contains(key))
        return false;
    items->remove(key);
    return file_.write(*items);
}

bool Keychain::setValues(const QList<std::pair<QString, QString>>& valuesAndKeys)
{
    QMutexLocker lock(&mutex_);
    std::optional<QJsonObject> items = file_.read();
    if (!items)
        return false;
    for (const auto& [value, key] : valuesAndKeys) {
        if (value.isNull())
            items->remove(key);
        else
            items->insert(key, value);
    }
    return file_.write(*items);
}

} // namespace ns
