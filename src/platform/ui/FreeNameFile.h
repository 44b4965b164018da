#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace ui {

// Writes a new file into a folder under a free name: "name.ext", else "name(1).ext",
// "name(2).ext"... The file appears whole or not at all, and never replaces a file.
class FreeNameFile {
public:
    // The path written, or an empty string when the folder cannot take the file.
    static QString write(const QString& folder, const QString& fileName, const QByteArray& data);
    // The same with the contents of a file, read in pieces; empty also when the source
    // cannot be read.
    static QString copy(const QString& sourcePath, const QString& folder, const QString& fileName);

    // The n-th candidate name (0 is the name itself).
    static QString candidate(const QString& fileName, int n);

private:
    // Fills a hidden temporary file in the folder, then links it in under a free name.
    static QString publish(const QString& folder, const QString& fileName,
                           const std::function<bool(QIODevice& target)>& fill);
};

} // namespace ui
