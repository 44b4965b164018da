/*
 * Manages temporary copies of files and the temporary folder. Removal goes through a handle on the
 * parent folder and the entry's byte name. copyFileToTmp puts a whole copy, under the source's
 * name, in the temporary folder, and removeTmpCopy removes only such a copy, never the original.
 * isSameFile compares device and inode to keep a copy and its source apart.
 */
#include "app/FileUtils.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/FileCopy.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <sys/stat.h>

namespace {

bool isUsableName(const QString& name)
{
    // Rejects names that cannot be an entry of the temporary folder: empty, . and ..
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

bool isSameFile(const QString& first, const QString& second)
{
    // stat follows links, and a failed stat on either path means not the same file.
    struct stat a {};
    struct stat b {};
    return ::stat(ns::PathString::fileSystemPath(first).constData(), &a) == 0
        && ::stat(ns::PathString::fileSystemPath(second).constData(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

} // namespace

bool FileUtils::removeItem(const QString& path)
{
    // The entry is named by the last component's byte form, within a handle on its parent folder.
    const ns::DirectoryHandle folder = ns::DirectoryHandle::open(ns::PathString::deletingLastPathComponent(path));
    return folder.removeEntry(ns::PathString::fileSystemPath(ns::PathString::lastPathComponent(path)));
}

QString FileUtils::copyFileToTmp(const QString& path)
{
    const QString name = ns::PathString::lastPathComponent(path);
    if (!isUsableName(name)) {
        NSLOG(QStringLiteral("no temporary copy of %1: it names no file").arg(path));
        return QString();
    }
    const QString target = ns::PathString::appendingPathComponent(ns::Container::temporaryPath(), name);
    // When the source already is the temporary file, it is returned as it is; removing the target
    // first would delete the source itself.
    if (isSameFile(path, target))
        return target;
    // The copy appears whole or not at all: a full disk leaves no empty file behind.
    const bool copied = removeItem(target) && ns::FileCopy::copyRegularFile(path, target).outcome == ns::FileCopy::Outcome::Copied;
    NSLOG(ns::StringFormat::with(QStringLiteral("%@,%@"), path, target));
    if (!copied) {
        NSLOG(QStringLiteral("the temporary copy of %1 failed").arg(path));
        return QString();
    }
    return target;
}

void FileUtils::removeTmpCopy(const QString& copy, const QString& original)
{
    // Only a file directly in the temporary folder, compared as text, is removed, and never when
    // it is the original itself. An empty path does nothing.
    const bool inTmp = ns::PathString::deletingLastPathComponent(copy) == ns::Container::temporaryPath();
    if (copy.isEmpty() || !inTmp || isSameFile(copy, original))
        return;
    if (!removeItem(copy))
        NSLOG(QStringLiteral("the temporary copy %1 could not be removed").arg(copy));
}

void FileUtils::clearTmpDirectory()
{
    const QString folder = ns::Container::temporaryPath();
    const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(folder);
    // A missing temporary folder, or one that is not a folder, is left alone and only logged.
    if (!attributes || !attributes->isDirectory()) {
        NSLOG(QStringLiteral("the temporary folder %1 is no folder; it is left as it is").arg(folder));
        return;
    }
    const ns::DirectoryHandle handle = ns::DirectoryHandle::open(folder);
    for (const QByteArray& name : handle.names()) {
        // A failed removal is logged with its displayable name, and the loop goes on with the
        // rest.
        if (!handle.removeEntry(name))
            NSLOG(QStringLiteral("cannot remove %1 from the temporary folder")
                      .arg(ns::PathString::displayName(ns::PathString::fromFileSystemPath(name))));
    }
}
