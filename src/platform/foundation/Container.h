#pragma once

#include <QString>
#include <QStringList>

namespace ns {

// The app's private home folder, standing in for the app sandbox: every file the
// app keeps lives below it, and nothing outside it is ever emptied or deleted. It is
// the user's alone: what the app creates of it is mode 0700.
class Container {
public:
    // Picks the home from "--home DIR" in the arguments, else $QUILMET_HOME, else the
    // XDG data folder ("~/.local/share/quilmet", the user's folder taken from the user
    // database when HOME is not set). Empty when there is no user folder to start from.
    static QString resolveHome(const QStringList& arguments);

    // Sets the home and creates it and its standard folders. False, with the reason in
    // `error`, when they cannot be made or the home cannot be written.
    static bool setHome(const QString& home, QString* error = nullptr);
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
    static QString userFolder();
};

} // namespace ns
