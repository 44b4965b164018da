#pragma once

#include "platform/foundation/BytePieces.h"

#include <QByteArray>
#include <QString>

// Makes a new file whole: the bytes go into a nameless file of the folder, which takes the
// name only once everything is on disk, and never over anything already there. Where the
// file system has no nameless files (vfat, NFS, CIFS), a hidden temporary beside the
// target, claimed exclusively, takes their place and is linked, or moved without
// replacing, under the name. A crash leaves no file under the name; failing, it leaves
// the folder as it was.
class ExclusiveFile {
public:
    [[nodiscard]] static bool create(const QString& path, const ns::BytePieces& bytes);

    // Tests take the road of a file system without nameless files through this.
    static void setNamelessFilesRefusedForTesting(bool refused);

private:
    static bool createThroughTemporary(const QByteArray& folder, const QByteArray& target, const ns::BytePieces& bytes);
};
