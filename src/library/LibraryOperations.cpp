/*
 * Carries out the file list's changes to the library: new files and folders, renames, moves into a
 * folder, moves to the trash, removing everything, and copies from outside. The instance methods
 * work against folder_, the folder the object was made for; the static ones work on the library
 * root or the trash. Typed names go through TypedPath first and come back as a Made that holds a
 * status, a path and, when refused, the refusal. Each recorded move is also reported to the editor
 * hook with its old and new path.
 */
#include "library/LibraryOperations.h"

#include "app/FileManage.h"
#include "app/hooks/AppHooks.h"
#include "library/EntryMove.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FileMove.h"
#include "platform/foundation/FreeName.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <cstdlib>

#include <unistd.h>

using ns::PathString;

namespace {

using Made = LibraryOperations::Made;

// A name without a dot is a text file.
QString newFileName(const QString& typed)
{
    // "notes" becomes "notes.txt" and "notes.md" stays; a name with a dot anywhere, such as
    // "v1.2", is left as typed.
    return typed.contains(QLatin1Char('.')) ? typed : typed + QStringLiteral(".txt");
}

// An empty file under a free name, claimed exclusively, then written as every user's
// file is; nothing is left behind when the write fails.
QString createEmptyFile(const QString& wantedPath)
{
    // The claimed path can differ from the wanted one when that name is taken; a null path means
    // no name could be claimed.
    const QString path = FileManage::claimNewFilePathForCreateFileAtPath(wantedPath);
    if (path.isNull())
        return path;
    if (ns::AtomicFile::write(path, QByteArray()))
        return path;
    ::unlink(PathString::fileSystemPath(path).constData());
    return QString();
}

// The file handed over (a link handed over stands for the file it leads to).
QString resolvedSource(const QString& path)
{
    // realpath with nullptr allocates its buffer, which is freed below; when it fails, the path is
    // used as given.
    char* resolved = ::realpath(PathString::fileSystemPath(path).constData(), nullptr);
    if (!resolved)
        return path;
    const QString source = PathString::fromFileSystemPath(QByteArray(resolved));
    std::free(resolved);
    return source;
}

Made refused(TypedPath::Refusal refusal)
{
    return {Made::Status::Refused, QString(), refusal};
}

// A free name for something new: nothing may be there already.
TypedPath::Resolution freeTarget(const QString& folder, const QString& typed, TypedPath::Slash slash)
{
    TypedPath::Resolution target = TypedPath::resolve(folder, typed, slash);
    // A resolved target that already exists becomes a Taken refusal.
    if (target && FileManage::isFileExists(*target))
        target = {std::nullopt, TypedPath::Refusal::Taken};
    return target;
}

} // namespace

LibraryOperations::LibraryOperations(const QString& folder) : folder_(folder) {}

Made LibraryOperations::newFile(const QString& typed) const
{
    // An empty name is passed on unchanged rather than becoming ".txt", and resolve decides what
    // it gives.
    const TypedPath::Resolution wanted = TypedPath::resolve(folder_, typed.isEmpty() ? typed : newFileName(typed));
    if (!wanted)
        return refused(wanted.refusal);
    // New files get no Taken refusal: createEmptyFile claims the next free name instead, so the
    // made path can differ from the wanted one.
    const QString path = createEmptyFile(*wanted);
    if (path.isNull()) {
        NSLOG(QStringLiteral("Create file failed."));
        // A failure reports the wanted path, because no file was made.
        return {Made::Status::Failed, *wanted};
    }
    return {Made::Status::Made, path};
}

Made LibraryOperations::newFolder(const QString& typed) const
{
    const TypedPath::Resolution path = freeTarget(folder_, typed, TypedPath::Slash::DividesFolders);
    if (!path)
        return refused(path.refusal);
    // makeFolder is given folder_ and the typed text again, not the checked path.
    if (!TypedPath::makeFolder(folder_, typed))
        return {Made::Status::Failed, *path};
    return {Made::Status::Made, *path};
}

TypedPath::Resolution LibraryOperations::renameTarget(const QString& typed) const
{
    return freeTarget(folder_, typed, TypedPath::Slash::Refused);
}

bool LibraryOperations::changesExtension(const DirectoryElement& entry, const QString& typed)
{
    // Folders never count as changing their extension; renaming "a.txt" to "a.md" does, and
    // renaming "a.txt" to "b.txt" does not.
    return entry.elementType != DirectoryElement::Folder
        && PathString::pathExtension(typed) != PathString::pathExtension(entry.name);
}

Made LibraryOperations::rename(const QString& entryPath, const QString& typed) const
{
    const TypedPath::Resolution target = renameTarget(typed);
    if (!target)
        return refused(target.refusal);
    const ns::FileMove::Result moved = ns::FileMove::moveItem(entryPath, *target);
    // A target that appeared between the check and the move is still refused as Taken.
    if (moved.taken)
        return refused(TypedPath::Refusal::Taken);
    if (!moved.moved) {
        NSLOG(QStringLiteral("the entry could not be renamed"));
        return {Made::Status::Failed, *target};
    }
    // The editor hook hears only of a rename that completed.
    AppHooks::editor().entryMoved(entryPath, *target);
    return {Made::Status::Made, *target};
}

LibraryOperations::Moves LibraryOperations::moveHere(const DirectoryElementList& entries) const
{
    Moves moves;
    for (const DirectoryElementPtr& entry : entries) {
        // A companion moves only after its entry has moved; a failed entry sets allMoved to false,
        // and the loop goes on with the rest.
        if (moveEntryHere(entry->path, moves))
            moveCompanionHere(entry->path);
        else
            moves.allMoved = false;
    }
    return moves;
}

bool LibraryOperations::moveEntryHere(const QString& path, Moves& moves) const
{
    // The entry keeps its last name component in folder_.
    const QString target = PathString::appendingPathComponent(folder_, PathString::lastPathComponent(path));
    const ns::FileMove::Result result = ns::FileMove::moveItem(path, target);
    if (!result.moved) {
        NSLOG(ns::StringFormat::with(QStringLiteral("%@"), result.error));
        return false;
    }
    record(moves, path, target);
    return true;
}

// A PDF's side file follows it, over a stale one in the folder; its failures leave the
// PDF's move standing.
void LibraryOperations::moveCompanionHere(const QString& path) const
{
    // The extension test ignores case, so "a.pdf" and "A.PDF" both qualify.
    if (PathString::pathExtension(path).toUpper() != QLatin1String("PDF"))
        return;
    const QString companion =
        PathString::deletingPathExtension(path) + QLatin1Char('.') + QLatin1String(companionExtension);
    const QString destination = PathString::appendingPathComponent(folder_, PathString::lastPathComponent(companion));
    NSLOG(ns::StringFormat::with(QStringLiteral("%@,%@"), PathString::displayName(companion),
                                 PathString::displayName(destination)));
    if (!FileManage::isFileExists(companion))
        return;
    // replaceFile overwrites a stale companion at the destination, unlike the entries' own moves.
    const ns::FileMove::Result result = ns::FileMove::replaceFile(companion, destination);
    if (!result.moved)
        NSLOG(result.error);
}

LibraryOperations::Moves LibraryOperations::moveToTrash(const DirectoryElementList& entries)
{
    Moves moves;
    for (const DirectoryElementPtr& entry : entries) {
        const QString inTrash = EntryMove::toTrash(entry->path);
        if (inTrash.isNull())
            moves.allMoved = false;
        else
            record(moves, entry->path, inTrash);
    }
    return moves;
}

void LibraryOperations::record(Moves& moves, const QString& from, const QString& to)
{
    moves.moved.append({from, to});
    // The record and the editor notice always go together, for both the folder moves and the trash
    // moves.
    AppHooks::editor().entryMoved(from, to);
}

bool LibraryOperations::removeAll()
{
    const ns::DirectoryHandle root = ns::DirectoryHandle::open(FileManage::getRootQuilFilePath());
    if (!root.isValid())
        return false;
    bool removedEach = true;
    // removeEntry comes first in the && so it still runs after an earlier failure; the result is
    // true only when each removal succeeded and the root then lists no names.
    for (const QByteArray& name : root.names())
        removedEach = root.removeEntry(name) && removedEach;
    return removedEach && root.names().isEmpty();
}

LibraryOperations::Copy LibraryOperations::copyHandedOver(const QString& source, const std::stop_token& stop)
{
    const QString wanted = PathString::appendingPathComponent(FileManage::getRootQuilFilePath(),
                                                              PathString::lastPathComponent(source));
    // Each call gives the next free name in the root, and the first call also supplies the first
    // target.
    const auto nextFree = [wanted] { return FileManage::newFilePathForCreateFileAtPath(wanted); };
    // The source is resolved, so a link copies the file it leads to.
    return copyToFreeName(resolvedSource(source), nextFree(), nextFree, stop);
}

QString LibraryOperations::importTarget(const QString& source) const
{
    return freeImportPath(PathString::appendingPathComponent(folder_, PathString::lastPathComponent(source)));
}

LibraryOperations::Copy LibraryOperations::import(const QString& source, const QString& firstTarget,
                                                   const std::stop_token& stop) const
{
    const QString wanted = PathString::appendingPathComponent(folder_, PathString::lastPathComponent(source));
    return copyToFreeName(source, firstTarget, [wanted] { return freeImportPath(wanted); }, stop);
}

QString LibraryOperations::freeImportPath(const QString& path)
{
    // Counted names start from 2, with no last counter, and FileManage::lookAtName checks each
    // one.
    return ns::FreeName::firstWon(
        path, 2, ns::FreeName::noLastCounter,
        [&path](qint64 counter) { return ns::FreeName::counted(path, counter); }, FileManage::lookAtName);
}

LibraryOperations::Copy LibraryOperations::copyToFreeName(const QString& source, const QString& firstTarget,
                                                          const std::function<QString()>& nextFree,
                                                          const std::stop_token& stop)
{
    // copy.target starts as the first target, and FileManage::copyToFreeName receives it with
    // nextFree for any later tries.
    Copy copy{firstTarget, {}};
    copy.result = FileManage::copyToFreeName(source, copy.target, nextFree, stop);
    return copy;
}
