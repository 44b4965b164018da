/*
 * Builds service URLs from settings. The host setting fills the authority, so it may carry a port,
 * and an empty scheme setting falls back to HTTPS.
 */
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

bool ServiceAddress::isOnHost(const QUrl& url, const QString& hostSettingKey)
{
    QUrl host;
    host.setAuthority(ns::AppSettings::stringForKey(hostSettingKey));
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // Both ports are -1 when neither side names one, so a host-only setting matches only port-less
    // URLs, and an empty host setting matches nothing.
    return web && !host.host().isEmpty() && url.host() == host.host() && url.port() == host.port();
}
