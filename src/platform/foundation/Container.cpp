#include "platform/foundation/Container.h"

#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/PathString.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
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

QByteArray bytesOf(const QString& path)
{
    return PathString::fileSystemPath(path);
}

// An environment variable by its bytes: a name in it need not be UTF-8.
QString environmentPath(const char* name)
{
    return PathString::fromFileSystemPath(qgetenv(name));
}

QString shown(const QString& path)
{
    return PathString::displayName(path);
}

std::optional<struct stat> itemAt(const QString& path)
{
    struct stat info {};
    if (::lstat(bytesOf(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// Creates every missing folder of the path with mode 0700, by its bytes; folders
// already there stay as they are. Below `realFrom` each one must be a real folder: the
// app writes into them, and a link would carry its writes outside the home.
bool makePrivatePath(const QString& path, const QString& realFrom, QString* error)
{
    QString built;
    for (const QString& component : path.split(QLatin1Char('/'))) {
        if (component.isEmpty())
            continue;
        built += QLatin1Char('/') + component;
        const QByteArray bytes = bytesOf(built);
        if (::mkdir(bytes.constData(), 0700) != 0 && errno != EEXIST) {
            tell(error, QStringLiteral("the folder %1 cannot be made: %2").arg(shown(built), lastError()));
            return false;
        }
        struct stat info {};
        const bool inside = built.size() > realFrom.size() && built.startsWith(realFrom + QLatin1Char('/'));
        if (inside ? ::lstat(bytes.constData(), &info) != 0 : ::stat(bytes.constData(), &info) != 0) {
            tell(error, QStringLiteral("the folder %1 cannot be made: %2").arg(shown(built), lastError()));
            return false;
        }
        if (inside && S_ISLNK(info.st_mode)) {
            tell(error, QStringLiteral("%1 is a symbolic link; the app writes only into real folders of its home")
                            .arg(shown(built)));
            return false;
        }
        if (!S_ISDIR(info.st_mode)) {
            tell(error, QStringLiteral("the folder %1 cannot be made: something that is not a folder is there")
                            .arg(shown(built)));
            return false;
        }
    }
    return true;
}

// Writing really works there (a read-only file system refuses even root).
bool canWriteIn(const QString& folder, QString* error)
{
    QByteArray probe = bytesOf(folder + QStringLiteral("/.write-probe-XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        tell(error, QStringLiteral("nothing can be written in %1: %2").arg(shown(folder), lastError()));
        return false;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

// The names in the folder; the home itself may be a link, followed through its ".".
QList<QByteArray> namesIn(const QString& folder)
{
    return DirectoryHandle::open(folder + QStringLiteral("/.")).names();
}

// The app's mark, made with nothing in its place; one made meanwhile by another start
// is as good. A mark that is not a regular file is refused.
bool writeMark(const QString& mark, QString* error)
{
    const int fd = ::open(bytesOf(mark).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        static const char text[] = "This folder is a home of the app Quilmet.\n";
        const bool written = ::write(fd, text, sizeof text - 1) == ssize_t(sizeof text - 1);
        ::close(fd);
        if (!written) {
            tell(error, QStringLiteral("the mark %1 of the app's home cannot be written: %2").arg(shown(mark), lastError()));
            return false;
        }
        return true;
    }
    if (errno != EEXIST) {
        tell(error, QStringLiteral("the mark %1 of the app's home cannot be written: %2").arg(shown(mark), lastError()));
        return false;
    }
    const std::optional<struct stat> info = itemAt(mark);
    if (!info || !S_ISREG(info->st_mode)) {
        tell(error, QStringLiteral("%1, the mark of the app's home, is not a regular file; remove it").arg(shown(mark)));
        return false;
    }
    return true;
}

// Why a folder that holds something is no home of the app; empty when it is one.
QString whyNotAHome(const QString& home)
{
    const QString library = home + QStringLiteral("/Library");
    const std::optional<struct stat> libraryInfo = itemAt(library);
    if (!libraryInfo)
        return QStringLiteral("it has no Library folder");
    if (S_ISLNK(libraryInfo->st_mode))
        return QStringLiteral("its Library folder is a symbolic link");
    if (!S_ISDIR(libraryInfo->st_mode))
        return QStringLiteral("its Library is not a folder");
    const std::optional<struct stat> mark = itemAt(library + QLatin1Char('/') + QLatin1String(Container::markName));
    if (mark && S_ISREG(mark->st_mode))
        return QString();
    // A home made before the mark existed: its preferences stand for the mark once.
    if (itemAt(library + QStringLiteral("/Preferences/standard.json")))
        return QString();
    // Another start is making this home: it writes the mark right after the Library folder.
    if (namesIn(home) == QList<QByteArray>{"Library"} && namesIn(library).isEmpty())
        return QString();
    return QStringLiteral("its Library folder holds no %1, the mark of a home the app made")
        .arg(QLatin1String(Container::markName));
}

// Absolute, without ".", ".." or doubled slashes, as text (by the bytes).
QString cleaned(const QString& path)
{
    std::string normal = std::filesystem::path(bytesOf(PathString::madeAbsolute(path)).toStdString()).lexically_normal();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return PathString::fromFileSystemPath(QByteArray::fromStdString(normal));
}

} // namespace

QString Container::userFolder()
{
    const QString fromEnvironment = environmentPath("HOME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir && *entry->pw_dir ? PathString::fromFileSystemPath(entry->pw_dir) : QString();
}

QString Container::resolveHome(const QString& given)
{
    if (!given.isEmpty())
        return cleaned(given);
    const QString fromEnvironment = environmentPath("QUILMET_HOME");
    if (!fromEnvironment.isEmpty())
        return cleaned(fromEnvironment);
    QString dataHome = environmentPath("XDG_DATA_HOME");
    if (dataHome.isEmpty()) {
        const QString user = userFolder();
        if (user.isEmpty())
            return QString();
        dataHome = user + QStringLiteral("/.local/share");
    }
    return cleaned(dataHome + QStringLiteral("/quilmet"));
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
    if (::stat(bytesOf(home).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return true;  // made, or refused, when it is set
    const DirectoryHandle folder = DirectoryHandle::open(home + QStringLiteral("/."));
    if (!folder.isValid()) {
        tell(error, QStringLiteral("the folder %1 cannot be read: %2").arg(shown(home), lastError()));
        return false;
    }
    if (folder.names().isEmpty())
        return true;
    const QString why = whyNotAHome(home);
    if (why.isEmpty())
        return true;
    tell(error, QStringLiteral("the folder %1 holds files and is not a home of the app (%2); "
                               "give an empty or new folder, or the app's own home")
                    .arg(shown(home), why));
    return false;
}

bool Container::setHome(const QString& home, QString* error)
{
    storedHome() = cleaned(home);
    // The mark comes right after the Library folder, so that another start sees this home
    // as the app's at every moment of its making.
    if (!makePrivatePath(libraryPath(), storedHome(), error) || !writeMark(markPath(), error))
        return false;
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
        setHome(resolveHome());
    return storedHome();
}

QString Container::documentsPath() { return home() + QStringLiteral("/Documents"); }
QString Container::libraryPath() { return home() + QStringLiteral("/Library"); }
QString Container::cachesPath() { return libraryPath() + QStringLiteral("/Caches"); }
QString Container::preferencesPath() { return libraryPath() + QStringLiteral("/Preferences"); }
QString Container::keychainPath() { return libraryPath() + QStringLiteral("/Keychain"); }
QString Container::outboxPath() { return libraryPath() + QStringLiteral("/Outbox"); }
QString Container::temporaryPath() { return home() + QStringLiteral("/tmp/quilmet"); }
QString Container::markPath() { return libraryPath() + QLatin1Char('/') + QLatin1String(markName); }

} // namespace ns
