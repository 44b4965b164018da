#include "platform/foundation/JsonFile.h"

#include "platform/foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <sys/stat.h>

namespace ns {

JsonFile::JsonFile(const QString& path, Access access) : path_(path), access_(access) {}

QJsonObject JsonFile::read() const
{
    QFile file(path_);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        NSLOG(QStringLiteral("cannot read %1: %2").arg(path_, file.errorString()));
        return {};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        NSLOG(QStringLiteral("%1 does not parse; kept as %1.unreadable").arg(path_));
        setAside();
        return {};
    }
    return document.object();
}

void JsonFile::setAside() const
{
    const QString aside = path_ + QStringLiteral(".unreadable");
    QFile::remove(aside);
    QFile::rename(path_, aside);
}

bool JsonFile::prepareFolder() const
{
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    if (access_ == Access::OwnerOnly)
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    return true;
}

bool JsonFile::write(const QJsonObject& object) const
{
    if (!prepareFolder()) {
        NSLOG(QStringLiteral("cannot make the folder of %1").arg(path_));
        return false;
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        NSLOG(QStringLiteral("cannot write %1: %2").arg(path_, file.errorString()));
        return false;
    }
    // Restrict the temporary file before anything is written into it.
    if (access_ == Access::OwnerOnly && ::fchmod(file.handle(), 0600) != 0) {
        file.cancelWriting();
        NSLOG(QStringLiteral("cannot restrict %1").arg(path_));
        return false;
    }
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        NSLOG(QStringLiteral("cannot write %1: %2").arg(path_, file.errorString()));
        return false;
    }
    return true;
}

} // namespace ns
