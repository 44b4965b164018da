/*
 * Wraps a QLibrary that is loaded on first use, and tells the log why loading it or finding one of
 * its calls failed.
 */
#include "platform/foundation/OnDemandLibrary.h"

#include "platform/foundation/Log.h"

namespace ns {

OnDemandLibrary::OnDemandLibrary(const QString& name, int version)
{
    if (version < 0)
        library_.setFileName(name);
    else
        library_.setFileNameAndVersion(name, version);
}

bool OnDemandLibrary::load(const QString& whatFails)
{
    // Once loaded, later calls return at once without loading again.
    if (library_.isLoaded() || library_.load())
        return true;
    NSLOG(QStringLiteral("%1: %2").arg(whatFails, library_.errorString()));
    return false;
}

void OnDemandLibrary::reportMissingCall(const QString& whatFails) const
{
    NSLOG(QStringLiteral("%1: %2 lacks a call").arg(whatFails, library_.fileName()));
}

} // namespace ns
