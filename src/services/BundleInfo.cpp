#include "services/BundleInfo.h"

QString BundleInfo::shortVersionString()
{
    return QStringLiteral(QUILMET_VERSION);
}

QString BundleInfo::displayName()
{
    return QStringLiteral("Quilmet");
}

QString BundleInfo::bundleIdentifier()
{
    return QStringLiteral("example.orvane.quilmet");
}
