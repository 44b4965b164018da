#include "platform/foundation/AtomicFile.h"

#include <QSaveFile>

namespace ns {

bool AtomicFile::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace ns
