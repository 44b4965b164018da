#pragma once

#include <QString>
#include <QVariant>

// The root of the Biz layer: class methods over the standard preferences (with the
// set-once marker), the localised texts, the navigation title label and the grey busy
// overlay. No instances. Main thread only.
class ORVABiz {
public:
    ORVABiz() = delete;

    // Reads the key, then stores the marker under it whatever was there; YES exactly
    // when it already held the marker text. A default guarded by this is written once.
    static bool isSetedUserDefaultWithKey(const QString& key);
    static void setUserDefaultValue(const QVariant& value, const QString& key);
    // An invalid QVariant when the key holds nothing.
    static QVariant userDefaultValueWithKey(const QString& key);
    // Nil for a nil key; the key itself when the string table lacks it.
    static QString localizationStringWithKey(const QString& key);

    static constexpr char setOnceMarker[] = "9527";
};
