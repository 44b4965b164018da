/*
 * Gives other applications copies of files, each in a fresh, uniquely named folder below the
 * caches' Outgoing folder, and removes them again. make checks the source, creates the folder
 * tree, makes a temporary folder and copies the file into it under its display name; prune empties
 * the Outgoing folder one entry at a time.
 */
#include "platform/ui/OutgoingCopy.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/ui/FreeNameFile.h"

#include <cstdlib>
#include <unistd.h>

namespace ui {

QString OutgoingCopy::folderPath()
{
    return ns::PathString::appendingPathComponent(ns::Container::cachesPath(), QStringLiteral("Outgoing"));
}

QString OutgoingCopy::make(const QString& path)
{
    // A source that is no regular file, or an Outgoing folder that cannot be created, ends the
    // call before any folder is made.
    if (!ns::RegularFile::isRegular(path) || !ns::DirectoryHandle::makePath(folderPath()))
        return QString();
    QByteArray folder = ns::PathString::fileSystemPath(ns::PathString::appendingPathComponent(folderPath(), QStringLiteral("XXXXXX")));
    // mkdtemp replaces the trailing XXXXXX in the buffer in place with a unique name and creates
    // that folder, so the buffer must be a writable file-system path.
    if (!::mkdtemp(folder.data()))
        return QString();
    // A name that is no UTF-8 reaches the other application as it shows.
    const QString name = ns::PathString::displayName(ns::PathString::lastPathComponent(path));
    const QString copy = FreeNameFile::copy(path, ns::PathString::fromFileSystemPath(folder), name);
    if (copy.isEmpty()) {
        NSLOG(QStringLiteral("An outgoing copy could not be made"));
        ::rmdir(folder.constData());
        return QString();
    }
    return copy;
}

void OutgoingCopy::prune()
{
    const ns::DirectoryHandle folder = ns::DirectoryHandle::open(folderPath());
    for (const QByteArray& name : folder.names()) {
        // A folder's own removal never descends through a link.
        if (!folder.removeEntry(name))
            NSLOG(QStringLiteral("An outgoing copy could not be removed"));
    }
}

} // namespace ui
