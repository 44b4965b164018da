/*
 * Keeps a process-wide flag in a function-local static, which configure() sets and logs and
 * isConfigured() reads back.
 */
#include "platform/foundation/Analytics.h"

#include "platform/foundation/Log.h"

namespace ns {

bool& Analytics::configured()
{
    static bool flag = false;
    return flag;
}

void Analytics::configure()
{
    configured() = true;
    NSLOG(QStringLiteral("analytics configured; no data is sent"));
}

bool Analytics::isConfigured()
{
    return configured();
}

} // namespace ns
