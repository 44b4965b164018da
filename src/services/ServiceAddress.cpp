#include "services/ServiceAddress.h"

#include "platform/foundation/AppSettings.h"

QUrl ServiceAddress::onHost(const QString& hostSettingKey, const QString& path)
{
    const QString scheme = ns::AppSettings::stringForKey(QStringLiteral("appServicesScheme"));
    QUrl url;
    url.setScheme(scheme.isEmpty() ? QStringLiteral("https") : scheme);
    url.setAuthority(ns::AppSettings::stringForKey(hostSettingKey));
    url.setPath(path);
    return url;
}
