#pragma once

#include "app/DirectoryElement.h"
#include "platform/foundation/FileCopy.h"
#include "platform/foundation/FreeName.h"

#include <QImage>
#include <QString>

#include <functional>
#include <stop_token>

// Stateless file services: where the library lives, free names for files the app
// creates, folder listings into DirectoryElement records, the library's file count
// and size, size texts, video thumbnails and the file-type tests by extension.
// Nothing here follows a symbolic link: a link is an entry of its own, listed and
// counted as a file. Every function may run on any thread.
class FileManage {
public:
    // What the library's root folder is called where the user sees it.
    static constexpr char rootFolderTitle[] = "Quilmet Pro";

    static QString getRootDocumentPath();
    static QString getRootQuilFilePath();
    // True when nothing was at the path (a folder is then made, with any missing
    // parents); false when something is already there.
    static bool createFolderIfNotExisting(const QString& path);
    static QString getCachesRootFilePath(const QString& component);
    // Anything at the path, a dangling link included.
    static bool isFileExists(const QString& path);

    // The wanted path when it is free, else the first free "<path>(N).<ext>", N from 0.
    static QString newFilePathForCreateFileAtPath(const QString& wantedPath);
    // The same names, but the name is claimed by creating an empty file there
    // (exclusively, so a racing creator takes the next one); the caller then writes
    // it through QSaveFile. Nil (a null QString) when no file can be made there.
    static QString claimNewFilePathForCreateFileAtPath(const QString& wantedPath);

    // Copies the regular file to the target; when someone takes that name meanwhile, to
    // the next name `nextFree` gives, never over theirs. `target` ends as the path tried last.
    // A stop asked for ends the copy with nothing left behind; any thread may call.
    static ns::FileCopy::Result copyToFreeName(const QString& source, QString& target,
                                               const std::function<QString()>& nextFree,
                                               const std::stop_token& stop = {});

    // One element per entry, in the file system's order; hidden entries are listed,
    // ".Trash" never, and "Inbox" not at the root. A folder that cannot be read
    // lists empty.
    static DirectoryElementList getFolderContents(const QString& folderPath);
    // The entries the list never shows: ".Trash" everywhere, "Inbox" at the root.
    static bool isHiddenEntry(const QString& folderPath, const QString& name);
    // Something is at the path, or the list would hide it: no name for something new.
    static bool isTakenPath(const QString& path);
    // A free-name attempt that only looks: taken as isTakenPath says.
    static ns::FreeName::Claim lookAtName(const QString& path);

    static bool isFlurryFile(const QString& name);
    // Recursive, below the root + the relative path ("" is the root itself).
    static qint64 getFileCount(const QString& relativePath);
    static quint64 getFolderSize(const QString& relativePath);
    static quint64 getFileSize(const QString& path);
    static QString stringForAllFileSize(quint64 size);

    static bool isPhotoFile(const QString& path);
    static DirectoryElementList filterPhotosFromArray(const DirectoryElementList& elements);
    static bool isDocumentFile(const QString& path);
    static bool isSupportEdit(const QString& path);
    static bool isNotSupportEdit(const QString& path);
    static bool isWebviewFile(const QString& path);
    static bool isVideo(const QString& path);
    static bool isZipFile(const QString& name);

    // The frame at one second, within 70 x 80, turned as the video says; a null
    // image when no frame can be taken or the path holds no regular file.
    static QImage getVideoImage(const QString& path);

    // The last of the name's dot-separated parts, upper-cased; "**" when there is no dot.
    static QString upperExtensionOfDottedName(const QString& name);

private:
    static bool hasUpperExtensionIn(const QString& path, std::initializer_list<const char*> table);
};
