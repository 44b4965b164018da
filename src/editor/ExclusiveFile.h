#pragma once

#include <QByteArray>
#include <QString>

// Makes a new file whole: the bytes go into a nameless file of the folder, which takes the
// name only once everything is on disk, and never over anything already there. A crash
// leaves no file at all; failing, it leaves the folder as it was.
class ExclusiveFile {
public:
    [[nodiscard]] static bool create(const QString& path, const QByteArray& bytes);
};
