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

void tell(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

// Creates every missing folder of the path with mode 0700; folders already there stay
// as they are. Below `realFrom` each one must be a real folder: the app writes into them,
// and a link would carry its writes outside the home.
bool makePrivatePath(const QString& path, const QString& realFrom, QString* error)
{
    QString built;
    for (const QString& component : QDir::cleanPath(path).split(QLatin1Char('/'))) {
        if (component.isEmpty())
            continue;
        built += QLatin1Char('/') + component;
        const QByteArray bytes = QFile::encodeName(built);
        if (::mkdir(bytes.constData(), 0700) != 0 && errno != EEXIST) {
            tell(error, QStringLiteral("the folder %1 cannot be made: %2").arg(built, lastError()));
            return false;
        }
        struct stat info {};
        const bool inside = built.size() > realFrom.size() && built.startsWith(realFrom + QLatin1Char('/'));
        if (inside ? ::lstat(bytes.constData(), &info) != 0 : ::stat(bytes.constData(), &info) != 0) {
            tell(error, QStringLiteral("the folder %1 cannot be made: %2").arg(built, lastError()));
            return false;
        }
        if (inside && S_ISLNK(info.st_mode)) {
            tell(error, QStringLiteral("%1 is a symbolic link; the app writes only into real folders of its home").arg(built));
            return false;
        }
        if (!S_ISDIR(info.st_mode)) {
            tell(error, QStringLiteral("the folder %1 cannot be made: something that is not a folder is there").arg(built));
            return false;
        }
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

bool isEmptyFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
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
        return arguments.at(index + 1).isEmpty() ? QString() : QDir(arguments.at(index + 1)).absolutePath();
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

bool Container::isUsableAsHome(const QString& home, QString* error)
{
    if (home.isEmpty()) {
        tell(error, QStringLiteral("an empty name is no home folder"));
        return false;
    }
    struct stat info {};
    if (::stat(QFile::encodeName(home).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return true;  // made, or refused, when it is set
    const QString library = QDir(home).absoluteFilePath(QStringLiteral("Library"));
    struct stat marker {};
    const bool holdsLibrary = ::lstat(QFile::encodeName(library).constData(), &marker) == 0 && S_ISDIR(marker.st_mode);
    if (holdsLibrary || isEmptyFolder(home))
        return true;
    tell(error, QStringLiteral("the folder %1 holds files and is not a home of the app (it has no Library folder); "
                               "give an empty or new folder, or the app's own home")
                    .arg(home));
    return false;
}

bool Container::setHome(const QString& home, QString* error)
{
    storedHome() = QDir::cleanPath(QDir(home).absolutePath());
    for (const QString& folder : {documentsPath(), cachesPath(), preferencesPath(), keychainPath(),
                                  outboxPath(), temporaryPath()}) {
        if (!makePrivatePath(folder, storedHome(), error))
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
QString Container::temporaryPath() { return home() + QStringLiteral("/tmp/quilmet"); }

} // namespace ns
