/*
 * Implements the stateless file services over the platform's directory handles and path strings. A
 * listing turns each raw entry name into a display name and a DirectoryElement, dropping the
 * entries isHiddenEntry names. Counts and sizes walk the tree below the library root recursively.
 * Free names come from ns::FreeName with a counter from 0, either only looking (lookAtName) or
 * claiming the name by creating the file. File-type tests upper-case the path's extension and look
 * it up in a fixed table for each test.
 */
#include "app/FileManage.h"

#include "app/CommonFunction.h"
#include "app/VideoThumbnailer.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/FreeName.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringFormat.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <exception>
#include <string>
#include <vector>

using ns::PathString;

namespace {

constexpr quint64 kKiB = 1024;
constexpr quint64 kMiB = 1024 * kKiB;
constexpr quint64 kGiB = 1024 * kMiB;

struct Totals {
    qint64 files = 0;
    quint64 bytes = 0;
};

// Walks one folder and its subfolders, skipping tracker archives and every entry named Inbox at
// any depth. An entry whose attributes cannot be read counts as one file of zero bytes, and only
// an entry the attributes call a directory is entered.
void addTotals(const ns::DirectoryHandle& folder, Totals& totals)
{
    for (const QByteArray& rawName : folder.names()) {
        const QString name = PathString::fromFileSystemPath(rawName);
        if (FileManage::isFlurryFile(name) || name == QLatin1String("Inbox"))
            continue;
        const std::optional<ns::FileAttributes> attributes = folder.attributesOf(rawName);
        if (attributes && attributes->isDirectory()) {
            addTotals(folder.openChild(rawName), totals);
            continue;
        }
        totals.files += 1;
        totals.bytes += attributes ? attributes->size : 0;
    }
}

// getFileCount and getFolderSize each call this, so asking for both walks the tree twice.
Totals totalsBelowRoot(const QString& relativePath)
{
    Totals totals;
    const QString path = PathString::appendingPathComponent(FileManage::getRootQuilFilePath(), relativePath);
    addTotals(ns::DirectoryHandle::open(path), totals);
    return totals;
}

// Builds the element from attributes already read: the shown name, its upper-case form and
// upper-case extension for sorting, and both dates. A folder gets the number of its entries,
// hidden ones included, counted through a child handle that may cross. A file gets its size and
// extension, while a folder keeps size 0 and the empty extension from the constructor.
DirectoryElementPtr elementFor(const ns::DirectoryHandle& folder, const QByteArray& rawName, const QString& name,
                               const QString& path, const ns::FileAttributes& attributes)
{
    auto element = std::make_shared<DirectoryElement>();
    element->path = path;
    element->name = PathString::displayName(name);
    element->isSymbolicLink = attributes.isSymbolicLink();
    element->upperName = element->name.toUpper();
    element->upperfileExtension = PathString::pathExtension(element->name).toUpper();
    element->date = attributes.creationDate;
    element->modificationDate = attributes.modificationDate;
    if (attributes.isDirectory()) {
        element->elementType = DirectoryElement::Folder;
        element->numChilds = folder.openChild(rawName, ns::DirectoryHandle::Crossing::Allowed).names().size();
    } else {
        element->elementType = DirectoryElement::File;
        element->fileSize = attributes.size;
        element->fileExtension = PathString::pathExtension(element->name);
    }
    return element;
}

// The wanted path, else "%@(%d).%@" for a counter from 0, each candidate logged.
QString firstFreeCandidate(const QString& wantedPath, const ns::FreeName::Attempt& attempt)
{
    // Each candidate path is logged before the attempt judges it.
    const auto loggedCandidate = [&wantedPath](qint64 counter) {
        const QString candidate = ns::FreeName::counted(wantedPath, counter);
        NSLOG(candidate);
        return candidate;
    };
    return ns::FreeName::firstWon(wantedPath, 0, ns::FreeName::noLastCounter, loggedCandidate, attempt);
}

} // namespace

QString FileManage::getRootDocumentPath()
{
    return ns::Container::documentsPath();
}

QString FileManage::getRootQuilFilePath()
{
    return getRootDocumentPath();
}

bool FileManage::createFolderIfNotExisting(const QString& path)
{
    // Anything at the path, even a plain file, makes this false without touching it. The result
    // tells only whether the path was free: a failed makePath is logged and still returns true.
    if (isFileExists(path))
        return false;
    if (!ns::DirectoryHandle::makePath(path))
        NSLOG(QStringLiteral("cannot create the folder %1").arg(path));
    return true;
}

QString FileManage::getCachesRootFilePath(const QString& component)
{
    return PathString::appendingPathComponent(ns::Container::cachesPath(), component);
}

bool FileManage::isFileExists(const QString& path)
{
    return ns::FileAttributes::itemExists(path);
}

QString FileManage::newFilePathForCreateFileAtPath(const QString& wantedPath)
{
    return firstFreeCandidate(wantedPath, lookAtName);
}

QString FileManage::claimNewFilePathForCreateFileAtPath(const QString& wantedPath)
{
    // In this claim attempt, an empty candidate ends the search as failed. A name the list would
    // hide counts as taken, so the next counter is tried. Otherwise, creating the file decides
    // between won, taken and failed.
    return firstFreeCandidate(wantedPath, [](const QString& path) {
        if (path.isEmpty())
            return ns::FreeName::Claim::Failed;
        if (isHiddenEntry(PathString::deletingLastPathComponent(path), PathString::lastPathComponent(path)))
            return ns::FreeName::Claim::Taken;
        const ns::FreeName::Claim claim = ns::FreeName::createFile(path);
        if (claim == ns::FreeName::Claim::Failed)
            NSLOG(QStringLiteral("cannot create a file at %1").arg(path));
        return claim;
    });
}

ns::FileCopy::Result FileManage::copyToFreeName(const QString& source, QString& target,
                                               const std::function<QString()>& nextFree,
                                               const std::stop_token& stop)
{
    // Each attempt gets the same stop token. The loop keeps asking nextFree while the copy reports
    // the target taken, and returns the first other outcome, with target left at that last path.
    ns::FileCopy::Result copy = ns::FileCopy::copyRegularFile(source, target, stop);
    while (copy.outcome == ns::FileCopy::Outcome::TargetTaken) {
        target = nextFree();
        copy = ns::FileCopy::copyRegularFile(source, target, stop);
    }
    return copy;
}

DirectoryElementList FileManage::getFolderContents(const QString& folderPath)
{
    DirectoryElementList elements;
    const ns::DirectoryHandle folder = ns::DirectoryHandle::open(folderPath);
    for (const QByteArray& rawName : folder.names()) {
        const QString name = PathString::fromFileSystemPath(rawName);
        // Hidden entries are judged on the decoded name. Entries whose attributes cannot be read
        // are left out, unlike in the totals, which count them.
        if (isHiddenEntry(folderPath, name))
            continue;
        const std::optional<ns::FileAttributes> attributes = folder.attributesOf(rawName);
        if (!attributes)
            continue;
        elements.append(elementFor(folder, rawName, name, PathString::appendingPathComponent(folderPath, name),
                                   *attributes));
    }
    return elements;
}

bool FileManage::isHiddenEntry(const QString& folderPath, const QString& name)
{
    // Inbox is hidden only in the root itself. Both folder paths are compared in their file-system
    // byte form, so a subfolder named Inbox still lists.
    return name == QLatin1String(".Trash")
        || (name == QLatin1String("Inbox") && PathString::fileSystemPath(folderPath)
                                                  == PathString::fileSystemPath(getRootQuilFilePath()));
}

bool FileManage::isTakenPath(const QString& path)
{
    // A candidate named .Trash, or Inbox at the root, counts as taken even when nothing is there,
    // so no new file takes a name the list would never show.
    return isHiddenEntry(PathString::deletingLastPathComponent(path), PathString::lastPathComponent(path))
        || isFileExists(path);
}

ns::FreeName::Claim FileManage::lookAtName(const QString& path)
{
    return isTakenPath(path) ? ns::FreeName::Claim::Taken : ns::FreeName::Claim::Won;
}

bool FileManage::isFlurryFile(const QString& name)
{
    // A tracker file needs both the archive extension and one of these markers anywhere in its
    // name.
    static const QLatin1String markers[] = {QLatin1String(".flurryCurrent-"), QLatin1String(".flurrySent-"),
                                            QLatin1String(".flurryStored-"), QLatin1String(".initialTimestamp-")};
    if (PathString::pathExtension(name) != QLatin1String("archive"))
        return false;
    for (const QLatin1String& marker : markers) {
        if (name.contains(marker))
            return true;
    }
    return false;
}

qint64 FileManage::getFileCount(const QString& relativePath)
{
    return totalsBelowRoot(relativePath).files;
}

quint64 FileManage::getFolderSize(const QString& relativePath)
{
    return totalsBelowRoot(relativePath).bytes;
}

quint64 FileManage::getFileSize(const QString& path)
{
    const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(path);
    // A missing or unreadable item has size 0, the same as an empty file.
    return attributes ? attributes->size : 0;
}

QString FileManage::stringForAllFileSize(quint64 size)
{
    const auto text = [](const char* key, const QVariantList& arguments) {
        return ns::StringFormat::format(CommonFunction::localizationStringWithKey(QLatin1String(key)), arguments);
    };
    // Sizes step up at 1024 bytes, and the bound is inclusive, so 1024 bytes still shows in bytes.
    // Example: 1,572,864 bytes is above 1 MiB, so All_Size_M gets 1 and 524,288 / 104,448 = 5, the
    // whole MiB and a whole step of 102 KiB.
    if (size <= kKiB)
        return text("Size_Bytes", {size});
    if (size <= kMiB)
        return text("Size_K", {size / kKiB});
    if (size <= kGiB)
        return text("All_Size_M", {size / kMiB, (size % kMiB) / (kKiB * 102)});
    return text("All_Size_G", {size / kGiB, (size % kGiB) / (kMiB * 102)});
}

bool FileManage::hasUpperExtensionIn(const QString& path, std::initializer_list<const char*> table)
{
    // Only the path's own extension counts, upper-cased, so photo.jpeg matches JPEG. A name
    // without an extension gives an empty text, which matches no table entry.
    const QString extension = PathString::pathExtension(path).toUpper();
    for (const char* entry : table) {
        if (extension == QLatin1String(entry))
            return true;
    }
    return false;
}

bool FileManage::isPhotoFile(const QString& path)
{
    return hasUpperExtensionIn(path, {"PNG", "JPG", "JPEG", "GIF", "BMP", "TIF", "HEIC"});
}

DirectoryElementList FileManage::filterPhotosFromArray(const DirectoryElementList& elements)
{
    DirectoryElementList photos;
    for (const DirectoryElementPtr& element : elements) {
        // Null entries and folders are skipped, and the test uses the shown name, not the path.
        if (element && element->elementType == DirectoryElement::File && isPhotoFile(element->name))
            photos.append(element);
    }
    return photos;
}

bool FileManage::isDocumentFile(const QString& path)
{
    return hasUpperExtensionIn(path, {"TXT", "H", "M", "C", "CPP", "JAVA", "CLASS", "LOG", "OUT", "STRING",
                                      "STRINGS", "SH", "MM", "CSH", "PLIST", "PHP", "XSL", "JS", "PPK", "CSS",
                                      "PROPERTIES", "YAML"});
}

bool FileManage::isSupportEdit(const QString& path)
{
    return hasUpperExtensionIn(path, {"TXT", "H", "M", "C", "CPP", "JAVA", "CLASS", "LOG", "RTF", "OUT", "STRING",
                                      "STRINGS", "XML", "HTML", "SH", "YAML", "MM", "CSH"});
}

// isSupportEdit and isNotSupportEdit are separate tables, not opposites: a CSS or PLIST file is in
// neither, so both return false.
bool FileManage::isNotSupportEdit(const QString& path)
{
    return hasUpperExtensionIn(path, {"DOC", "DOCX", "XLS", "XLSX", "PPT", "PPTX", "PDF", "MOV", "3GP", "3G2",
                                      "MP4", "M4V", "MPV", "MP3", "CAF", "WAV", "GIF", "TIFF", "PNG", "JPEG",
                                      "JPG", "BMP", "ZIP", "ZIPX", "RAR", "7Z", "LZMA", "GZIP", "TAR", "PAGES",
                                      "NUMBERS", "KEY", "WAR", "WIM", "M4A", "M4R", "RMVB", "AVI", "WMV", "ASF",
                                      "RM", "SWF", "MKV", "MPG", "DIVX", "FLV", "F4V", "HEIC"});
}

bool FileManage::isWebviewFile(const QString& path)
{
    return hasUpperExtensionIn(path, {"MKV", "RMVB", "AVI", "WMV", "ASF", "DAT", "MPG", "MPEG", "RM", "MOV",
                                      "MP4", "MPV", "3GP", "3G2", "MP3", "HTML", "HTM", "RTF", "M4V", "M4A",
                                      "M4R"});
}

bool FileManage::isVideo(const QString& path)
{
    // These are the video extensions of isWebviewFile, without MP3, HTML, HTM, RTF, M4A and M4R.
    return hasUpperExtensionIn(path, {"MKV", "RMVB", "AVI", "WMV", "ASF", "DAT", "MPG", "MPEG", "RM", "MOV",
                                      "MP4", "MPV", "3GP", "3G2", "M4V"});
}

QString FileManage::upperExtensionOfDottedName(const QString& name)
{
    // Splits on every dot: a.tar.gz gives GZ, .zip gives ZIP, a name ending in a dot gives an
    // empty text, and readme gives **, which is in no table.
    const QStringList parts = name.split(QLatin1Char('.'));
    return parts.size() >= 2 ? parts.last().toUpper() : QStringLiteral("**");
}

bool FileManage::isZipFile(const QString& name)
{
    static const QStringList archives = {QStringLiteral("ZIP"), QStringLiteral("RAR"), QStringLiteral("ZIPX"),
                                         QStringLiteral("7Z")};
    // The match is exact on the text after the last dot, so a .tar or .gz archive is not a zip
    // file here.
    return archives.contains(upperExtensionOfDottedName(name));
}

QImage FileManage::getVideoImage(const QString& path)
{
    // The decoder reopens the file through our own descriptor, so it reads the regular
    // file that was checked, whatever is put at the path meanwhile.
    QFile video;
    if (!ns::RegularFile::open(video, path))
        return {};
    // The QFile stays open until the function returns, so this /proc/self/fd path names the
    // checked file for the whole thumbnailer call.
    const std::string openedVideo = "/proc/self/fd/" + std::to_string(video.handle());
    const std::optional<QByteArray> png = VideoThumbnailer::png(openedVideo, QSize(70, 80), "00:00:01");
    // No bytes means no frame, and only the file's last path component goes to the log.
    if (!png) {
        NSLOG(QStringLiteral("no frame in %1").arg(PathString::lastPathComponent(path)));
        return {};
    }
    // PNG bytes that cannot be decoded give a null image, the same as no frame.
    return QImage::fromData(*png, "PNG");
}
