#include "platform/ui/FreeNameFile.h"

#include "platform/foundation/FreeName.h"
#include "platform/foundation/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace ui {

namespace {

constexpr int lastCounter = 9999;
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
    return ns::FreeName::parenthesised(fileName, n);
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
    const QDir into(folder);
    // A hard link fails when the name is taken, so nothing is ever replaced.
    const auto link = [&temporaryName](const QString& target) {
        if (::link(temporaryName.constData(), QFile::encodeName(target).constData()) == 0)
            return ns::FreeName::Claim::Won;
        return errno == EEXIST ? ns::FreeName::Claim::Taken : ns::FreeName::Claim::Failed;
    };
    return ns::FreeName::firstWon(
        into.absoluteFilePath(name), 1, lastCounter,
        [&into, &name](qint64 n) { return into.absoluteFilePath(ns::FreeName::parenthesised(name, n)); }, link);
}

} // namespace ui
