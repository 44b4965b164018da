/*
 * Moves library entries into a hidden .Trash folder under the library root. toTrash first makes
 * sure the trash exists as a real folder. It then asks FileMove to move the entry under its own
 * name or under the next free parenthesised name.
 */
#include "library/EntryMove.h"

#include "app/FileManage.h"
#include "platform/foundation/FileMove.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"

#include <cerrno>

#include <sys/stat.h>

namespace {

// The highest N tried for name(N); counters run from 1 up to this, and past it the move gives up.
constexpr int lastTrashCounter = 9999;

} // namespace

QString EntryMove::trashPath()
{
    return ns::PathString::appendingPathComponent(FileManage::getRootQuilFilePath(), QStringLiteral(".Trash"));
}

bool EntryMove::makeTrashFolder()
{
    const QByteArray trash = ns::PathString::fileSystemPath(trashPath());
    // EEXIST is not a failure, because the trash is made once and reused; the lstat below decides
    // whether what exists can be used.
    if (::mkdir(trash.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat, not stat: a symbolic link named .Trash does not count as a folder, so it is refused
    // rather than followed.
    return ::lstat(trash.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString EntryMove::toTrash(const QString& path)
{
    if (!makeTrashFolder()) {
        NSLOG(QStringLiteral("the trash is no folder"));
        return QString();
    }
    const QString name = ns::PathString::lastPathComponent(path);
    const QString trash = trashPath();
    // inTrash(0) gives the plain name, and n from 1 gives the parenthesised name(n).
    const auto inTrash = [&trash, &name](qint64 n) {
        return ns::PathString::appendingPathComponent(trash, ns::FreeName::parenthesised(name, n));
    };
    QString movedTo;
    return ns::FileMove::moveToFreeName(path, inTrash(0), 1, lastTrashCounter, inTrash, &movedTo).moved ? movedTo
                                                                                                       : QString();
}
