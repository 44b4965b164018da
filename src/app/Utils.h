#pragma once

#include <QString>
#include <QVariant>

// Plain access to the standard preferences.
class Utils {
public:
    Utils() = delete;

    // An invalid QVariant when the key holds nothing.
    static QVariant getValue(const QString& key);
    // Stores the value and writes the preferences to disk at once.
    static void saveValue(const QVariant& value, const QString& key);
};
