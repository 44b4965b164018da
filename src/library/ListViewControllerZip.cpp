// The list's zip action: the selection is packed into a new archive in the list's folder
// under the name typed in the zip prompt, while the "Please wait" overlay shows.

#include "app/TypedPath.h"
#include "kit/ORVAAlertView.h"
#include "kit/ORVALoadingView.h"
#include "library/ListViewController.h"
#include "library/MiniZipBiz.h"
#include "library/ModalAlert.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <thread>
#include <unistd.h>

namespace {

constexpr qint64 pleaseWaitTag = 130828141;
constexpr qint32 upperThirdBox = 1;
// Long enough for the overlay to be drawn before the job holds the main thread.
constexpr double zipDelay = 0.05;

void showZipFailure(const QString& message)
{
    ORVAAlertView::showAlertViewWithTag(ListViewController::zipFailedAlertTag, nullptr, QString(), message,
                                        ns::localized("OK"));
}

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
    const MiniZipBiz::Outcome zipped
        = selection.isEmpty() ? MiniZipBiz::Outcome{} : MiniZipBiz::newZipFileByMiniZip(selection, name, QString(), folderPath());
    ORVALoadingView::removeLoadingView(this);
    reloadFolderContents();
    if (!zipped.failure.isNull())
        showZipFailure(zipped.failure);
    if (!zipped.archivePath.isNull())
        highlightSpeciaCell(ns::PathString::lastPathComponent(zipped.archivePath));
}

// The archive is a scratch copy for the share sheet: an older one of the same name in
// the temporary folder is ours and goes first.
void ListViewController::answerZipAndShare(qint64 buttonIndex)
{
    if (buttonIndex != 1)
        return;
    const QString archivePath
        = ns::PathString::appendingPathComponent(ns::Container::temporaryPath(), ns::localized("ArchiveName.zip"));
    ::unlink(ns::PathString::fileSystemPath(archivePath).constData());
    ORVALoadingView::showLoadingView(this, pleaseWaitTag, ns::localized("Please wait"), QString(), upperThirdBox);
    thread_ZipFiles(archivePath);
}

void ListViewController::thread_ZipFiles(const QString& archivePath)
{
    const DirectoryElementList selection = getSelectElements();
    const QString folder = folderPath();
    const QPointer<ListViewController> list(this);
    std::thread([list, selection, archivePath, folder] {
        const std::optional<QString> failure = MiniZipBiz::zipFileByMiniZip(selection, archivePath, folder);
        ns::onMainThread([list, archivePath, failure] {
            if (list)
                list->mainThread_DoneZip(archivePath, failure);
        });
    }).detach();
}

void ListViewController::mainThread_DoneZip(const QString& archivePath, const std::optional<QString>& failure)
{
    ORVALoadingView::removeLoadingView(this);
    if (failure) {
        showZipFailure(*failure);
        return;
    }
    auto archive = std::make_shared<DirectoryElement>();
    archive->path = archivePath;
    archive->name = ns::PathString::displayName(ns::PathString::lastPathComponent(archivePath));
    startEmailFiles({archive});
}

void ListViewController::enableNavigationBar()
{
    if (ui::NavigationController* navigation = navigationController())
        navigation->navigationBar()->setUserInteractionEnabled(true);
}
