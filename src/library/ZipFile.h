#pragma once

#include "library/FileElement.h"
#include "library/ZippedFileStructure.h"

#include <QList>

// A file met by the zip job's walk whose extension is ZIP, ZIPX or 7Z; the job packs it
// like any other file.
class ZipFile : public FileElement {
public:
    QList<ZippedFileStructure> zippedFileStructure;
    QList<ZippedFileStructure> zipFileContents;
};
