#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// Writes a new file into a folder under a free name: "name.ext", else "name(1).ext",
// "name(2).ext"... The file appears whole or not at all, and never replaces a file.
class FreeNameFile {
public:
    // The path written, or an empty string when the folder cannot take the file.
    static QString write(const QString& folder, const QString& fileName, const QByteArray& data);

    // The n-th candidate name (0 is the name itself).
    static QString candidate(const QString& fileName, int n);
};

} // namespace ui
