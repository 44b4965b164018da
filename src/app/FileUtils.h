#pragma once

#include <QString>

// The app's temporary folder (<home>/tmp): copies of shown files handed to other apps
// and sheets live there until the app resigns active or terminates. Main thread only.
class FileUtils {
public:
    FileUtils() = delete;

    // Copies the file into the temporary folder under its own name, replacing an
    // earlier copy of that name, and answers the copy's path; nil (a null QString)
    // when no copy could be made. A file already in the temporary folder is its own copy.
    static QString copyFileToTmp(const QString& path);
    // Removes a copy that copyFileToTmp made of the original, once nothing needs it; a
    // copy that is the original itself, or lies outside the temporary folder, stays.
    static void removeTmpCopy(const QString& copy, const QString& original);
    // Removes every entry of the temporary folder, folders with their contents; links
    // are removed, never followed. A temporary folder that is itself a link is left alone.
    static void clearTmpDirectory();

private:
    static bool removeItem(const QString& path);
};
