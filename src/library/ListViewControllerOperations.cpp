// The list's own file operations: new file and folder, rename, delete into the
// library's trash, share, the hand-over of a file from outside, and the recommendation.
// LibraryOperations does the file work; the list asks it, then shows the answer.
// Every entry is handed over by its path, which keeps the name's bytes, never by the name shown.

#include "app/AppDelegateBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVAAlertView.h"
#include "kit/ORVASharing.h"
#include "library/LibraryOperations.h"
#include "library/ListViewController.h"
#include "library/ModalAlert.h"
#include "app/TypedPath.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace {

using ns::localized;
using Made = LibraryOperations::Made;

} // namespace

// ---- Notices ----

void ListViewController::showNotice(const char* key)
{
    // Empty title, the localized message of key, no delegate and a single OK button, so no answer
    // comes back to the list.
    auto* alert = new ui::AlertView(QString(QLatin1String("")), localized(key), nullptr, localized("OK"));
    alert->show();
}

void ListViewController::endWithReload(qint64 promptTag, const QString& highlightName)
{
    // Reload comes before the highlight because the highlight looks the name up in the row state,
    // and a new entry only has a row after the reload.
    unregisterPrompt(promptTag);
    reloadFolderContents();
    highlightSpeciaCell(highlightName);
}

// Answers the confirm alerts raised in this file and returns true for them; false leaves any other
// tag to the caller. Index 1 is taken as the confirming button (Delete or YES).
bool ListViewController::answerOperationAlert(qint64 tag, qint64 buttonIndex)
{
    switch (tag) {
    case deleteFilesAlertTag:
        if (buttonIndex == 1)
            deleteFiles(getSelectElements());
        return true;
    case deleteOneFileAlertTag:
        if (buttonIndex == 1 && elementDelete_)
            deleteFiles({elementDelete_});
        // Cleared whatever the answer, so a later confirmation can never delete an entry swiped
        // earlier.
        elementDelete_.reset();
        return true;
    case zipAndShareAlertTag:
        answerZipAndShare(buttonIndex);
        return true;
    case changeExtensionAlertTag: {
        // Taken and cleared before the rename, so the pending name never survives the answer,
        // whichever button it was.
        const QString name = nameForReName_;
        nameForReName_ = QString();
        if (buttonIndex == 1)
            doReNameFile(name);
        return true;
    }
    default:
        return false;
    }
}

// Three outcomes: a refusal reopens the prompt through askAgain with the text and its reason and
// keeps the registration; a failure drops the prompt and shows failedKey; success reloads and
// highlights.
void ListViewController::showMade(const LibraryOperations::Made& made, const QString& typed, qint64 promptTag,
                                  AskAgain askAgain, const char* failedKey)
{
    if (made.status == Made::Status::Refused) {
        (this->*askAgain)(typed, TypedPath::reasonFor(made.refusal));
        return;
    }
    if (!made) {
        unregisterPrompt(promptTag);
        showNotice(failedKey);
        return;
    }
    // Highlights the last component of the path made, the name as it is on disk, not the text
    // typed.
    endWithReload(promptTag, ns::PathString::lastPathComponent(made.path));
}

// ---- New file ----

void ListViewController::addFile()
{
    // The work happens in didAddFile_ok once OK is answered.
    didWillAddFile();
}

void ListViewController::didAddFile_ok(const ns::Notification& notification)
{
    bool isText = false;
    const QString typed = promptText(notification, &isText);
    // A non-text answer is ignored and the prompt's observers stay in place.
    if (!isText)
        return;
    // A LibraryOperations is built on the current folder for each call; it holds no state between
    // calls.
    showMade(LibraryOperations(folderPath_).newFile(typed), typed, ModalAlert::addFileTag,
             &ListViewController::didWillAddFile, "AlertMessage_CreateFileFailed");
}

// ---- New folder ----

void ListViewController::addFolder()
{
    didWillAddFolder();
}

void ListViewController::didAddFolder_ok(const ns::Notification& notification)
{
    bool isText = false;
    const QString typed = promptText(notification, &isText);
    if (!isText)
        return;
    showMade(LibraryOperations(folderPath_).newFolder(typed), typed, ModalAlert::addFolderTag,
             &ListViewController::didWillAddFolder, "AlertMessage_CreateFolderFailed");
}

// ---- Rename ----

void ListViewController::rename()
{
    const DirectoryElementList selected = getSelectElements();
    // Rename needs exactly one selected entry; more than one and none each get their own alert and
    // no prompt.
    if (selected.size() > 1) {
        ORVAAlertView::showAlertViewWithTag(renameMoreThanOneAlertTag, nullptr, QString(),
                                            localized("AlertViewMesage_renameFileMoreThenOne"), localized("OK"));
        return;
    }
    if (selected.isEmpty()) {
        ORVAAlertView::showAlertViewWithTag(renameNoneAlertTag, QString(), localized("SelectOneFileRename"),
                                            localized("OK"));
        return;
    }
    // Fills the prompt with the entry's current name.
    didWillRenameFile(selected.first()->name);
}

void ListViewController::didRenameFile_ok(const ns::Notification& notification)
{
    bool isText = false;
    const QString typed = promptText(notification, &isText);
    if (!isText)
        return;
    // Unregistered first: every branch below either finishes or reopens the prompt, and reopening
    // registers again.
    unregisterPrompt(ModalAlert::renameTag);
    const DirectoryElementList selected = getSelectElements();
    // The selection may have emptied while the prompt was open; then nothing is renamed.
    if (selected.isEmpty())
        return;
    // The typed name is checked before the extension question, so a refused name never reaches the
    // YES/NO alert.
    const TypedPath::Resolution target = LibraryOperations(folderPath_).renameTarget(typed);
    if (!target) {
        didWillRenameFile(typed, TypedPath::reasonFor(target.refusal));
        return;
    }
    // An unchanged extension renames at once; a changed one waits in nameForReName_ for the answer
    // in answerOperationAlert.
    if (!LibraryOperations::changesExtension(*selected.first(), typed)) {
        doReNameFile(typed);
        return;
    }
    nameForReName_ = typed;
    auto* alert = new ui::AlertView(QString(QLatin1String("")), localized("ChangeExtension"), this, localized("NO"),
                                    {localized("YES")});
    alert->setTag(changeExtensionAlertTag);
    alert->show();
}

void ListViewController::doReNameFile(const QString& newName)
{
    // The selection is read again, since the extension alert may have stood open for a while.
    const DirectoryElementList selected = getSelectElements();
    if (selected.isEmpty())
        return;
    // Renames by the entry's path, not by its shown name.
    const Made renamed = LibraryOperations(folderPath_).rename(selected.first()->path, newName);
    if (renamed.status == Made::Status::Refused) {
        didWillRenameFile(newName, TypedPath::reasonFor(renamed.refusal));
        return;
    }
    // A failure shows its notice but still reloads and highlights, unlike a refusal, which returns
    // early.
    if (!renamed)
        showNotice("AlertMessage_RenameFailed");
    reloadFolderContents();
    highlightSpeciaCell(ns::PathString::lastPathComponent(renamed.path));
}

// ---- Delete ----

void ListViewController::deleteFiles()
{
    // Nothing selected gets a notice; otherwise only the confirm alert is raised, and the deletion
    // runs from answerOperationAlert.
    if (getSelectElements().isEmpty()) {
        showNotice("AlertMessage_UnselectedDeleteFiles");
        return;
    }
    auto* alert = new ui::AlertView(QString(QLatin1String("")), localized("AlertMessage_DeleteFiles"), this,
                                    localized("Cancel"), {localized("Delete")});
    alert->setTag(deleteFilesAlertTag);
    alert->show();
}

void ListViewController::deleteSwipedRow(const DirectoryElementPtr& element)
{
    // Kept until the YES/NO answer, which deletes just this entry and then resets it.
    elementDelete_ = element;
    auto* alert = new ui::AlertView(QString(QLatin1String("")), localized("AlertMessage_DeleteOneFile"), this,
                                    localized("NO"), {localized("YES")});
    alert->setTag(deleteOneFileAlertTag);
    alert->show();
}

void ListViewController::deleteFiles(const DirectoryElementList& elements)
{
    // Moves into the library's trash rather than deleting.
    const LibraryOperations::Moves trashed = LibraryOperations::moveToTrash(elements);
    // Reloads whatever the result, so entries moved before a failure disappear from the list.
    reloadFolderContents();
    if (!trashed.allMoved)
        showNotice("AlertMessage_DeleteFailed");
}

// ---- Share ----

void ListViewController::emailFiles()
{
    const DirectoryElementList selected = getSelectElements();
    if (selected.isEmpty()) {
        showNotice("AlertMessage_UnselectedEmailFiles");
        return;
    }
    // Split out so the sharing can be started with any list of entries, not just the selection.
    startEmailFiles(selected);
}

void ListViewController::startEmailFiles(const DirectoryElementList& elements)
{
    QList<QUrl> urls;
    for (const DirectoryElementPtr& element : elements) {
        // Gone since the list was read, a folder or a link: not offered.
        if (ns::RegularFile::isRegular(element->path))
            urls.append(ns::PathString::fileURL(element->path));
    }
    // Nothing left after the filter (for instance only folders selected) gets a notice and opens
    // no sheet.
    if (urls.isEmpty()) {
        showNotice("AlertMessage_NoFileToShare");
        return;
    }
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    // Removed before adding so repeated sharing keeps one observer and didFinishSharing runs once.
    center.removeObserver(static_cast<const QObject*>(this), ORVASharing::didClickShareNotification);
    center.addObserver(static_cast<const QObject*>(this), ORVASharing::didClickShareNotification, nullptr,
                       [this](const ns::Notification&) { didFinishSharing(); });
    // On iPhone the controller is the sharing target; on the tablet the tool bar is.
    ORVASharing::setTarget(AppDelegateBiz::isRunningOniPhone() ? static_cast<QObject*>(this) : orvaToolBar());
    ORVASharing::shareMessage(QString(), {}, urls);
    // The sheet and its popover are also published in StaticObjects; didFinishSharing clears all
    // three.
    shareSheet_ = ORVASharing::currentSheet();
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setStaticSharing(shareSheet_);
    state->setStaticPopover(ORVASharing::currentPopover());
}

// The sheet has dismissed itself by the time it tells.
void ListViewController::didFinishSharing()
{
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const QObject*>(this),
                                                           ORVASharing::didClickShareNotification);
    shareSheet_.clear();
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setStaticSharing(nullptr);
    state->setStaticPopover(nullptr);
}

// ---- Hand-over and showing a file ----

void ListViewController::copyFileFromInbox(const QUrl& url)
{
    // Pops to the root without animation and takes the top controller as the list that receives
    // the file.
    ui::NavigationController* navigation = shareListViewController();
    navigation->popToRootViewControllerAnimated(false);
    NSLOG(ns::StringFormat::with(QStringLiteral("url : %@"), url.toDisplayString()));
    auto* root = qobject_cast<ListViewController*>(navigation->topViewController());
    // When the root is not a list the URL is dropped, but the navigation bar is still made usable
    // again.
    if (!root) {
        navigation->navigationBar()->setUserInteractionEnabled(true);
        return;
    }
    // A show planned after an earlier copy is cancelled, because another file now follows.
    root->pendingHandOverShow_.cancel();
    root->pendingHandOvers_.append(ns::PathString::fromFileURL(url));
    // Copies run one at a time in arrival order; an arrival during a copy only queues, and
    // handOverCopied starts the next.
    if (!root->handOverCopy_.isRunning())
        root->copyNextHandOver();
}

void ListViewController::copyNextHandOver()
{
    // Needs a non-empty queue; both callers check or have just appended.
    const QString source = pendingHandOvers_.takeFirst();
    // The source is captured by value and the copy gets a stop_token, so it can be stopped while
    // it runs.
    handOverCopy_.start(
        this, [source](const std::stop_token& stop) { return LibraryOperations::copyHandedOver(source, stop); },
        [this](const CopyBehindOverlay::Copy& copy) { handOverCopied(copy); });
}

// Only the last file of a run is shown: three arriving together, A then B then C, copy in turn,
// and only C, finished with an empty queue, is opened.
void ListViewController::handOverCopied(const CopyBehindOverlay::Copy& copy)
{
    if (copy.result.outcome != ns::FileCopy::Outcome::Copied) {
        NSLOG(QStringLiteral("the file handed over could not be copied into the library: %1")
                  .arg(copy.result.errorDescription));
        showNotice("AlertMessage_CopyFileFailed");
    } else if (pendingHandOvers_.isEmpty()) {
        const QString name = ns::PathString::lastPathComponent(copy.target);
        // Delay 0 moves the showing out of this callback; the QPointer skips it when the list is
        // gone by then.
        pendingHandOverShow_ = ns::Scheduler::performAfterDelay(0, [list = QPointer<ListViewController>(this), name] {
            if (list)
                list->showHandedOverFile(name);
        });
    }
    // Re-enabled after every copy, whether it worked or not.
    shareListViewController()->navigationBar()->setUserInteractionEnabled(true);
    if (!pendingHandOvers_.isEmpty())
        copyNextHandOver();
}

void ListViewController::showHandedOverFile(const QString& fileName)
{
    // Ends any search so the whole folder is listed before the name is looked up.
    didCancelSearch();
    didFinishSearch();
    searchBar_->setText(QString());
    searchBar_->setShowsCancelButton(false, true);
    searchBar_->resignFirstResponder();
    showFileForName(fileName);
}

void ListViewController::showFileForName(const QString& fileName)
{
    reloadFolderContents();
    // Reloads the table as well as the contents, so the row found below has a cell.
    pullTable_->reloadData();
    NSLOG(ns::StringFormat::with(QStringLiteral("file name=%@, array count = %lu"), fileName,
                                 quint64(arrayOfSearch().size())));
    // Only the row of that name: the last row would open something else.
    const qint64 row = rowState().rowWithName(fileName);
    if (row < 0)
        return;
    NSLOG(ns::StringFormat::with(QStringLiteral("j=%lu"), quint64(row)));
    elementShowing_ = arrayOfSearch().at(row);
    markOpenRow(row);
    if (!AppDelegateBiz::isRunningOniPhone()) {
        ui::ViewController* pane = AppHooks::mainScreen().getCurrentContentsView();
        // On the tablet an open contents pane is dismissed, unless its top controller is the text
        // editor.
        if (pane && !AppHooks::editor().isTextEditViewController(contentsTopController()))
            AppHooks::mainScreen().dismissContentsView();
    }
    // Opens the entry through the same path as a tap on its row.
    didSelectRowAtIndexPath(*pullTable_, ui::IndexPath(int(row), 0));
}

// ---- Recommendation ----

void ListViewController::recommend()
{
    auto* sheet = new ui::ChoiceSheet(localized("Recommend Quilmet"));
    const QPointer<ListViewController> list(this);
    // The QPointer keeps the mail choice from running on a list destroyed while the sheet stood
    // open.
    sheet->addChoice(localized("In Email"), [list] {
        if (list)
            list->mailRecommendation();
    });
    // openStorePage takes no list, so it needs no guard.
    sheet->addChoice(localized("On iTunes"), &ListViewController::openStorePage);
    presentViewController(sheet, true);
}

void ListViewController::actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet, qint64 buttonIndex)
{
    // Only the recommendation sheet's buttons are handled here; any other sheet or index does
    // nothing.
    if (actionSheet.tag() != recommendSheetTag)
        return;
    switch (buttonIndex) {
    case recommendByMail:
        mailRecommendation();
        break;
    case recommendOnStore:
        openStorePage();
        break;
    case recommendOnFacebook:
    case recommendOnTwitter:
        // Facebook and Twitter share one path, told apart by the bool.
        postRecommendation(buttonIndex == recommendOnFacebook);
        break;
    default:
        break;
    }
}

// The store page's address in a post of the social network.
void ListViewController::postRecommendation(bool onFacebook)
{
    const QString text = localized("Recommend Quilmet");
    // The store page address is read from the settings under storePageSettingKey on each use.
    const QUrl page(ns::AppSettings::stringForKey(QString::fromLatin1(storePageSettingKey)));
    ORVASharing::setTarget(this);
    if (onFacebook)
        ORVASharing::shareOnFacebook(text, ui::Image(), page);
    else
        ORVASharing::shareOnTwitter(text, ui::Image(), page);
    // The compose controller is published in StaticObjects.
    StaticObjects::shareCurrentStaticObjects()->setStaticCompose(ORVASharing::currentCompose());
}

void ListViewController::mailRecommendation()
{
    // Without mail set up, an alert tagged unconfiguredMailAlertTag is shown and no composer is
    // made.
    if (!ui::MailComposer::canSendMail()) {
        auto* alert = new ui::AlertView(QString(QLatin1String("")), localized("AlertMessage_UnConfigureEmailServer_Recommend"),
                                        this, localized("OK"));
        alert->setTag(unconfiguredMailAlertTag);
        alert->show();
        return;
    }
    auto* composer = new ui::MailComposer;
    composer->setMailComposeDelegate(this);
    composer->setSubject(localized("Recommend Quilmet"));
    // The body is the localized format with the store page address put in.
    composer->setMessageBody(ns::StringFormat::with(localized("EmailContent_RecommendQuilmet_Pro"),
                                                    ns::AppSettings::stringForKey(QString::fromLatin1(storePageSettingKey))),
                             true);
    presentViewController(composer, true);
    // Recorded as the current modal controller in StaticObjects.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(composer);
}

void ListViewController::openStorePage()
{
    ui::AddressLauncher::open(ns::AppSettings::stringForKey(QString::fromLatin1(storePageSettingKey)));
}

void ListViewController::mailComposeControllerDidFinish(ui::MailComposer& composer, ui::MailComposer::Result,
                                                        const QString&)
{
    // Dismissed whatever the result; sent, saved and cancelled are treated alike.
    composer.dismissViewControllerAnimated(true);
}
