#include "app/FileUtils.h"

#include "platform/foundation/Container.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isUsableName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

bool isSameFile(const QString& first, const QString& second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

} // namespace

bool FileUtils::removeItem(const QString& path)
{
    const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(path);
    if (!attributes)
        return true;
    if (attributes->isDirectory())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

QString FileUtils::copyFileToTmp(const QString& path)
{
    const QString name = ns::PathString::lastPathComponent(path);
    if (!isUsableName(name)) {
        NSLOG(QStringLiteral("no temporary copy of %1: it names no file").arg(path));
        return QString();
    }
    const QString target = ns::PathString::appendingPathComponent(ns::Container::temporaryPath(), name);
    if (isSameFile(path, target))
        return target;
    const bool copied = removeItem(target) && QFile::copy(path, target);
    NSLOG(ns::StringFormat::with(QStringLiteral("%@,%@"), path, target));
    if (!copied) {
        NSLOG(QStringLiteral("the temporary copy of %1 failed").arg(path));
        return QString();
    }
    return target;
}

void FileUtils::clearTmpDirectory()
{
    const QString folder = ns::Container::temporaryPath();
    const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(folder);
    if (!attributes || !attributes->isDirectory()) {
        NSLOG(QStringLiteral("the temporary folder %1 is no folder; it is left as it is").arg(folder));
        return;
    }
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!removeItem(ns::PathString::appendingPathComponent(folder, name)))
            NSLOG(QStringLiteral("cannot remove %1 from the temporary folder").arg(name));
    }
}
