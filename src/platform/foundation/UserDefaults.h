#pragma once

#include "platform/foundation/JsonFile.h"

#include <QMutex>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace ns {

// The standard preferences: typed values (text, integer, bool, real, date, array,
// dictionary) kept in one JSON file. Every change is written through at once
// (atomically), so a fresh instance reads what an earlier one wrote. Safe to use
// from several threads.
//
// The typed readers convert as the platform does: an integer read of a stored text
// takes its leading number ("16" reads 16), a bool read takes "YES"/"true" and
// numbers, and an absent or unconvertible value reads 0, NO or nil.
class UserDefaults {
public:
    explicit UserDefaults(const QString& filePath);

    // The shared instance over <home>/Library/Preferences/standard.json of the current home.
    static UserDefaults& standardUserDefaults();

    // An invalid QVariant when absent. Values come back as QString, qint64, bool,
    // double, QDateTime, QVariantList or QVariantMap.
    QVariant objectForKey(const QString& key) const;
    // Stores a copy; an invalid QVariant removes the key. Refuses (false, nothing
    // stored) a value that is none of the types above, nor made of them. A failed
    // write is logged, the value is kept in memory and synchronize() reports it.
    bool setObject(const QVariant& value, const QString& key);
    void removeObject(const QString& key);

    // Text as stored, or a number as text; nil (a null QString) otherwise.
    QString stringForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    std::optional<QVariantList> arrayForKey(const QString& key) const;
    std::optional<QVariantMap> dictionaryForKey(const QString& key) const;

    // Writes the values to disk; false when the file cannot be written, or could not
    // be read when this instance was made (its values are then kept in memory only).
    bool synchronize();

private:
    [[nodiscard]] bool writeLocked();

    JsonFile file_;
    mutable QMutex mutex_;
    QVariantMap values_;
    bool fileIsWritable_ = true;
};

} // namespace ns
