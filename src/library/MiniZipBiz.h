#pragma once

#include "app/DirectoryElement.h"
#include "app/FileManage.h"
#include "library/FolderContent.h"
#include "platform/foundation/FreeName.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ns {
class DirectoryHandle;
}

// The zip job: packs entries of the library (files and folders, each folder with
// everything below it) into a new archive, named so that it never replaces a file.
// Entry names are relative to the folder zipped in and keep the names' on-disk bytes;
// folder walks never follow a symbolic link and leave out links, devices and FIFOs
// met inside folders. Any failure (a selected entry that cannot be read, an archive
// that cannot be written) removes the partial archive and answers why; the job shows
// nothing, the screen that started it shows the answer.
// Class methods only, on any thread (the compression runs on a pool of threads).
class MiniZipBiz : public FileManage {
public:
    static constexpr int lastCounter = 9998;

    // What a job made: the archive, or why none was made.
    struct Outcome {
        QString archivePath;  // null when no archive was made
        QString failure;      // the message that says why; null when the archive was written
    };

    // The job, for a caller that needs no answer.
    static void zipFileByMiniZip(const DirectoryElementList& selection, const QString& newFileName,
                                 const QString& password, const QString& currentFolder);
    // The same job, answering what it made.
    [[nodiscard]] static Outcome newZipFileByMiniZip(const DirectoryElementList& selection,
                                                     const QString& newFileName, const QString& password,
                                                     const QString& currentFolder);

    // The same job without a password into the archive at `archivePath`, which must
    // not exist yet: nothing is replaced. The failure's message, or nothing when the
    // archive was written.
    static std::optional<QString> zipFileByMiniZip(const DirectoryElementList& selection, const QString& archivePath,
                                                   const QString& currentFolder);

    // Below the root: name.extension when free, else name0.extension, name1.extension
    // and on up to the last counter (the last candidate when all are taken).
    static QString newFileNameByIndex(const QString& name, const QString& extension);
    // Appends each element and, after a folder (whose name gains a "/"), everything
    // below it, depth first.
    static void getAllElements_forZIP(const DirectoryElementList& elements, DirectoryElementList& into);
    // The folder `folderName` inside `parentPath` (both relative to the root): its
    // folders, then its regular files, each in the file system's order.
    static std::shared_ptr<FolderContent> getFolderContents(const QString& parentPath, const QString& folderName);
    // The entry names of the collected elements, relative to `folder` (relative to the root).
    static QStringList getFileInfoArray_forZip(const DirectoryElementList& elements, const QString& folder);
    static QString getRootFolderPath();

    // A typed archive name that stays inside the library: sub-folders are allowed, an
    // empty component, "." or "..", a NUL or a lone surrogate are not.
    static bool isSafeArchiveName(const QString& name);

private:
    // The entry names of the elements and everything below them, relative to the folder.
    static QStringList entryNamesOf(const DirectoryElementList& elements, const QString& folderPath);
    // The first candidate of the naming rule that the attempt wins; null when none.
    static QString firstFreeArchivePath(const QString& name, const QString& extension,
                                        const ns::FreeName::Attempt& attempt);
    static QString archiveCandidate(const QString& base, const QString& extension, qint64 counter);
    // Creates the archive file exclusively under the first free name; its descriptor.
    static QString claimArchivePath(const QString& name, int* descriptor);
    static DirectoryElementPtr walkElementFor(const ns::DirectoryHandle& folder, const QByteArray& rawName,
                                              const QString& name, const QString& relativePath,
                                              const QDateTime& listedAt);
};
