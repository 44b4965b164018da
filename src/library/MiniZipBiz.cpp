/*
 * Packs library entries into a new zip archive. The selection is wrapped as ZipDirectoryElement
 * objects, walked depth first into one flat list where each folder's name gains a trailing "/",
 * and turned into entry names relative to the zipped folder. Only then is the archive file claimed
 * through ns::FreeName, under name.zip or the first free numbered name, and handed by descriptor
 * to ZipPacker. Each failure becomes a localized message naming a root-relative path, which is
 * logged and returned rather than shown.
 */
#include "library/MiniZipBiz.h"

#include "app/TypedPath.h"
#include "library/FolderElement.h"
#include "library/ZipDirectoryElement.h"
#include "library/ZipFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FreeName.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"
#include "zip/ZipPacker.h"


using ns::PathString;

namespace {

const QString zipExtension = QStringLiteral("zip");

// The localized template gets the path's display name in its placeholder, and the same text is
// logged and returned, so the log holds exactly the message the caller receives.
QString failureMessage(const char* messageKey, const QString& path)
{
    const QString message = ns::StringFormat::with(ns::localized(messageKey), PathString::displayName(path));
    NSLOG(message);
    return message;
}

// Fills the claimed archive; on any failure it is gone and the answer says why.
std::optional<QString> archiveFailure(int descriptor, const QString& archivePath, const QString& password,
                                      const QString& folder, const QStringList& entryNames)
{
    const std::optional<ZipPacker::Failure> failure
        = ZipPacker::writeArchive(descriptor, archivePath, password.toUtf8(), folder, entryNames);
    if (!failure)
        return std::nullopt;
    // A failure that names an unreadable source file is reported with that file's root-relative
    // path; any other failure is reported as the archive being unwritable.
    if (!failure->unreadablePath.isNull())
        return failureMessage("AlertMessage_ZipUnreadableFile",
                              ZipDirectoryElement::relativeToRoot(failure->unreadablePath));
    return failureMessage("AlertMessage_ZipUnwritable", ZipDirectoryElement::relativeToRoot(archivePath));
}

MiniZipBiz::Outcome failed(const char* messageKey, const QString& path)
{
    return {QString(), failureMessage(messageKey, path)};
}

DirectoryElementList wrapped(const DirectoryElementList& selection)
{
    DirectoryElementList elements;
    for (const DirectoryElementPtr& element : selection)
        elements.append(ZipDirectoryElement::initWithDirectoryElement(*element));
    return elements;
}

// Case-insensitive, by upper-casing the last extension: "Pack.Zip" gives "ZIP" and matches,
// "a.tar.gz" gives "GZ" and does not. Matching files are listed as ZipFile elements.
bool isArchiveName(const QString& name)
{
    static const QStringList extensions = {QStringLiteral("ZIP"), QStringLiteral("ZIPX"), QStringLiteral("7Z")};
    return extensions.contains(PathString::pathExtension(name).toUpper());
}

} // namespace

void MiniZipBiz::zipFileByMiniZip(const DirectoryElementList& selection, const QString& newFileName,
                                  const QString& password, const QString& currentFolder)
{
    static_cast<void>(newZipFileByMiniZip(selection, newFileName, password, currentFolder));
}

// Unlike newZipFileByMiniZip, the path is used exactly as given, with no numbered fallback and no
// TypedPath check; the entry names are still computed before the file is claimed.
std::optional<QString> MiniZipBiz::zipFileByMiniZip(const DirectoryElementList& selection, const QString& archivePath,
                                                   const QString& currentFolder)
{
    const QStringList entryNames = entryNamesOf(wrapped(selection), ZipDirectoryElement::relativeToRoot(currentFolder));
    int descriptor = -1;
    // Any claim result other than Won ends the job with the unwritable message before ZipPacker
    // runs.
    if (ns::FreeName::createFile(archivePath, &descriptor) != ns::FreeName::Claim::Won)
        return failureMessage("AlertMessage_ZipUnwritable", ZipDirectoryElement::relativeToRoot(archivePath));
    return archiveFailure(descriptor, archivePath, QString(), currentFolder, entryNames);
}

QStringList MiniZipBiz::entryNamesOf(const DirectoryElementList& elements, const QString& folderPath)
{
    DirectoryElementList collected;
    getAllElements_forZIP(elements, collected);
    const QStringList entryNames = getFileInfoArray_forZip(collected, folderPath);
    NSLOG(ns::StringFormat::with(QStringLiteral("files: %@"), QString::number(entryNames.size())));
    return entryNames;
}

MiniZipBiz::Outcome MiniZipBiz::newZipFileByMiniZip(const DirectoryElementList& selection, const QString& newFileName,
                                                    const QString& password, const QString& currentFolder)
{
    const DirectoryElementList elements = wrapped(selection);
    const QString folderPath = ZipDirectoryElement::relativeToRoot(currentFolder);
    NSLOG(ns::StringFormat::with(QStringLiteral("folderPath:%@"), folderPath));
    NSLOG(ns::StringFormat::with(QStringLiteral("stringFullCurrentFolderPath:%@"), currentFolder));
    // The root-relative name without extension, used for messages and for the claim: folder "Docs"
    // and typed "Pack" give "Docs/Pack", tried as Pack.zip, then Pack0.zip, Pack1.zip and on
    // inside Docs.
    const QString name = PathString::appendingPathComponent(folderPath, newFileName);
    // A link on the way would write the archive outside the library.
    if (!TypedPath::resolve(currentFolder, newFileName))
        return failed("AlertMessage_ZipUnwritable", name);

    // Collected before the archive exists, so that it never holds itself.
    const QStringList entryNames = entryNamesOf(elements, folderPath);

    int descriptor = -1;
    // Null when no candidate could be created; the message then names the plain "Docs/Pack.zip"
    // even though numbered names were tried too.
    const QString archivePath = claimArchivePath(name, &descriptor);
    if (archivePath.isNull())
        return failed("AlertMessage_ZipUnwritable", name + QLatin1Char('.') + zipExtension);
    if (const std::optional<QString> failure = archiveFailure(descriptor, archivePath, password, currentFolder, entryNames))
        return {QString(), *failure};
    // The returned path is the full claimed one below the root, counter included, so a caller can
    // name the file the archive actually became.
    return {archivePath, QString()};
}

// The counter goes straight before the dot: base "/root/Docs/Pack", counter 3 and "zip" give
// "/root/Docs/Pack3.zip".
QString MiniZipBiz::archiveCandidate(const QString& base, const QString& extension, qint64 counter)
{
    return base + ns::StringFormat::with(QStringLiteral("%d.%@"), counter, extension);
}

// The plain name.extension is the first candidate, then counters 0 up to lastCounter through
// archiveCandidate; the attempt decides each, so the same order serves looking
// (newFileNameByIndex) and creating (claimArchivePath).
QString MiniZipBiz::firstFreeArchivePath(const QString& name, const QString& extension,
                                         const ns::FreeName::Attempt& attempt)
{
    const QString base = PathString::appendingPathComponent(getRootFolderPath(), name);
    return ns::FreeName::firstWon(
        base + QLatin1Char('.') + extension, 0, lastCounter,
        [&base, &extension](qint64 counter) { return archiveCandidate(base, extension, counter); }, attempt);
}

// Only looks and creates nothing; when every candidate is taken it still answers the last numbered
// one, name9998.extension.
QString MiniZipBiz::newFileNameByIndex(const QString& name, const QString& extension)
{
    const QString free = firstFreeArchivePath(name, extension, ns::FreeName::look);
    if (!free.isNull())
        return free;
    return archiveCandidate(PathString::appendingPathComponent(getRootFolderPath(), name), extension, lastCounter);
}

// The attempt creates each candidate in turn and writes the descriptor, so on success *descriptor
// belongs to the returned path.
QString MiniZipBiz::claimArchivePath(const QString& name, int* descriptor)
{
    return firstFreeArchivePath(name, zipExtension,
                                [descriptor](const QString& path) { return ns::FreeName::createFile(path, descriptor); });
}

void MiniZipBiz::getAllElements_forZIP(const DirectoryElementList& elements, DirectoryElementList& into)
{
    for (const DirectoryElementPtr& element : elements) {
        into.append(element);
        if (element->elementType != DirectoryElement::Folder)
            continue;
        const QString folderName = element->name;
        // This renames the very object just appended, so the collected entry ends in "/"; the
        // listing uses folderName from before the change. E.g. path "Docs", name "Pics" becomes
        // "Pics/", and Docs/Pics is listed with its children carrying path "Docs/Pics".
        element->name = folderName + QLatin1Char('/');
        getAllElements_forZIP(getFolderContents(element->path, folderName)->contents, into);
    }
}

std::shared_ptr<FolderContent> MiniZipBiz::getFolderContents(const QString& parentPath, const QString& folderName)
{
    auto content = std::make_shared<FolderContent>();
    content->parentFolder = parentPath;
    content->currentFolder = folderName;
    const QString relativePath = PathString::appendingPathComponent(parentPath, folderName);
    // Opened from the folder that holds it, so that the walk stays on its file system.
    ns::DirectoryHandle folder
        = ns::DirectoryHandle::open(PathString::appendingPathComponent(getRootFolderPath(), parentPath));
    // An empty folderName lists parentPath itself; otherwise the child is opened through the
    // parent's handle rather than by a full path.
    if (!folderName.isEmpty())
        folder = folder.openChild(PathString::fileSystemPath(folderName));
    DirectoryElementList files;
    const QDateTime listedAt = QDateTime::currentDateTime();
    for (const QByteArray& rawName : folder.names()) {
        const QString name = PathString::fromFileSystemPath(rawName);
        // A fixed database file name is left out at every level, "Inbox" only when listing
        // parentPath itself.
        if (name == QLatin1String("googleanalytics.sql") || (folderName.isEmpty() && name == QLatin1String("Inbox")))
            continue;
        // Null for entries whose attributes cannot be read and for anything neither a folder nor a
        // regular file; such entries are skipped.
        const DirectoryElementPtr element = walkElementFor(folder, rawName, name, relativePath, listedAt);
        if (!element)
            continue;
        if (element->elementType == DirectoryElement::Folder)
            content->add(element);
        else
            files.append(element);
    }
    // Files are held back and added after the loop, so the content lists every folder before any
    // file.
    for (const DirectoryElementPtr& file : files)
        content->add(file);
    return content;
}

DirectoryElementPtr MiniZipBiz::walkElementFor(const ns::DirectoryHandle& folder, const QByteArray& rawName,
                                               const QString& name, const QString& relativePath,
                                               const QDateTime& listedAt)
{
    const std::optional<ns::FileAttributes> attributes = folder.attributesOf(rawName);
    if (!attributes)
        return nullptr;
    DirectoryElementPtr element;
    if (attributes->isDirectory()) {
        auto folderElement = std::make_shared<FolderElement>();
        // The child count comes from opening the subfolder and listing its names, one extra
        // directory read per folder.
        folderElement->numberOfChildren = folder.openChild(rawName).names().size();
        folderElement->elementType = DirectoryElement::Folder;
        element = folderElement;
    } else if (attributes->type == ns::FileAttributes::Type::Regular) {
        std::shared_ptr<FileElement> fileElement;
        if (isArchiveName(name))
            fileElement = std::make_shared<ZipFile>();
        else
            fileElement = std::make_shared<FileElement>();
        fileElement->size = qint64(attributes->size);
        element = fileElement;
    } else {
        return nullptr;
    }
    element->name = name;
    // path is the listed folder's root-relative path without the entry's own name;
    // getFileInfoArray_forZip joins the two.
    element->path = relativePath;
    element->date = attributes->creationDate;
    element->modificationDate = listedAt;
    return element;
}

// Joins path and name and drops the folder prefix: folder "Docs", path "Docs/Pics" and name
// "a.jpg" give "Pics/a.jpg". With an empty folder the prefix is "/", so path "" and name "a.jpg"
// give "a.jpg". A name outside the prefix stays whole.
QStringList MiniZipBiz::getFileInfoArray_forZip(const DirectoryElementList& elements, const QString& folder)
{
    const QString prefix = folder + QLatin1Char('/');
    QStringList names;
    names.reserve(elements.size());
    for (const DirectoryElementPtr& element : elements) {
        const QString full = element->path + QLatin1Char('/') + element->name;
        names.append(full.startsWith(prefix) ? full.mid(prefix.size()) : full);
    }
    return names;
}

QString MiniZipBiz::getRootFolderPath()
{
    return getRootQuilFilePath();
}

bool MiniZipBiz::isSafeArchiveName(const QString& name)
{
    return TypedPath::isSafeName(name);
}
