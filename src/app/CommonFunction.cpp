#include "app/CommonFunction.h"

#include "platform/foundation/Bundle.h"

QString CommonFunction::localizationStringWithKey(const QString& key)
{
    return ns::Bundle::localizedString(key);
}
