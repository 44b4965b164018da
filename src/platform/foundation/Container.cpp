#include "platform/foundation/Container.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ns {

namespace {

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Creates every missing folder of the path with mode 0700; folders already there stay
// as they are.
bool makePrivatePath(const QString& path, QString* error)
{
    QString built;
    for (const QString& component : QDir::cleanPath(path).split(QLatin1Char('/'))) {
        if (component.isEmpty())
            continue;
        built += QLatin1Char('/') + component;
        if (::mkdir(QFile::encodeName(built).constData(), 0700) == 0 || errno == EEXIST) {
            if (QFileInfo(built).isDir())
                continue;
            errno = ENOTDIR;
        }
        if (error)
            *error = QStringLiteral("the folder %1 cannot be made: %2").arg(built, lastError());
        return false;
    }
    return true;
}

// Writing really works there (a read-only file system refuses even root).
bool canWriteIn(const QString& folder, QString* error)
{
    QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.write-probe-XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("nothing can be written in %1: %2").arg(folder, lastError());
        return false;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

} // namespace

QString Container::userFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("HOME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir && *entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

QString Container::resolveHome(const QStringList& arguments)
{
    const qsizetype index = arguments.indexOf(QStringLiteral("--home"));
    if (index >= 0 && index + 1 < arguments.size())
        return QDir(arguments.at(index + 1)).absolutePath();
    const QString fromEnvironment = qEnvironmentVariable("QUILMET_HOME");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty()) {
        const QString user = userFolder();
        if (user.isEmpty())
            return QString();
        dataHome = user + QStringLiteral("/.local/share");
    }
    return QDir(dataHome).absoluteFilePath(QStringLiteral("quilmet"));
}

QString& Container::storedHome()
{
    static QString home;
    return home;
}

bool Container::setHome(const QString& home, QString* error)
{
    storedHome() = QDir::cleanPath(QDir(home).absolutePath());
    for (const QString& folder : {documentsPath(), cachesPath(), preferencesPath(), keychainPath(),
                                  outboxPath(), temporaryPath()}) {
        if (!makePrivatePath(folder, error))
            return false;
    }
    return canWriteIn(temporaryPath(), error);
}

QString Container::home()
{
    if (storedHome().isEmpty())
        setHome(resolveHome({}));
    return storedHome();
}

QString Container::documentsPath() { return home() + QStringLiteral("/Documents"); }
QString Container::libraryPath() { return home() + QStringLiteral("/Library"); }
QString Container::cachesPath() { return libraryPath() + QStringLiteral("/Caches"); }
QString Container::preferencesPath() { return libraryPath() + QStringLiteral("/Preferences"); }
QString Container::keychainPath() { return libraryPath() + QStringLiteral("/Keychain"); }
QString Container::outboxPath() { return libraryPath() + QStringLiteral("/Outbox"); }
QString Container::temporaryPath() { return home() + QStringLiteral("/tmp"); }

} // namespace ns
