#pragma once

#include <QString>
#include <QUrl>

// The address of a path on a host named by a setting, over the scheme of the setting
// "appServicesScheme" (HTTPS when it names none).
class ServiceAddress {
public:
    ServiceAddress() = delete;

    static QUrl onHost(const QString& hostSettingKey, const QString& path);
    // Whether a web address (http or https) is on the host and port the setting names.
    static bool isOnHost(const QUrl& url, const QString& hostSettingKey);
};
