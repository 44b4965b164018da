#include "platform/foundation/Container.h"

#include <QDir>
#include <QStandardPaths>

namespace ns {

QString Container::resolveHome(const QStringList& arguments)
{
    const qsizetype index = arguments.indexOf(QStringLiteral("--home"));
    if (index >= 0 && index + 1 < arguments.size())
        return QDir(arguments.at(index + 1)).absolutePath();
    const QString fromEnvironment = qEnvironmentVariable("QUILMET_HOME");
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(dataHome).absoluteFilePath(QStringLiteral("quilmet"));
}

QString& Container::storedHome()
{
    static QString home;
    return home;
}

void Container::setHome(const QString& home)
{
    storedHome() = QDir::cleanPath(QDir(home).absolutePath());
    for (const QString& folder : {documentsPath(), cachesPath(), preferencesPath(), keychainPath(),
                                  outboxPath(), temporaryPath()})
        QDir().mkpath(folder);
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
