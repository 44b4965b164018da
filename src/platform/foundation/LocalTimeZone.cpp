/*
 * Sets TZ only when absent, then tzset reads that zone once, here.
 */
#include "platform/foundation/LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace ns {

void LocalTimeZone::settle()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArray(systemDefault));
    ::tzset();
}

} // namespace ns
