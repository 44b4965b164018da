#pragma once

#include <QString>
#include <QUrl>

// The address of a path on a host named by a setting, over the scheme of the setting
// "appServicesScheme" (HTTPS when it names none).
class ServiceAddress {
public:
    ServiceAddress() = delete;

    static QUrl onHost(const QString& hostSettingKey, const QString& path);
};
