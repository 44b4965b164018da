// The file operations of the list: the selection, the highlight of a named entry, the
// name prompts and the operations behind the tool bars.

#include "app/ORVABiz.h"
#include "library/CellForList.h"
#include "library/ListViewController.h"
#include "library/ModalAlert.h"
#include "library/QxiCloudDrive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Bundle.h"

namespace {

// Length of the highlight's fade to invisible; the fade back in takes blinkInDuration, so a whole
// blink lasts 0.35 + 1 = 1.35 in the animation's units.
constexpr double blinkOutDuration = 0.35;
constexpr double blinkInDuration = 1;

using ns::localized;

} // namespace

// Hands the folder now shown to QxiCloudDrive::showQxiCloudDriveInView, with this controller as
// the one it is shown in.
void ListViewController::import() { QxiCloudDrive::showQxiCloudDriveInView(this, folderPath()); }
void ListViewController::highlightSpeciaCell(const QString& fileName)
{
    // A name with no row in the row state returns before anything is marked or animated.
    const qint64 row = rowState().rowNamed(fileName);
    if (row < 0)
        return;
    // The row is marked open even when no cell comes back for it below, so the mark outlives a
    // skipped blink.
    markOpenRow(row);
    // Held as a View: a cell deleted mid-blink ends the blink from ~View, when it is no
    // longer a BasicCell.
    const QPointer<ui::View> cell(cellAtRow(row));
    if (!cell)
        return;
    // The fade back in is started from the fade-out's completion, not beside it, so the two halves
    // run one after the other.
    ui::View::animate(
        blinkOutDuration, [cell] { cell->setAlpha(0); },
        [cell](bool) {
            // Checked again because the cell can be destroyed during the 0.35 fade-out, and the
            // QPointer is then null.
            if (cell)
                ui::View::animate(blinkInDuration, [cell] { cell->setAlpha(1); });
        });
}

// Same name lookup and open mark as highlightSpeciaCell, but selects the row instead of blinking
// it.
void ListViewController::changeToCell(const QString& fileName)
{
    const qint64 row = rowState().rowNamed(fileName);
    if (row < 0)
        return;
    markOpenRow(row);
    // Section 0 is the only section used; the qint64 row is narrowed to int for the index path,
    // and the row is scrolled to the middle of the table.
    tableViewCenter()->selectRowAtIndexPath(ui::IndexPath(int(row), 0), true, ui::TableView::ScrollPosition::Middle);
}

// ---- Name prompts ----

void ListViewController::registerForPrompt(qint64 tag, PromptHandler onOk, PromptHandler onCancel)
{
    // Dropping any earlier pair first keeps one ok and one cancel observer per tag, so reopening a
    // prompt never runs a handler twice.
    unregisterPrompt(tag);
    const ModalAlert::PromptNames names = ModalAlert::notificationNamesForTag(tag);
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    // The same pointer is what unregisterPrompt passes to removeObserver, which is how the two
    // calls meet.
    const auto* observer = static_cast<const QObject*>(this);
    // The lambdas hold a raw this and call the handler as a member pointer on it; unregisterPrompt
    // is what takes them away.
    center.addObserver(observer, names.ok, nullptr,
                       [this, onOk](const ns::Notification& notification) { (this->*onOk)(notification); });
    center.addObserver(observer, names.cancel, nullptr,
                       [this, onCancel](const ns::Notification& notification) { (this->*onCancel)(notification); });
    // registeredPrompts_ holds the tags that have observers now; unregisterPrompt removes the tag
    // again.
    registeredPrompts_.insert(tag);
}

void ListViewController::unregisterPrompt(qint64 tag)
{
    const ModalAlert::PromptNames names = ModalAlert::notificationNamesForTag(tag);
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(static_cast<const QObject*>(this), names.ok);
    center.removeObserver(static_cast<const QObject*>(this), names.cancel);
    registeredPrompts_.remove(tag);
}

// A missing key yields an invalid QVariant, so *isText is false and the text empty; a value of any
// type but QString also sets false. isText must not be null.
QString ListViewController::promptText(const ns::Notification& notification, bool* isText)
{
    const QVariant text = notification.userInfo().value(QString::fromLatin1(ModalAlert::promptTextKey));
    *isText = text.metaType().id() == QMetaType::QString;
    return text.toString();
}

void ListViewController::showNamePrompt(qint64 tag, PromptHandler onOk, PromptHandler onCancel,
                                        const char* question, const char* placeholder, const QString& text,
                                        const QString& reason)
{
    // Observers are added before the alert is shown, so no answer to it can arrive unobserved.
    registerForPrompt(tag, onOk, onCancel);
    // question and placeholder are localization keys; text fills the field, and reason is passed
    // on to the alert unchanged.
    ModalAlert::showNewAddFolderViewWithTag(tag, localized(question), text, localized(placeholder), localized("OK"),
                                            localized("Cancel"), reason);
}

void ListViewController::didWillAddFolder(const QString& typed, const QString& reason)
{
    // The ok handler can call back here with the refused text and a reason, which reopens the same
    // prompt with the text kept.
    showNamePrompt(ModalAlert::addFolderTag, &ListViewController::didAddFolder_ok,
                   &ListViewController::didAddFolder_cancel, "Enter the folder name:", "Folder name", typed, reason);
}

void ListViewController::didWillRenameFile(const QString& text, const QString& reason)
{
    // text is the selected entry's current name on first showing, or the refused name when asked
    // again.
    showNamePrompt(ModalAlert::renameTag, &ListViewController::didRenameFile_ok,
                   &ListViewController::didRenameFile_cancel, "Type a file name: ", "File name", text, reason);
}

void ListViewController::didWillAddFile(const QString& typed, const QString& reason)
{
    showNamePrompt(ModalAlert::addFileTag, &ListViewController::didAddFile_ok, &ListViewController::didAddFile_cancel,
                   "Type a file name: ", "File name", typed, reason);
}

void ListViewController::didWillZipFile(const QString& typed, const QString& reason)
{
    showNamePrompt(ModalAlert::zipFileTag, &ListViewController::didZipFile_ok, &ListViewController::didZipFile_cancel,
                   "Type a file name: ", "File name", typed, reason);
}

// Cancelling only drops the prompt's observers; no file is touched.
void ListViewController::didAddFolder_cancel(const ns::Notification&) { unregisterPrompt(ModalAlert::addFolderTag); }
void ListViewController::didRenameFile_cancel(const ns::Notification&) { unregisterPrompt(ModalAlert::renameTag); }
void ListViewController::didAddFile_cancel(const ns::Notification&) { unregisterPrompt(ModalAlert::addFileTag); }
void ListViewController::didZipFile_cancel(const ns::Notification&) { unregisterPrompt(ModalAlert::zipFileTag); }
