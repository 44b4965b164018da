#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace ns {

// The app's settings (hosts, store pages, mail addresses, whether a mail account is
// configured) from the bundle's "settings.json". A JSON object in the file named by
// $QUILMET_SETTINGS, when set, overlays them key by key; it is read only when it (or
// what a link there names) is a regular file of at most maximumOverlaySize bytes, else
// the check that failed is told on standard error and the file ignored. Main thread only.
class AppSettings {
public:
    AppSettings() = delete;

    static constexpr qint64 maximumOverlaySize = 1 << 20;
    // The JSON object of the settings file at the path; empty, and told (the check that
    // failed also in `refusal`), when it is no regular file, is too large or does not parse.
    static QJsonObject overlayAt(const QString& path, QString* refusal = nullptr);

    // The text of the setting; an empty string when it is absent or no text.
    static QString stringForKey(const QString& key);
    // False when absent or not a bool.
    static bool boolForKey(const QString& key);
    static QJsonValue valueForKey(const QString& key);

    // Changes one setting for the rest of the run; an undefined value drops the change.
    static void setValue(const QString& key, const QJsonValue& value);

private:
    static QJsonObject& settings();
    static QJsonObject load();
    static QJsonObject overlayFromEnvironment();
};

} // namespace ns
