/*
 * showQxiCloudDriveInView stores the list and folder on the single instance and presents an import
 * picker limited to the content types in the bundled plist. When a document is picked, the target
 * name is chosen at once in currentFolder_. The copy then starts on a later main-thread turn, runs
 * on copy_'s worker with a stop token, and ends in documentCopied. documentCopied shows the
 * outcome and, on success, reloads the list.
 */
#include "library/QxiCloudDrive.h"

#include "platform/foundation/DirectoryHandle.h"

#include "app/FileManage.h"
#include "library/LibraryOperations.h"
#include "library/ListViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DocumentPickerViewController.h"

using ns::PathString;

QxiCloudDrive* QxiCloudDrive::sharedQxiCloudDrive()
{
    // The instance is made on the first call and is never deleted.
    static QxiCloudDrive* shared = new QxiCloudDrive;
    return shared;
}

QStringList QxiCloudDrive::readQxDocumentTypesPlist()
{
    // When the read result is not a map, toMap yields an empty map and the list comes back empty.
    const QVariantMap plist =
        ns::PropertyList::read(ns::Bundle::resourceData(QString::fromLatin1(documentTypesResource))).toMap();
    QStringList types;
    // A missing key gives an invalid QVariant whose list is empty, so that element adds no types.
    for (const QVariant& documentType : plist.value(QStringLiteral("CFBundleDocumentTypes")).toList()) {
        for (const QVariant& type : documentType.toMap().value(QStringLiteral("LSItemContentTypes")).toList())
            types.append(type.toString());
    }
    return types;
}

void QxiCloudDrive::showQxiCloudDriveInView(ListViewController* list, const QString& currentFolder)
{
    QxiCloudDrive* drive = sharedQxiCloudDrive();
    // A later call overwrites the list and folder, which changes where a pending pick lands.
    drive->setViewController(list);
    drive->setCurrentFolder(currentFolder);
    auto* picker = new ui::DocumentPickerViewController(readQxDocumentTypesPlist(),
                                                        ui::DocumentPickerViewController::Mode::Import);
    picker->setDelegate(drive);
    list->presentViewController(picker, true);
}

QString QxiCloudDrive::newFilePathForCreateFileAtPath(const QString& path)
{
    return LibraryOperations::freeImportPath(path);
}

bool QxiCloudDrive::createFolderIfNotExisting(const QString& path)
{
    if (FileManage::isFileExists(path))
        return true;
    return ns::DirectoryHandle::makePath(path);
}

void QxiCloudDrive::didPickDocumentAtURL(ui::DocumentPickerViewController&, const QUrl& url)
{
    const QString source = url.toLocalFile();
    const QString target = LibraryOperations(currentFolder_).importTarget(source);
    // The posted task does nothing if the instance is gone by the time it runs.
    const QPointer<QxiCloudDrive> self(this);
    // The copy starts only after the picker's callback has returned.
    ns::MainThread::post([self, source, target] {
        if (self)
            self->copyDocument(source, target);
    });
}

void QxiCloudDrive::documentPickerWasCancelled(ui::DocumentPickerViewController&)
{
    NSLOG(QStringLiteral("documentPickerWasCancelled"));
}

// The first target was found in the picker's call; a name taken since gets the next one.
void QxiCloudDrive::copyDocument(const QString& sourcePath, const QString& targetPath)
{
    // The operations object is built on the target's folder and captured by value into the worker
    // task.
    const LibraryOperations folder(PathString::deletingLastPathComponent(targetPath));
    // The overlay shows over the list while the worker copies, and documentCopied runs with the
    // result.
    copy_.start(
        viewController_, [folder, sourcePath, targetPath](const std::stop_token& stop) {
            return folder.import(sourcePath, targetPath, stop);
        },
        [this](const CopyBehindOverlay::Copy& copy) { documentCopied(copy); });
}

void QxiCloudDrive::documentCopied(const CopyBehindOverlay::Copy& copy)
{
    // Any outcome other than Copied reports the error description, and the list is not reloaded.
    if (copy.result.outcome != ns::FileCopy::Outcome::Copied) {
        showResult(ns::StringFormat::with(QStringLiteral("%@ %@"), ns::localized("Localizable_String_Import_Failure"),
                                          copy.result.errorDescription));
        return;
    }
    // The name shown is the target's, which differs from the source's when that name was already
    // taken.
    showResult(ns::StringFormat::with(QStringLiteral("%@ %@."), ns::localized("Localizable_String_Import_Success"),
                                      PathString::displayName(PathString::lastPathComponent(copy.target))));
    // If the list is gone, only the alert appears.
    if (viewController_)
        viewController_->reload();
}

void QxiCloudDrive::showResult(const QString& message)
{
    (new ui::AlertController(QString(), message, ns::localized("OK")))->show();
}
