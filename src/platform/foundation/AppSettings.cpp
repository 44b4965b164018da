/*
 * Builds the settings once from the bundle's settings.json, laid over key by key with the object
 * in the file that $QUILMET_SETTINGS names, and caches the result in settings(). Changes made
 * during the run live in a separate object, and valueForKey() looks there first. So the files are
 * loaded only on the first lookup whose key has no change.
 */
#include "platform/foundation/AppSettings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"

#include <QJsonDocument>

#include <cstdio>

namespace ns {

namespace {

// A parse failure and a top-level value that is not an object, such as an array, both give an
// empty object, logged with the origin.
QJsonObject parseObject(const QByteArray& bytes, const QString& origin)
{
    const std::optional<QJsonDocument> document = JsonReader::parse(bytes);
    if (!document || !document->isObject()) {
        NSLOG(QStringLiteral("the settings in %1 do not parse; they are ignored").arg(origin));
        return {};
    }
    return document->object();
}

QJsonObject& changes()
{
    static QJsonObject changed;
    return changed;
}

} // namespace

QJsonObject AppSettings::overlayAt(const QString& path, QString* refusal)
{
    // The file is the user's, outside the home: a link to it is followed, and what it
    // names must be a small regular file (a FIFO or a device must neither hang the start
    // nor flood it).
    const RegularFile::Reading reading = RegularFile::read(path, maximumOverlaySize, RegularFile::Links::Followed);
    // A refused read is told on standard error and, when the caller asked, in `refusal`. The empty
    // result then leaves the bundle's settings untouched.
    if (!reading.bytes) {
        std::fprintf(stderr, "quilmet: the settings in %s are ignored: %s\n",
                     PathString::displayName(path).toLocal8Bit().constData(), reading.refusal.toLocal8Bit().constData());
        if (refusal)
            *refusal = reading.refusal;
        return {};
    }
    return parseObject(*reading.bytes, path);
}

QJsonObject AppSettings::overlayFromEnvironment()
{
    // An unset or empty variable gives an empty path, and then no file is read.
    const QString path = PathString::fromFileSystemPath(qgetenv("QUILMET_SETTINGS"));
    return path.isEmpty() ? QJsonObject() : overlayAt(path);
}

QJsonObject AppSettings::load()
{
    QJsonObject merged = parseObject(Bundle::resourceData(QStringLiteral("settings.json")), QStringLiteral("the bundle"));
    const QJsonObject overlay = overlayFromEnvironment();
    // Each overlay key replaces the whole top-level value, with no merging inside it. For example,
    // bundle {"a":{"y":2}} with overlay {"a":{"x":1}} gives {"a":{"x":1}}.
    for (auto it = overlay.begin(); it != overlay.end(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

QJsonObject& AppSettings::settings()
{
    // Loaded on the first call only, so later edits to the variable or the files are not seen.
    static QJsonObject loaded = load();
    return loaded;
}

QJsonValue AppSettings::valueForKey(const QString& key)
{
    // A key that is in neither object gives an undefined value, which reads as "" through
    // toString() and as false through toBool().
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
    // Removing the change makes the key fall back to the loaded value. A null JSON value is not
    // undefined: it is stored and hides the loaded setting.
    if (value.isUndefined())
        changes().remove(key);
    else
        changes().insert(key, value);
}

} // namespace ns
