#include "platform/ui/OutgoingCopy.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/FreeNameFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ui {

QString OutgoingCopy::folderPath()
{
    return QDir(ns::Container::cachesPath()).filePath(QStringLiteral("Outgoing"));
}

QString OutgoingCopy::make(const QString& path)
{
    if (!ns::RegularFile::isRegular(path) || !QDir().mkpath(folderPath()))
        return QString();
    QTemporaryDir folder(QDir(folderPath()).filePath(QStringLiteral("XXXXXX")));
    if (!folder.isValid())
        return QString();
    // A name that is no UTF-8 reaches the other application as it shows.
    const QString name = ns::PathString::displayName(ns::PathString::lastPathComponent(path));
    const QString copy = FreeNameFile::copy(path, folder.path(), name);
    if (copy.isEmpty()) {
        NSLOG(QStringLiteral("An outgoing copy could not be made"));
        return QString();
    }
    folder.setAutoRemove(false);
    return copy;
}

void OutgoingCopy::prune()
{
    const QDir folder(folderPath());
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A folder's own removal never descends through a link.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                 : QFile::remove(entry.filePath());
        if (!removed)
            NSLOG(QStringLiteral("An outgoing copy could not be removed"));
    }
}

} // namespace ui
