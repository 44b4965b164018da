// The list's own file operations: new file and folder, rename, delete into the
// library's trash, share, the hand-over of a file from outside, and the recommendation.
// Every entry is reached by its path, which keeps the name's bytes, never by the name
// shown; a symbolic link is renamed or deleted itself and never read through.

#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVAAlertView.h"
#include "kit/ORVASharing.h"
#include "library/EntryMove.h"
#include "library/ListViewController.h"
#include "library/ModalAlert.h"
#include "library/TypedPath.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileMove.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ChoiceSheet.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

constexpr qint64 copyChunk = 1 << 20;

using ns::localized;

QString shownLastComponent(const QString& path)
{
    return ns::PathString::displayName(ns::PathString::lastPathComponent(path));
}

// A name without a dot is a text file.
QString newFileName(const QString& typed)
{
    return typed.contains(QLatin1Char('.')) ? typed : typed + QStringLiteral(".txt");
}

// An empty file under a free name, claimed exclusively, then written as every user's
// file is; nothing is left behind when the write fails.
QString createEmptyFile(const QString& wantedPath)
{
    const QString path = FileManage::claimNewFilePathForCreateFileAtPath(wantedPath);
    if (path.isNull())
        return path;
    if (ns::AtomicFile::write(path, QByteArray()))
        return path;
    ::unlink(ns::PathString::fileSystemPath(path).constData());
    return QString();
}

// The file a link leads to, by the bytes of its name.
QString resolvedPath(const QString& path)
{
    char* resolved = ::realpath(ns::PathString::fileSystemPath(path).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString result = ns::PathString::fromFileSystemPath(QByteArray(resolved));
    std::free(resolved);
    return result;
}

// The file handed over (a link handed over stands for the file it leads to), copied in
// pieces beside the claimed target and renamed over it: names that are not UTF-8 are
// written by their bytes.
[[nodiscard]] bool copyHandedOverFile(const QString& source, const QString& target)
{
    QFile input;
    if (!ns::RegularFile::open(input, resolvedPath(source)))
        return false;
    const QString staging = ns::PathString::appendingPathComponent(
        ns::PathString::deletingLastPathComponent(target),
        QStringLiteral(".incoming-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QSaveFile output(staging);
    if (!ns::PathString::isQtSafe(staging) || !output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(copyChunk);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return false;
        if (output.write(chunk) != chunk.size()) {
            output.cancelWriting();
            return false;
        }
    }
    if (!output.commit())
        return false;
    if (::rename(ns::PathString::fileSystemPath(staging).constData(), ns::PathString::fileSystemPath(target).constData()) == 0)
        return true;
    ::unlink(ns::PathString::fileSystemPath(staging).constData());
    return false;
}

} // namespace

// ---- Notices ----

void ListViewController::showNotice(const char* key)
{
    auto* alert = new ui::AlertView(QString(QLatin1String("")), localized(key), nullptr, localized("OK"));
    alert->show();
}

void ListViewController::endWithReload(qint64 promptTag, const QString& highlightName)
{
    unregisterPrompt(promptTag);
    reloadFolderContents();
    highlightSpeciaCell(highlightName);
}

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
        elementDelete_.reset();
        return true;
    case changeExtensionAlertTag: {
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

// ---- New file ----

void ListViewController::addFile()
{
    didWillAddFile();
}

void ListViewController::didAddFile_ok(const ns::Notification& notification)
{
    bool isText = false;
    const QString typed = promptText(notification, &isText);
    if (!isText)
        return;
    const std::optional<QString> wanted = TypedPath::resolve(folderPath_, newFileName(typed));
    if (typed.isEmpty() || !wanted) {
        didWillAddFile();
        return;
    }
    const QString path = createEmptyFile(*wanted);
    if (path.isNull()) {
        NSLOG(QStringLiteral("Create file failed."));
        unregisterPrompt(ModalAlert::addFileTag);
        showNotice("AlertMessage_CreateFileFailed");
        return;
    }
    endWithReload(ModalAlert::addFileTag, shownLastComponent(path));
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
    const std::optional<QString> path = TypedPath::resolve(folderPath_, typed);
    if (!path || FileManage::isFileExists(*path)) {
        didWillAddFolder();
        return;
    }
    if (!TypedPath::makeFolder(folderPath_, typed)) {
        unregisterPrompt(ModalAlert::addFolderTag);
        showNotice("AlertMessage_CreateFolderFailed");
        return;
    }
    endWithReload(ModalAlert::addFolderTag, shownLastComponent(*path));
}

// ---- Rename ----

void ListViewController::rename()
{
    const DirectoryElementList selected = getSelectElements();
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
    didWillRenameFile(selected.first()->name);
}

void ListViewController::didRenameFile_ok(const ns::Notification& notification)
{
    bool isText = false;
    const QString typed = promptText(notification, &isText);
    if (!isText)
        return;
    unregisterPrompt(ModalAlert::renameTag);
    const DirectoryElementList selected = getSelectElements();
    if (selected.isEmpty())
        return;
    const DirectoryElement& element = *selected.first();
    if (element.elementType == DirectoryElement::Folder
        || ns::PathString::pathExtension(typed) == ns::PathString::pathExtension(element.name)) {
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
    const DirectoryElementList selected = getSelectElements();
    if (selected.isEmpty())
        return;
    const std::optional<QString> target = TypedPath::resolve(folderPath_, newName);
    const ns::FileMove::Result moved = target && !FileManage::isFileExists(*target)
        ? ns::FileMove::moveItem(selected.first()->path, *target)
        : ns::FileMove::Result{false, true, {}};
    if (moved.taken) {
        didWillRenameFile(QString());
        return;
    }
    if (!moved.moved) {
        NSLOG(QStringLiteral("the entry could not be renamed"));
        showNotice("AlertMessage_RenameFailed");
    }
    reloadFolderContents();
    highlightSpeciaCell(shownLastComponent(*target));
}

// ---- Delete ----

void ListViewController::deleteFiles()
{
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
    elementDelete_ = element;
    auto* alert = new ui::AlertView(QString(QLatin1String("")), localized("AlertMessage_DeleteOneFile"), this,
                                    localized("NO"), {localized("YES")});
    alert->setTag(deleteOneFileAlertTag);
    alert->show();
}

void ListViewController::deleteFiles(const DirectoryElementList& elements)
{
    bool allGone = true;
    for (const DirectoryElementPtr& element : elements)
        allGone = EntryMove::toTrash(element->path) && allGone;
    reloadFolderContents();
    if (!allGone)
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
    startEmailFiles(selected);
}

void ListViewController::startEmailFiles(const DirectoryElementList& elements)
{
    QList<QUrl> urls;
    for (const DirectoryElementPtr& element : elements) {
        // Gone since the list was read, a folder or a link: not offered.
        if (ns::RegularFile::isRegular(element->path))
            urls.append(QUrl::fromLocalFile(element->path));
    }
    if (urls.isEmpty()) {
        showNotice("AlertMessage_NoFileToShare");
        return;
    }
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    center.removeObserver(static_cast<const QObject*>(this), ORVASharing::didClickShareNotification);
    center.addObserver(static_cast<const QObject*>(this), ORVASharing::didClickShareNotification, nullptr,
                       [this](const ns::Notification&) { didFinishSharing(); });
    ORVASharing::setTarget(AppDelegateBiz::isRunningOniPhone() ? static_cast<QObject*>(this) : orvaToolBar());
    ORVASharing::shareMessage(QString(), {}, urls);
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
    ui::NavigationController* navigation = shareListViewController();
    navigation->popToRootViewControllerAnimated(false);
    NSLOG(ns::StringFormat::with(QStringLiteral("url : %@"), url.toDisplayString()));
    const QString source = ns::PathString::fromFileURL(url);
    const QString wanted = ns::PathString::appendingPathComponent(FileManage::getRootQuilFilePath(),
                                                                  ns::PathString::lastPathComponent(source));
    const QString target = FileManage::claimNewFilePathForCreateFileAtPath(wanted);
    auto* root = qobject_cast<ListViewController*>(navigation->topViewController());
    if (!target.isNull() && copyHandedOverFile(source, target)) {
        if (root)
            root->showHandedOverFile(shownLastComponent(target));
    } else {
        NSLOG(QStringLiteral("the file handed over could not be copied into the library"));
        if (!target.isNull())
            ::unlink(ns::PathString::fileSystemPath(target).constData());
        if (root)
            root->showNotice("AlertMessage_CopyFileFailed");
    }
    navigation->navigationBar()->setUserInteractionEnabled(true);
}

void ListViewController::showHandedOverFile(const QString& fileName)
{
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
    pullTable_->reloadData();
    NSLOG(ns::StringFormat::with(QStringLiteral("file name=%@, array count = %lu"), fileName,
                                 quint64(arrayOfSearch().size())));
    const qint64 row = rowState().rowNamed(fileName);
    if (row < 0)
        return;
    NSLOG(ns::StringFormat::with(QStringLiteral("j=%lu"), quint64(row)));
    elementShowing_ = arrayOfSearch().at(row);
    markOpenRow(row);
    if (!AppDelegateBiz::isRunningOniPhone()) {
        ui::ViewController* pane = AppHooks::mainScreen().getCurrentContentsView();
        if (pane && !AppHooks::editor().isTextEditViewController(contentsTopController()))
            AppHooks::mainScreen().dismissContentsView();
    }
    didSelectRowAtIndexPath(*pullTable_, ui::IndexPath(int(row), 0));
}

// ---- Recommendation ----

void ListViewController::recommend()
{
    auto* sheet = new ui::ChoiceSheet(localized("Recommend Quilmet"));
    const QPointer<ListViewController> list(this);
    sheet->addChoice(localized("In Email"), [list] {
        if (list)
            list->mailRecommendation();
    });
    sheet->addChoice(localized("On iTunes"), &ListViewController::openStorePage);
    presentViewController(sheet, true);
}

void ListViewController::mailRecommendation()
{
    if (!ui::MailComposer::canSendMail()) {
        auto* alert = new ui::AlertView(QString(QLatin1String("")), localized("AlertMessage_UnConfigureEmailServer"),
                                        this, localized("OK"));
        alert->setTag(unconfiguredMailAlertTag);
        alert->show();
        return;
    }
    auto* composer = new ui::MailComposer;
    composer->setMailComposeDelegate(this);
    composer->setSubject(localized("Recommend Quilmet"));
    composer->setMessageBody(ns::StringFormat::with(localized("EmailContent_RecommendQuilmet_Pro"),
                                                    ns::AppSettings::stringForKey(QString::fromLatin1(storePageSettingKey))),
                             true);
    presentViewController(composer, true);
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(composer);
}

void ListViewController::openStorePage()
{
    const QUrl page(ns::AppSettings::stringForKey(QString::fromLatin1(storePageSettingKey)));
    if (!page.isValid() || !ui::Desktop::current().openURL(page))
        NSLOG(QStringLiteral("the store page could not be opened"));
}

void ListViewController::mailComposeControllerDidFinish(ui::MailComposer& composer, ui::MailComposer::Result,
                                                        const QString&)
{
    composer.dismissViewControllerAnimated(true);
}
