#include "app/ORVABiz.h"

#include "app/CommonFunction.h"
#include "platform/foundation/UserDefaults.h"

bool ORVABiz::isSetedUserDefaultWithKey(const QString& key)
{
    const QVariant stored = userDefaultValueWithKey(key);
    const QString marker = QString::fromLatin1(setOnceMarker);
    setUserDefaultValue(marker, key);
    return stored.typeId() == QMetaType::QString && stored.toString() == marker;
}

void ORVABiz::setUserDefaultValue(const QVariant& value, const QString& key)
{
    ns::UserDefaults::standardUserDefaults().setObject(value, key);
}

QVariant ORVABiz::userDefaultValueWithKey(const QString& key)
{
    return ns::UserDefaults::standardUserDefaults().objectForKey(key);
}

QString ORVABiz::localizationStringWithKey(const QString& key)
{
    return CommonFunction::localizationStringWithKey(key);
}
