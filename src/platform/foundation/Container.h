#pragma once

#include <QString>
#include <QStringList>

namespace ns {

// The app's private home folder, standing in for the app sandbox: every file the
// app keeps lives below it, and nothing outside it is ever emptied or deleted. It is
// the user's alone: what the app creates of it is mode 0700.
class Container {
public:
    // Picks the home: the folder given (the "--home DIR" of the command line, kept by
    // its bytes), else $QUILMET_HOME, else the XDG data folder ("~/.local/share/quilmet",
    // the user's folder taken from the user database when HOME is not set). Empty when
    // there is no user folder to start from.
    static QString resolveHome(const QString& given = QString());

    // Whether the folder may become the home, before anything in it is touched: not an
    // empty name, and when it exists and holds anything, it holds the app's mark in a
    // real Library/ folder (or, in a home made before the mark, the preferences), or
    // only the empty Library/ of a home another start is making. False, with the reason
    // in `error`, otherwise.
    static bool isUsableAsHome(const QString& home, QString* error = nullptr);
    // Sets the home and creates it and its standard folders, each a real folder (a
    // link or anything else in a folder's place is refused), its mark first. False,
    // with the reason in `error`, when they cannot be made or the home cannot be written.
    static bool setHome(const QString& home, QString* error = nullptr);
    static QString home();

    static QString documentsPath();    // <home>/Documents, the library root
    static QString libraryPath();      // <home>/Library
    static QString cachesPath();       // <home>/Library/Caches
    static QString preferencesPath();  // <home>/Library/Preferences
    static QString keychainPath();     // <home>/Library/Keychain
    static QString outboxPath();       // <home>/Library/Outbox
    // The app's own folder in <home>/tmp: emptying it leaves the rest of tmp/ alone.
    static QString temporaryPath();    // <home>/tmp/quilmet
    // The small file by which the app knows a home it made.
    static constexpr const char* markName = "quilmet-home";
    static QString markPath();         // <home>/Library/quilmet-home

private:
    static QString& storedHome();
    static QString userFolder();
};

} // namespace ns
