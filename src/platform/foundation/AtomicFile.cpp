#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/PathString.h"

#include <QSaveFile>

namespace ns {

bool AtomicFile::write(const QString& path, const QByteArray& bytes)
{
    // Qt would write a name that is not UTF-8 to the file its U+FFFD form names.
    if (!PathString::isQtSafe(path))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace ns
