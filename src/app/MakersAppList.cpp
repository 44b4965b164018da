/*
 * Reads the maker's app list from the settings on every call, with no cache kept between calls.
 */
#include "app/MakersAppList.h"

#include "platform/foundation/AppSettings.h"

#include <QJsonArray>
#include <QJsonObject>

QList<MakersAppList::App> MakersAppList::apps()
{
    QList<App> apps;
    // A missing or non-array setting gives an empty array, so the list is empty; a missing field,
    // or an entry that is not an object, reads as empty strings.
    const QJsonArray entries = ns::AppSettings::valueForKey(QString::fromLatin1(settingKey)).toArray();
    for (const QJsonValue& entry : entries) {
        const QJsonObject app = entry.toObject();
        apps.append({app.value(QStringLiteral("name")).toString(), app.value(QStringLiteral("icon")).toString(),
                     app.value(QStringLiteral("storePage")).toString()});
    }
    return apps;
}

QString MakersAppList::storePageAtRow(qsizetype row)
{
    // Rebuilt on each call, so the row indexes the setting as it stands now; for example, row 3 of
    // a three-entry list gives an empty string.
    const QList<App> list = apps();
    if (row < 0 || row >= list.size())
        return QString();
    return list.at(row).storePage;
}
