#pragma once

#include <QString>
#include <QUrl>

// The check of a file URL that another app hands over: it is outside input, and only
// an existing regular file (or a link to one) is taken.
class IncomingFile {
public:
    IncomingFile() = delete;

    // Empty when the file is taken, else the message that tells the user why not.
    static QString refusalOf(const QUrl& url);

private:
    static QString lastComponentOf(const QString& path);
};
