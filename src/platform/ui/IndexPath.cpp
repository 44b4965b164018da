/*
 * Prints an index path to Qt's debug output, section first, then row.
 */
#include "platform/ui/IndexPath.h"

namespace ui {

QDebug operator<<(QDebug debug, const IndexPath& path)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "IndexPath(" << path.section() << ", " << path.row() << ')';
    return debug;
}

} // namespace ui
