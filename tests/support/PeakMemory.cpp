/*
 * Reads resident-memory figures from /proc/self/status, which gives them in kilobytes, and turns
 * them into bytes. The peak is started afresh through /proc/self/clear_refs.
 */
#include "support/PeakMemory.h"

#include <QFile>

namespace {

qint64 statusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

qint64 PeakMemory::reset()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // "5" starts the peak afresh (Linux 4.0 and later).
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    return statusKilobytes("VmRSS:") * 1024;
}

qint64 PeakMemory::growthSince(qint64 from)
{
    return statusKilobytes("VmHWM:") * 1024 - from;
}
