/*
 * Keeps a JSON record in the Library folder of side files, keyed by path. Each entry names its
 * document and holds either the size and millisecond modification time last seen or a reserved
 * flag. Calls that read or change the record take one process-wide mutex and read through
 * entriesOnDisk, which sets aside a record holding unsound entries and rewrites it with only the
 * sound ones. sideFilesOf, vouchesFor and removeVouched trust an entry only while matchesDisk
 * holds. followMove rewrites document and side paths after a move.
 */
#include "editor/SideFileRecord.h"

#include "app/FileManage.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/FileMove.h"
#include "editor/SideFileName.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/FileAttributes.h"
#include "platform/foundation/FileRemoval.h"
#include "platform/foundation/JsonFile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/StringFormat.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace {

const QString documentKey = QStringLiteral("document");
const QString sizeKey = QStringLiteral("size");
const QString modifiedKey = QStringLiteral("modified");
const QString reservedKey = QStringLiteral("reserved");

// One reader or writer of the record at a time.
QMutex& recordMutex()
{
    // A function-local static, so the mutex exists from first use; it is not recursive, which is
    // why the locked calls use entriesOnDisk and store, which take no lock themselves.
    static QMutex mutex;
    return mutex;
}

ns::JsonFile recordFile()
{
    // The record file is opened with owner-only access each time it is used.
    return ns::JsonFile(SideFileRecord::recordPath(), ns::JsonFile::Access::OwnerOnly);
}

} // namespace

QString SideFileRecord::recordPath()
{
    return ns::PathString::appendingPathComponent(ns::Container::libraryPath(), QStringLiteral("SideFiles.json"));
}

bool SideFileRecord::isSound(const QString& sidePath, const QJsonValue& entry)
{
    const QJsonValue document = entry.toObject().value(documentKey);
    // An entry is sound only if it is an object whose "document" is a string and whose key passes
    // SideFileName::isSideFileOf for that document.
    return entry.isObject() && document.isString() && SideFileName::isSideFileOf(document.toString(), sidePath);
}

// A record that names a place no side file of its document can be (outside the
// library, a relative path, another document, a folder link on the way) was not written
// by the app: it is kept aside for a look, and only its sound entries count.
std::optional<QJsonObject> SideFileRecord::entriesOnDisk()
{
    std::optional<QJsonObject> entries = recordFile().read();
    if (!entries)
        return std::nullopt;
    QJsonObject sound;
    for (auto entry = entries->constBegin(); entry != entries->constEnd(); ++entry) {
        if (isSound(entry.key(), entry.value()))
            sound.insert(entry.key(), entry.value());
    }
    // When every entry is sound, the record is returned as read and not rewritten.
    if (sound.size() == entries->size())
        return entries;
    NSLOG(QStringLiteral("The record of side files names %1 places that are no side file of their document.")
              .arg(entries->size() - sound.size()));
    // If setting the record aside fails, nothing is returned, so callers act as if no record could
    // be read.
    if (!recordFile().setAside(QStringLiteral("names places that are no side file")))
        return std::nullopt;
    store(sound);
    return sound;
}

void SideFileRecord::store(const QJsonObject& entries)
{
    if (!recordFile().write(entries))
        NSLOG(QStringLiteral("The record of side files could not be written."));
}

// Only a regular file of the size and time the app left it, the times to the millisecond;
// a reserved name, nothing yet or an empty file.
bool SideFileRecord::matchesDisk(const QString& sidePath, const QJsonObject& entry)
{
    const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(sidePath);
    // A reserved entry is never checked against size or time.
    if (entry.value(reservedKey).toBool())
        return !attributes || (attributes->type == ns::FileAttributes::Type::Regular && attributes->size == 0);
    if (!attributes || attributes->type != ns::FileAttributes::Type::Regular)
        return false;
    // A missing size or time reads as −1, which no real size matches.
    return qint64(attributes->size) == entry.value(sizeKey).toInteger(-1)
        && attributes->modificationDate.toMSecsSinceEpoch() == entry.value(modifiedKey).toInteger(-1);
}

QList<SideFileRecord::SideFile> SideFileRecord::sideFilesOf(const QString& documentPath)
{
    const QMutexLocker lock(&recordMutex());
    std::optional<QJsonObject> read = entriesOnDisk();
    if (!read)
        return {};
    QJsonObject& entries = *read;
    QList<QPair<qint64, SideFile>> found;
    bool dropped = false;
    for (auto entry = entries.begin(); entry != entries.end();) {
        const QJsonObject fields = entry.value().toObject();
        // Entries that no longer match the disk are erased during the walk, for every document and
        // not only the one asked for.
        if (!matchesDisk(entry.key(), fields)) {
            entry = entries.erase(entry);
            dropped = true;
            continue;
        }
        if (fields.value(documentKey).toString() == documentPath) {
            const bool holdsText = !fields.value(reservedKey).toBool();
            // Reserved entries sort with −1, after every side file that holds text.
            found.append({holdsText ? fields.value(modifiedKey).toInteger() : -1, SideFile{entry.key(), holdsText}});
        }
        ++entry;
    }
    if (dropped)
        store(entries);
    // Newest first; stable_sort keeps the record's key order among equal times.
    std::stable_sort(found.begin(), found.end(), [](const auto& one, const auto& other) { return one.first > other.first; });
    QList<SideFile> sideFiles;
    for (const auto& side : found)
        sideFiles.append(side.second);
    return sideFiles;
}

bool SideFileRecord::vouchesFor(const QString& sidePath)
{
    const QMutexLocker lock(&recordMutex());
    const std::optional<QJsonObject> entries = entriesOnDisk();
    return entries && entries->contains(sidePath) && matchesDisk(sidePath, entries->value(sidePath).toObject());
}

void SideFileRecord::insert(const QString& sidePath, const QJsonObject& entry)
{
    // The soundness check runs before the lock, on the new entry alone; an unreadable record means
    // nothing is inserted.
    if (!isSound(sidePath, entry)) {
        NSLOG(QStringLiteral("A side file outside its document's folder is not recorded."));
        return;
    }
    const QMutexLocker lock(&recordMutex());
    std::optional<QJsonObject> entries = entriesOnDisk();
    if (!entries)
        return;
    // An entry already under that path is replaced.
    entries->insert(sidePath, entry);
    store(*entries);
}

void SideFileRecord::reserve(const QString& documentPath, const QString& sidePath)
{
    insert(sidePath, QJsonObject{{documentKey, documentPath}, {reservedKey, true}});
}

void SideFileRecord::vouch(const QString& documentPath, const QString& sidePath)
{
    const std::optional<ns::FileAttributes> attributes = ns::FileAttributes::ofItemAtPath(sidePath);
    // Nothing is recorded for a missing item or one that is not a regular file.
    if (!attributes || attributes->type != ns::FileAttributes::Type::Regular)
        return;
    insert(sidePath, QJsonObject{{documentKey, documentPath},
                                 {sizeKey, qint64(attributes->size)},
                                 {modifiedKey, attributes->modificationDate.toMSecsSinceEpoch()}});
}

void SideFileRecord::forget(const QString& sidePath)
{
    const QMutexLocker lock(&recordMutex());
    std::optional<QJsonObject> entries = entriesOnDisk();
    // Nothing is written when the path is not recorded.
    if (!entries || !entries->contains(sidePath))
        return;
    entries->remove(sidePath);
    store(*entries);
}

std::optional<QString> SideFileRecord::pathAfterMove(const QString& path, const QString& from, const QString& to)
{
    // An empty from, or a path not at or below it, has no moved form.
    if (from.isEmpty() || !ns::FileMove::isSameOrBelow(path, from))
        return std::nullopt;
    // By the bytes of the names, as the move itself went.
    const auto bytesOf = [](const QString& folder) {
        QByteArray bytes = ns::PathString::fileSystemPath(folder);
        // Trailing slashes are trimmed, but a lone "/" stays.
        while (bytes.size() > 1 && bytes.endsWith('/'))
            bytes.chop(1);
        return bytes;
    };
    // For path "/D/a/b.txt", from "/D/a/" and to "/D/c", from trims to "/D/a" (4 bytes), the rest
    // is "/b.txt", and the result is "/D/c/b.txt".
    return ns::PathString::fromFileSystemPath(bytesOf(to) + ns::PathString::fileSystemPath(path).mid(bytesOf(from).size()));
}

QString SideFileRecord::moveBeside(const QString& sidePath, const QString& movedDocument)
{
    const QString wanted = FileManage::newFilePathForCreateFileAtPath(
        ns::StringFormat::with(QStringLiteral("%@.temp"), ns::PathString::deletingPathExtension(movedDocument)));
    // With no free name, the side file stays where it is.
    if (wanted.isEmpty())
        return sidePath;
    // A reserved side file has nothing on disk, so only its recorded path changes.
    if (!ns::FileAttributes::ofItemAtPath(sidePath))
        return wanted;  // only reserved so far
    const ns::FileMove::Result moved = ns::FileMove::moveItem(sidePath, wanted);
    if (!moved.moved)
        NSLOG(QStringLiteral("A side file could not follow its document: %1").arg(moved.error));
    return moved.moved ? wanted : sidePath;
}

QHash<QString, QString> SideFileRecord::followMove(const QString& from, const QString& to)
{
    const QMutexLocker lock(&recordMutex());
    const std::optional<QJsonObject> read = entriesOnDisk();
    if (!read)
        return {};
    QJsonObject entries;
    QHash<QString, QString> movedSideFiles;
    for (auto entry = read->begin(); entry != read->end(); ++entry) {
        QJsonObject fields = entry.value().toObject();
        const QString document = fields.value(documentKey).toString();
        const std::optional<QString> movedDocument = pathAfterMove(document, from, to);
        QString sidePath = entry.key();
        if (movedDocument) {
            // A document moved on its own takes its side file to a name beside its new path; a
            // document inside a moved folder has its side path carried along by the same prefix,
            // or kept if it lies outside that folder.
            sidePath = document == from ? moveBeside(sidePath, *movedDocument)
                                        : pathAfterMove(sidePath, from, to).value_or(sidePath);
            fields.insert(documentKey, *movedDocument);
            // Only side paths that changed are reported, mapped from old to new.
            if (sidePath != entry.key())
                movedSideFiles.insert(entry.key(), sidePath);
        }
        entries.insert(sidePath, fields);
    }
    // The record is written only when some path or document changed.
    if (entries != *read)
        store(entries);
    return movedSideFiles;
}

bool SideFileRecord::removeVouched(const QString& sidePath)
{
    const QMutexLocker lock(&recordMutex());
    std::optional<QJsonObject> entries = entriesOnDisk();
    // Only a recorded side file that still matches the disk is removed.
    if (!entries || !entries->contains(sidePath) || !matchesDisk(sidePath, entries->value(sidePath).toObject()))
        return false;
    const bool removed = ns::FileRemoval::removeFile(sidePath);
    // The entry stays in the record when the removal fails.
    if (removed) {
        entries->remove(sidePath);
        store(*entries);
    }
    return removed;
}
