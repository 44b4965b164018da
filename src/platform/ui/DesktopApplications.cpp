#include "platform/ui/DesktopApplications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace ui {

namespace {

// The entries that the group of an XDG list file gives for the type ("type=a;b;").
QStringList entriesFor(const QString& path, const QString& group, const QString& mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&file);
    bool inGroup = false;
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == header;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inGroup && equals > 0 && line.left(equals).trimmed() == mimeType)
            return line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

} // namespace

DesktopApplications::DesktopApplications(QStringList configFolders, QStringList dataFolders)
    : configFolders_(std::move(configFolders)), dataFolders_(std::move(dataFolders))
{
}

DesktopApplications DesktopApplications::fromEnvironment()
{
    return DesktopApplications(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                               QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

QStringList DesktopApplications::applicationFolders() const
{
    QStringList folders;
    for (const QString& data : dataFolders_)
        folders.append(QDir(data).filePath(QStringLiteral("applications")));
    return folders;
}

QStringList DesktopApplications::associationLists() const
{
    QStringList files;
    for (const QString& config : configFolders_)
        files.append(QDir(config).filePath(QStringLiteral("mimeapps.list")));
    for (const QString& applications : applicationFolders()) {
        files.append(QDir(applications).filePath(QStringLiteral("mimeapps.list")));
        files.append(QDir(applications).filePath(QStringLiteral("defaults.list")));
    }
    return files;
}

bool DesktopApplications::isInstalled(const QString& entry) const
{
    const QString name = entry.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    for (const QString& applications : applicationFolders()) {
        if (QFileInfo(QDir(applications).filePath(name)).isFile())
            return true;
    }
    return false;
}

QString DesktopApplications::firstInstalled(const QStringList& files, const QString& group,
                                            const QString& mimeType) const
{
    for (const QString& file : files) {
        for (const QString& entry : entriesFor(file, group, mimeType)) {
            if (isInstalled(entry))
                return entry.trimmed();
        }
    }
    return QString();
}

QString DesktopApplications::defaultFor(const QString& mimeType) const
{
    if (mimeType.isEmpty())
        return QString();
    const QString chosen = firstInstalled(associationLists(), QStringLiteral("Default Applications"), mimeType);
    if (!chosen.isEmpty())
        return chosen;
    QStringList caches;
    for (const QString& applications : applicationFolders())
        caches.append(QDir(applications).filePath(QStringLiteral("mimeinfo.cache")));
    return firstInstalled(caches, QStringLiteral("MIME Cache"), mimeType);
}

} // namespace ui
