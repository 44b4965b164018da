#include "platform/foundation/UniformType.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace ns {

QString UniformType::preferredMimeTypeForExtension(const QString& extension)
{
    QString bare = extension;
    if (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return preferredMimeTypeForFileName(QStringLiteral("file.") + bare);
}

QString UniformType::preferredMimeTypeForFileName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == name.size() - 1)
        return QStringLiteral("application/octet-stream");
    // Only the last extension counts, as for the platform's types ("a.tar.gz" is gzip).
    const QString last = name.mid(dot + 1).toLower();
    // The desktop's database takes ".m" for another language; here it is Objective-C.
    if (last == QLatin1String("m"))
        return QStringLiteral("text/x-objcsrc");
    return QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + name.mid(dot), QMimeDatabase::MatchExtension).name();
}

} // namespace ns
