#pragma once

#include <QString>

namespace ns {

// Removes one file (or a link itself) by its path's exact bytes (PathString), never a
// folder and never what a link leads to.
class FileRemoval {
public:
    FileRemoval() = delete;

    // True when nothing is left at the path.
    static bool removeFile(const QString& path);
};

} // namespace ns
