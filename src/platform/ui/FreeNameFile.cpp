#include "platform/ui/FreeNameFile.h"

#include "platform/foundation/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace ui {

namespace {

constexpr int maximumTries = 10000;
constexpr qint64 copyPiece = 1 << 20;

bool copyFile(const QString& sourcePath, QIODevice& target)
{
    QFile file;
    if (!ns::RegularFile::open(file, sourcePath))
        return false;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(copyPiece);
        if (piece.isEmpty() || target.write(piece) != piece.size())
            return false;
    }
    return true;
}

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
    return publish(folder, fileName, [&data](QIODevice& target) { return target.write(data) == data.size(); });
}

QString FreeNameFile::copy(const QString& sourcePath, const QString& folder, const QString& fileName)
{
    return publish(folder, fileName, [&sourcePath](QIODevice& target) { return copyFile(sourcePath, target); });
}

QString FreeNameFile::publish(const QString& folder, const QString& fileName,
                              const std::function<bool(QIODevice& target)>& fill)
{
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || !QDir().mkpath(folder))
        return QString();
    QTemporaryFile temporary(QDir(folder).absoluteFilePath(QStringLiteral(".quilmet-XXXXXX")));
    if (!temporary.open() || !fill(temporary) || !temporary.flush())
        return QString();
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());
    for (int n = 0; n < maximumTries; ++n) {
        const QString target = QDir(folder).absoluteFilePath(candidate(name, n));
        // A hard link fails when the name is taken, so nothing is ever replaced.
        if (::link(temporaryName.constData(), QFile::encodeName(target).constData()) == 0)
            return target;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

} // namespace ui
