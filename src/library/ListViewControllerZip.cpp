// The list's zip action: the selection is packed into a new archive in the list's folder
// under the name typed in the zip prompt, while the "Please wait" overlay shows.

#include "kit/ORVALoadingView.h"
#include "library/ListViewController.h"
#include "library/MiniZipBiz.h"
#include "library/ModalAlert.h"
#include "library/TypedPath.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"

namespace {

constexpr qint64 pleaseWaitTag = 130828141;
constexpr qint32 upperThirdBox = 1;
// Long enough for the overlay to be drawn before the job holds the main thread.
constexpr double zipDelay = 0.05;

} // namespace

void ListViewController::zipFiles()
{
    if (getSelectElements().isEmpty()) {
        (new ui::AlertView(QString(), ns::localized("AlertMessage_UnselectedZipFiles"), nullptr, ns::localized("OK")))
            ->show();
        return;
    }
    didWillZipFile();
}

void ListViewController::didZipFile_ok(const ns::Notification& notification)
{
    bool isText = false;
    const QString name = promptText(notification, &isText);
    if (!isText)
        return;
    const TypedPath::Resolution archive = TypedPath::resolve(folderPath(), name);
    if (!archive) {
        didWillZipFile(name, TypedPath::reasonFor(archive.refusal));
        return;
    }
    ORVALoadingView::showLoadingView(this, pleaseWaitTag, ns::localized("Please wait"), QString(), upperThirdBox);
    unregisterPrompt(ModalAlert::zipFileTag);
    const QPointer<ListViewController> list(this);
    ns::Scheduler::performAfterDelay(zipDelay, [list, name] {
        if (list)
            list->zipFilesWithName(name);
    });
}

// The ticks are read now: a reload since the answer may have cleared them, and then
// there is nothing to pack.
void ListViewController::zipFilesWithName(const QString& name)
{
    const DirectoryElementList selection = getSelectElements();
    const QString archivePath
        = selection.isEmpty() ? QString() : MiniZipBiz::newZipFileByMiniZip(selection, name, QString(), folderPath());
    ORVALoadingView::removeLoadingView(this);
    reloadFolderContents();
    if (!archivePath.isNull())
        highlightSpeciaCell(ns::PathString::lastPathComponent(archivePath));
}
