#include "platform/foundation/AppSettings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"

#include <QFile>
#include <QJsonDocument>

namespace ns {

namespace {

QJsonObject parseObject(const QByteArray& bytes, const QString& origin)
{
    const std::optional<QJsonDocument> document = JsonReader::parse(bytes);
    if (!document || !document->isObject()) {
        NSLOG(QStringLiteral("the settings in %1 do not parse; they are ignored").arg(origin));
        return {};
    }
    return document->object();
}

QJsonObject overlayFromEnvironment()
{
    const QString path = qEnvironmentVariable("QUILMET_SETTINGS");
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        NSLOG(QStringLiteral("cannot read the settings in %1; they are ignored").arg(path));
        return {};
    }
    return parseObject(file.readAll(), path);
}

QJsonObject& changes()
{
    static QJsonObject changed;
    return changed;
}

} // namespace

QJsonObject AppSettings::load()
{
    QJsonObject merged = parseObject(Bundle::resourceData(QStringLiteral("settings.json")), QStringLiteral("the bundle"));
    const QJsonObject overlay = overlayFromEnvironment();
    for (auto it = overlay.begin(); it != overlay.end(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

QJsonObject& AppSettings::settings()
{
    static QJsonObject loaded = load();
    return loaded;
}

QJsonValue AppSettings::valueForKey(const QString& key)
{
    const auto changed = changes().constFind(key);
    return changed != changes().constEnd() ? *changed : settings().value(key);
}

QString AppSettings::stringForKey(const QString& key)
{
    return valueForKey(key).toString();
}

bool AppSettings::boolForKey(const QString& key)
{
    return valueForKey(key).toBool();
}

void AppSettings::setValue(const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        changes().remove(key);
    else
        changes().insert(key, value);
}

} // namespace ns
