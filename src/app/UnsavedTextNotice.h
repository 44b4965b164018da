#pragma once

#include <QString>
#include <QStringList>

// The side files that hold text the user has not saved, written when nobody could be
// asked (the app ended, or a hand-over in the background closed the editor). They are
// kept in the preferences until the app is active again, then an alert names them.
// Main thread only.
class UnsavedTextNotice {
public:
    UnsavedTextNotice() = delete;

    static constexpr char sideFilesKey[] = "UnsavedTextSideFiles";
    static constexpr qint64 alertTag = 121120125;

    // Adds the side files (full paths) to those to tell, on disk at once.
    static void remember(const QStringList& sideFiles);
    static QStringList remembered();
    // Names every remembered side file still there in one alert, and forgets them all.
    static void showIfAny();

    // The file's name and the folder that holds it, as the user finds them in the library.
    static QString shownPlace(const QString& sideFile);
};
