/*
 * Unlinks the path's bytes; an empty path fails, and one already gone counts as removed.
 */
#include "platform/foundation/FileRemoval.h"

#include "platform/foundation/PathString.h"

#include <cerrno>
#include <unistd.h>

namespace ns {

bool FileRemoval::removeFile(const QString& path)
{
    return !path.isEmpty() && (::unlink(PathString::fileSystemPath(path).constData()) == 0 || errno == ENOENT);
}

} // namespace ns
