/*
 * Answers the version and build from macros fixed at compile time, a literal display name, and the
 * identifier that ns::Bundle reports.
 */
#include "services/BundleInfo.h"

#include "platform/foundation/Bundle.h"

QString BundleInfo::shortVersionString()
{
    return QStringLiteral(QUILMET_VERSION);
}

QString BundleInfo::bundleVersion()
{
    return QStringLiteral(QUILMET_BUILD);
}

QString BundleInfo::displayName()
{
    return QStringLiteral("Quilmet");
}

QString BundleInfo::bundleIdentifier()
{
    return ns::Bundle::bundleIdentifier();
}
