#pragma once

#include <QString>
#include <QStringList>

namespace ns {

// The app's private home folder, standing in for the app sandbox: every file the
// app keeps lives below it, and nothing outside it is ever emptied or deleted.
class Container {
public:
    // Picks the home from "--home DIR" in the arguments, else $QUILMET_HOME,
    // else the XDG data folder ("~/.local/share/quilmet").
    static QString resolveHome(const QStringList& arguments);

    // Sets the home and creates its standard folders.
    static void setHome(const QString& home);
    static QString home();

    static QString documentsPath();    // <home>/Documents, the library root
    static QString libraryPath();      // <home>/Library
    static QString cachesPath();       // <home>/Library/Caches
    static QString preferencesPath();  // <home>/Library/Preferences
    static QString keychainPath();     // <home>/Library/Keychain
    static QString outboxPath();       // <home>/Library/Outbox
    static QString temporaryPath();    // <home>/tmp

private:
    static QString& storedHome();
};

} // namespace ns
