#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The permission bits of the item itself (a link is not followed); 0 when nothing is there.
inline mode_t permissionsOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}
