#pragma once

#include "app/DirectoryElement.h"

#include <QString>

// A file met by the zip job's walk.
class FileElement : public DirectoryElement {
public:
    QString fileType;
    qint64 size = 0;
    double process = 0;
};
