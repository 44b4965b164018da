#pragma once

#include "app/DirectoryElement.h"

#include <QString>

#include <memory>

// A selected entry as the zip job sees it: `path` is the folder that holds it relative
// to the library root ("" for the root itself) and `name` its last path component,
// with the on-disk bytes kept (ns::PathString).
class ZipDirectoryElement : public DirectoryElement {
public:
    static std::shared_ptr<ZipDirectoryElement> initWithDirectoryElement(const DirectoryElement& element);

    // The full path relative to the library root; "" for the root and for any path
    // outside it.
    static QString relativeToRoot(const QString& fullPath);
};
