#pragma once

#include "library/CopyBehindOverlay.h"
#include "library/ListViewController.h"
#include "platform/ui/DocumentPickerDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// The import from the document picker: the user picks a document outside the library
// and a copy of it goes into the folder the list shows, under a name that is free
// there; the original stays as it is. Only a regular file is copied, on a worker behind
// the list's "Please wait"; a quit stops it with nothing left behind. The result shows
// in an alert, and after a copy the list reloads. One shared instance, the picker's
// delegate, keeps the last list and folder. Main thread only.
class QxiCloudDrive : public QObject, public ui::DocumentPickerDelegate {
    Q_OBJECT
public:
    static constexpr char documentTypesResource[] = "QxDocumentTypes.plist";

    static QxiCloudDrive* sharedQxiCloudDrive();
    // Every "LSItemContentTypes" entry of every "CFBundleDocumentTypes" element of the
    // bundle's document types, in file order, duplicates kept; empty without them.
    static QStringList readQxDocumentTypesPlist();
    // Presents the picker from the list; what is picked goes into the folder.
    static void showQxiCloudDriveInView(ListViewController* list, const QString& currentFolder);
    // The path when nothing is there, else the first free "<path>(N).<ext>", N from 2.
    static QString newFilePathForCreateFileAtPath(const QString& path);
    // True when something is at the path; else whether a folder, with any missing
    // parents, could be made there.
    static bool createFolderIfNotExisting(const QString& path);

    ListViewController* viewController() const { return viewController_; }
    void setViewController(ListViewController* list) { viewController_ = list; }
    QString currentFolder() const { return currentFolder_; }
    void setCurrentFolder(const QString& folder) { currentFolder_ = folder; }

    void didPickDocumentAtURL(ui::DocumentPickerViewController& picker, const QUrl& url) override;
    void documentPickerWasCancelled(ui::DocumentPickerViewController& picker) override;

private:
    QxiCloudDrive() = default;

    void copyDocument(const QString& sourcePath, const QString& targetPath);
    void documentCopied(const CopyBehindOverlay::Copy& copy);
    void showResult(const QString& message);

    QPointer<ListViewController> viewController_;
    QString currentFolder_;
    CopyBehindOverlay copy_;
};
