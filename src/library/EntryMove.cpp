#include "library/EntryMove.h"

#include "app/FileManage.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/ui/FreeNameFile.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr int trashNameAttempts = 10000;

bool somethingAt(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 || errno != ENOENT;
}

} // namespace

EntryMove::Result EntryMove::withoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = ns::PathString::fileSystemPath(from);
    const QByteArray target = ns::PathString::fileSystemPath(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Result::Moved;
    if (errno == EEXIST)
        return Result::Taken;
    if (errno != EINVAL && errno != ENOSYS)
        return Result::Failed;
    if (somethingAt(target))
        return Result::Taken;
    return ::rename(source.constData(), target.constData()) == 0 ? Result::Moved : Result::Failed;
}

QString EntryMove::trashPath()
{
    return ns::PathString::appendingPathComponent(FileManage::getRootQuilFilePath(), QStringLiteral(".Trash"));
}

bool EntryMove::makeTrashFolder()
{
    const QByteArray trash = ns::PathString::fileSystemPath(trashPath());
    if (::mkdir(trash.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(trash.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EntryMove::toTrash(const QString& path)
{
    if (!makeTrashFolder()) {
        NSLOG(QStringLiteral("the trash is no folder"));
        return false;
    }
    const QString name = ns::PathString::lastPathComponent(path);
    for (int n = 0; n < trashNameAttempts; ++n) {
        const QString target = ns::PathString::appendingPathComponent(trashPath(), ui::FreeNameFile::candidate(name, n));
        switch (withoutReplacing(path, target)) {
        case Result::Moved: return true;
        case Result::Failed: return false;
        case Result::Taken: break;
        }
    }
    return false;
}
