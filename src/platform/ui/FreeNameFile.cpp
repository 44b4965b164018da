#include "platform/ui/FreeNameFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace ui {

namespace {

constexpr int maximumTries = 10000;

} // namespace

QString FreeNameFile::candidate(const QString& fileName, int n)
{
    if (n == 0)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    return QStringLiteral("%1(%2)%3").arg(base).arg(n).arg(extension);
}

QString FreeNameFile::write(const QString& folder, const QString& fileName, const QByteArray& data)
{
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || !QDir().mkpath(folder))
        return QString();
    QTemporaryFile temporary(QDir(folder).absoluteFilePath(QStringLiteral(".quilmet-XXXXXX")));
    if (!temporary.open() || temporary.write(data) != data.size() || !temporary.flush())
        return QString();
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray source = QFile::encodeName(temporary.fileName());
    for (int n = 0; n < maximumTries; ++n) {
        const QString target = QDir(folder).absoluteFilePath(candidate(name, n));
        // A hard link fails when the name is taken, so nothing is ever replaced.
        if (::link(source.constData(), QFile::encodeName(target).constData()) == 0)
            return target;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

} // namespace ui
