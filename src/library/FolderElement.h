#pragma once

#include "app/DirectoryElement.h"

// A folder met by the zip job's walk.
class FolderElement : public DirectoryElement {
public:
    qint64 numberOfChildren = 0;
    qint64 size = 0;
};
