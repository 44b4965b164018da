/*
 * Checks a typed name, turns it into a path below a library folder, and makes that chain of
 * folders. resolve vets the name and lstats each parent that exists; makeFolder runs resolve first
 * and then creates each level with mkdir.
 */
#include "library/TypedPath.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/TypedName.h"

#include <QStringList>

#include <cerrno>

#include <sys/stat.h>

namespace {

enum class Kind { Nothing, Folder, Other };

Kind kindAt(const QString& path)
{
    struct stat info {};
    if (::lstat(ns::PathString::fileSystemPath(path).constData(), &info) != 0)
        return errno == ENOENT ? Kind::Nothing : Kind::Other;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

} // namespace

bool TypedPath::isSafeName(const QString& typed)
{
    return ns::TypedName::isSafe(typed, ns::TypedName::Slash::DividesFolders);
}

std::optional<QString> TypedPath::resolve(const QString& folder, const QString& typed)
{
    if (!isSafeName(typed))
        return std::nullopt;
    const QStringList parts = typed.split(QLatin1Char('/'));
    QString path = folder;
    // Only the parts before the last are checked: for "a/b/c" these are a and a/b. Once one is
    // missing, nothing deeper can exist, so checking stops.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path = ns::PathString::appendingPathComponent(path, parts.at(i));
        const Kind kind = kindAt(path);
        if (kind == Kind::Other)
            return std::nullopt;
        if (kind == Kind::Nothing)
            break;
    }
    return ns::PathString::appendingPathComponent(folder, typed);
}

bool TypedPath::makeFolder(const QString& folder, const QString& typed)
{
    if (!resolve(folder, typed))
        return false;
    QString path = folder;
    const QStringList parts = typed.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path = ns::PathString::appendingPathComponent(path, parts.at(i));
        // The last part must be new: EEXIST there returns false, even when a folder is already
        // there.
        const bool last = i + 1 == parts.size();
        if (::mkdir(ns::PathString::fileSystemPath(path).constData(), 0777) == 0)
            continue;
        // A folder already on the way is walked into; one made meanwhile at the end is taken.
        if (errno != EEXIST || last || kindAt(path) != Kind::Folder)
            return false;
    }
    return true;
}
