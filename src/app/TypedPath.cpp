/*
 * Checks a typed name against the shared name rules, then walks it part by part below a folder to
 * give either the full path or a refusal, and can build the folders it names. Parts the file list
 * hides count as taken. An existing part on the way that is not a real folder is refused. Once a
 * part is missing, later parts are not looked up on disk. Refusals map to localised prompt texts.
 */
#include "app/TypedPath.h"

#include "app/FileManage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PathString.h"

#include <QStringList>

#include <cerrno>

#include <sys/stat.h>

namespace {

enum class Kind { Nothing, Folder, Other };

Kind kindAt(const QString& path)
{
    // lstat is used rather than stat, so a symbolic link is seen as itself and counts as Other,
    // not Folder. A missing path is Nothing, and any other failure is Other.
    struct stat info {};
    if (::lstat(ns::PathString::fileSystemPath(path).constData(), &info) != 0)
        return errno == ENOENT ? Kind::Nothing : Kind::Other;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

} // namespace

bool TypedPath::isSafeName(const QString& typed, Slash slash)
{
    return ns::TypedName::isSafe(typed, slash);
}

TypedPath::Resolution TypedPath::resolve(const QString& folder, const QString& typed, Slash slash)
{
    const Refusal refusal = ns::TypedName::check(typed, slash);
    if (refusal != Refusal::None)
        return {std::nullopt, refusal};
    const QStringList parts = typed.split(QLatin1Char('/'));
    QString path = folder;
    bool onDisk = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (FileManage::isHiddenEntry(path, parts.at(i)))
            return {std::nullopt, Refusal::Taken};
        path = ns::PathString::appendingPathComponent(path, parts.at(i));
        // The last part is never looked up on disk. For example, with "a/b/c" where only a exists
        // as a folder, a reads Folder, b reads Nothing, and c is skipped, giving folder/a/b/c.
        if (!onDisk || i + 1 == parts.size())
            continue;
        const Kind kind = kindAt(path);
        if (kind == Kind::Other)
            return {std::nullopt, Refusal::NotAllowed};
        onDisk = kind == Kind::Folder;
    }
    return {path, Refusal::None};
}

bool TypedPath::makeFolder(const QString& folder, const QString& typed)
{
    // The whole name is resolved first, so the same refusals apply before anything is made.
    if (!resolve(folder, typed))
        return false;
    QString path = folder;
    const QStringList parts = typed.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path = ns::PathString::appendingPathComponent(path, parts.at(i));
        const bool last = i + 1 == parts.size();
        // Each part is created in turn; the 0777 mode is narrowed by the process umask.
        if (::mkdir(ns::PathString::fileSystemPath(path).constData(), 0777) == 0)
            continue;
        // A folder already on the way is walked into; one made meanwhile at the end is taken.
        if (errno != EEXIST || last || kindAt(path) != Kind::Folder)
            return false;
    }
    return true;
}

QString TypedPath::reasonFor(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return QString();
    case Refusal::Empty:
        return ns::localized("NameRefusedEmpty");
    case Refusal::Slash:
        return ns::localized("NameRefusedSlash");
    case Refusal::ControlCharacter:
        return ns::localized("NameRefusedControlCharacter");
    case Refusal::DirectionControl:
        return ns::localized("NameRefusedDirectionControl");
    case Refusal::InvisibleCharacter:
        return ns::localized("NameRefusedInvisibleCharacter");
    case Refusal::TooLong:
        return ns::localized("NameRefusedTooLong");
    case Refusal::Taken:
        return ns::localized("NameRefusedTaken");
    case Refusal::NotAllowed:
        break;
    }
    // NotAllowed, and any value outside the listed cases, falls through to the not-allowed text.
    return ns::localized("NameRefusedNotAllowed");
}
