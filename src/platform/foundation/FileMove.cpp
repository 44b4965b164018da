/*
 * Moves entries by their exact path bytes using rename calls that refuse to replace. moveItem
 * first refuses to put a folder into itself. It then strips trailing slashes so a final link is
 * renamed rather than followed, and tries renameat2 with RENAME_NOREPLACE, falling back to a
 * look-then-rename when the flag is not supported. moveToFreeName hands moveItem to
 * FreeName::firstWon as its attempt. replaceFile alone uses plain rename and so may overwrite.
 * Each failure becomes a Result whose error names both paths for display.
 */
#include "platform/foundation/FileMove.h"

#include "platform/foundation/PathString.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace ns {

namespace {

QString describe(const QString& from, const QString& to, const QString& reason)
{
    return QStringLiteral("cannot move %1 to %2: %3")
        .arg(PathString::displayName(from), PathString::displayName(to), reason);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// For file systems without the no-replace flag: a gap remains between the look and the
// rename, which is the best such a file system allows.
int renameIfFree(const QByteArray& from, const QByteArray& to)
{
    struct stat existing {};
    // lstat, so a dangling link at the target still counts as taken; anything found is reported as
    // EEXIST, the same as the no-replace rename.
    if (::lstat(to.constData(), &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    // Any lstat failure other than absence, such as EACCES, is passed up with errno as it stands.
    if (errno != ENOENT)
        return -1;
    return ::rename(from.constData(), to.constData());
}

bool isFolder(const QByteArray& path)
{
    struct stat status {};
    // lstat, so a link to a folder is not a folder here; a path that cannot be looked at counts as
    // no folder.
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QByteArray withoutTrailingSlashes(QByteArray path)
{
    // The size > 1 bound keeps the root "/" as it is, while "a//" becomes "a".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

bool FileMove::isSameOrBelow(const QString& path, const QString& folder)
{
    const QByteArray inner = withoutTrailingSlashes(PathString::fileSystemPath(path));
    const QByteArray outer = withoutTrailingSlashes(PathString::fileSystemPath(folder));
    // Adding "/" before the prefix test stops "/a/bc" counting as below "/a"; when outer is the
    // root "/" it already ends in a slash, so every absolute path is below it.
    return inner == outer || inner.startsWith(outer.endsWith('/') ? outer : outer + '/');
}

FileMove::Result FileMove::moveItem(const QString& from, const QString& to)
{
    // The target's parent is checked against the source: moving /a to /a/b/c has the parent /a/b,
    // which lies below /a, so the move is refused.
    if (isSameOrBelow(PathString::deletingLastPathComponent(to), from))
        return {false, false, describe(from, to, QStringLiteral("a folder cannot move into itself"))};
    // Without the trailing slashes a link at the end is named itself, never followed.
    const QByteArray source = withoutTrailingSlashes(PathString::fileSystemPath(from));
    const QByteArray target = withoutTrailingSlashes(PathString::fileSystemPath(to));
    int done = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
    // EINVAL or ENOSYS means the kernel or file system lacks the no-replace flag, so the
    // look-then-rename is used instead.
    if (done != 0 && (errno == EINVAL || errno == ENOSYS))
        done = renameIfFree(source, target);
    if (done == 0)
        return {true, false, {}};
    // errno is saved at once, because describe and the string work after it can change errno.
    const int code = errno;
    if (code == EEXIST)
        return {false, true, describe(from, to, QStringLiteral("an item of that name is already there"))};
    if (code == EXDEV)
        return {false, false, describe(from, to, QStringLiteral("the folders are on different file systems"))};
    return {false, false, describe(from, to, systemError(code))};
}

FileMove::Result FileMove::moveToFreeName(const QString& from, const QString& wanted, qint64 first, qint64 last,
                                          const FreeName::Numbered& numbered, QString* movedTo)
{
    Result result;
    // Each attempt overwrites result, so after firstWon it holds the last candidate's outcome:
    // moved for the winner, taken when the range ran out, otherwise the failure that ended the
    // search.
    const auto attempt = [&from, &result](const QString& candidate) {
        result = moveItem(from, candidate);
        if (result.moved)
            return FreeName::Claim::Won;
        return result.taken ? FreeName::Claim::Taken : FreeName::Claim::Failed;
    };
    // The last attempt's result says how the search ended.
    const QString won = FreeName::firstWon(wanted, first, last, numbered, attempt);
    // won is a null string when no name was won, so movedTo is then set to a null string.
    if (movedTo)
        *movedTo = won;
    return result;
}

FileMove::Result FileMove::replaceFile(const QString& from, const QString& to)
{
    const QByteArray source = PathString::fileSystemPath(from);
    const QByteArray target = PathString::fileSystemPath(to);
    // Checked with lstat, so a link to a folder on either side is still replaced as a link.
    if (isFolder(source) || isFolder(target))
        return {false, false, describe(from, to, QStringLiteral("a folder is not replaced"))};
    // Plain rename replaces an existing file or link at the target in one step.
    if (::rename(source.constData(), target.constData()) == 0)
        return {true, false, {}};
    return {false, false, describe(from, to, systemError(errno))};
}

} // namespace ns
