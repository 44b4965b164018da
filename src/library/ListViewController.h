#pragma once

#include "app/DirectoryElement.h"
#include "app/FileManage.h"
#include "library/BasicViewController.h"
#include "library/CopyBehindOverlay.h"
#include "library/FilesSortViewController.h"
#include "library/FolderListing.h"
#include "library/LibraryOperations.h"
#include "library/PullToRefreshTableView.h"
#include "app/TypedPath.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/ScheduledCall.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/MailComposeDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchBarDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>
#include <optional>

class BasicCell;
class CellForList;

namespace ui {
class NavigationController;
}

// One folder of the library as a list: every folder level is its own list, and all of
// them live on the one shared navigation stack. Rows tick in the left 70 points and
// open elsewhere (a folder pushes the next list, a file goes to the viewer); a search
// field in the table header filters by name; a pull past the top reloads; the main tool
// bar at the bottom gives way to the edit bar in edit mode. The file operations are the
// second half of the class (ListViewControllerBiz.cpp): each asks LibraryOperations and
// shows its answer. Main thread only: the slow parts
// of a reload (listing, thumbnails) run on worker threads that hand back finished values.
class ListViewController : public BasicViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ui::SearchBarDelegate,
                           public ui::AlertViewDelegate,
                           public ui::ActionSheetDelegate,
                           public ui::MailComposeDelegate {
    Q_OBJECT
public:
    static constexpr qint64 emptyListLabelTag = 6254625;
    static constexpr qint64 unsavedEditorAlertTag = 140115;
    static constexpr qint64 importItemTag = 120428109;
    static constexpr qint64 openingOverlayTag = 1;
    static constexpr double pushDelay = 0.1;
    static constexpr double refreshWait = 2;
    static constexpr double barSlideDuration = 0.5;
    static constexpr double moreMenuToggleDuration = 0.455;
    static constexpr double moreMenuHideDuration = 0.255;
    static inline const QRectF moreMenuShownFrame = QRectF(5, 0, 70, 158);
    static inline const QRectF moreMenuHiddenFrame = QRectF(5, -222, 70, 158);
    static constexpr const char* rootTitle = FileManage::rootFolderTitle;
    static constexpr qint64 deleteFilesAlertTag = 2600004;
    static constexpr qint64 deleteOneFileAlertTag = 2014010901;
    static constexpr qint64 changeExtensionAlertTag = 6254627;
    static constexpr qint64 unconfiguredMailAlertTag = 2012;
    static constexpr qint64 renameMoreThanOneAlertTag = 120608;
    static constexpr qint64 renameNoneAlertTag = 120510131;
    // YES packs the ticked entries into a temporary archive and shares it.
    static constexpr qint64 zipAndShareAlertTag = 6254626;
    // Why the zip job made no archive.
    static constexpr qint64 zipFailedAlertTag = 2014121701;
    // The recommendation as a sheet of buttons: mail, store page, the two social posts.
    static constexpr qint64 recommendSheetTag = 2600003;
    enum RecommendSheetButton : qint64 { recommendByMail, recommendOnStore, recommendOnFacebook, recommendOnTwitter };
    // The operation dialog's buttons the list answers.
    static constexpr qint64 operationOpenKeptRowTag = 3545670;
    static constexpr qint64 operationCloseTag = 3545671;
    // The setting of the product's store page, for the recommendation.
    static constexpr char storePageSettingKey[] = "storeProductPage";

    explicit ListViewController(QObject* parent = nullptr);
    ~ListViewController() override;

    // The library's one navigation controller, with the root folder's list at its root.
    static ui::NavigationController* shareListViewController();

    PullToRefreshTableView* tableViewCenter() const { return pullTable_; }
    QString folderPath() const { return folderPath_; }
    // Set before the view loads.
    void setFolderPath(const QString& path) { folderPath_ = path; }
    ui::Button* buttonEdit() const { return buttonEdit_; }
    bool isEditing() const { return rowState().isEditing(); }
    QString tmpSearchString() const { return rowState().filterText(); }
    DirectoryElementPtr elementShowing() const { return elementShowing_; }
    bool isNoFile() const { return isNoFile_; }
    ORVAToolBar* editToolBar() const { return editToolBar_; }
    ui::BarButtonItem* editItem() const { return editItem_; }
    // The sort sheet last opened.
    FilesSortViewController* fileSort() const { return fileSort_; }
    ui::BarButtonItem* leftItem() const { return leftItem_; }
    ui::SearchBar* searchBar() const { return searchBar_; }
    bool threading() const { return threading_; }
    const DirectoryElementList& arrayOfSelect() const { return rowState().ticksToRestore(); }
    ui::View* viewMore_Pro() const { return viewMore_Pro_; }
    QString nameForReName() const { return nameForReName_; }
    DirectoryElementPtr elementDelete() const { return elementDelete_; }
    ui::ActivitySheet* shareSheet() const { return shareSheet_; }
    bool isRootFolder() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Rows.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void commitEditingStyle(ui::TableView& tableView, ui::TableViewCell::EditingStyle style,
                            const ui::IndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return true; }
    qreal heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // The road of a tap: ticks in edit mode, else opens the row.
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void threadPushView(ui::ViewController* controller);
    // The contents pane holds an editor with more than one snapshot.
    bool hasModified();
    void showTextChangeAlertView();
    // Opens the entry kept for the unsaved-editor question, when it is still a row.
    void showRightView();
    void clearCellStatus();
    void configureTableView();
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;
    void actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet, qint64 buttonIndex) override;
    // The operation dialog of the editor in the pane: closing it takes it away; the
    // other answer also opens the entry kept for the unsaved-editor question.
    void operation(ui::Control* sender, const QString& text);
    void enableNavigationBar();

    // Reload and filter.
    void reloadFolderContents();
    void reload();
    void didSearchText(const QString& text);
    void doneSearch();
    void didCancelSearch();
    void didFinishSearch();
    void dismissContent();
    void loadImgLogo();
    void setImgLogo();
    void updateThread(const QString& kind);
    void updateTableView();

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

    bool searchBarShouldBeginEditing(ui::SearchBar& searchBar) override;
    void searchBarTextDidBeginEditing(ui::SearchBar& searchBar) override;
    bool shouldChangeTextInRange(ui::SearchBar& searchBar, int location, int length,
                                 const QString& replacement) override;
    void textDidChange(ui::SearchBar& searchBar, const QString& text) override;
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;

    // Tool bars, edit mode and the more menu.
    void configureRightNavItems();
    void configureToolBar();
    void configureToolBarEdit();
    void eventDone_configureToolbar();
    void edit();
    void showMoreView();
    void hideMoreView();
    void recommendButtonClick();
    void settingsButtonClick();
    void infoButtonClick();
    void settings();
    void info();

    void touchButtonAddFile(ui::Control* sender);
    void email(ui::Control* sender);
    void touchButtonAddFolder(ui::Control* sender);
    void touchButtonRename(ui::Control* sender);
    void touchButtonSort(ui::Control* sender);
    void touchButtonMoveTo(ui::Control* sender);
    void touchButtonDelete(ui::Control* sender);
    void zip(ui::Control* sender);

    // The file operations (ListViewControllerBiz.cpp).
    // The ticked entries among the rows, in row order.
    DirectoryElementList getSelectElements() const { return rowState().selectedRows(); }
    void addFile();
    void addFolder();
    void rename();
    void moveFile();
    void deleteFiles();
    void sortFiles();
    void emailFiles();
    void zipFiles();
    // Packs the selection into the archive of that name in the list's folder.
    void zipFilesWithName(const QString& name);
    // Packs the selection into the archive at the path, which must be free, on a worker
    // thread under the "Please wait" overlay, then offers the archive in the share sheet.
    void thread_ZipFiles(const QString& archivePath);
    // Back on the main thread: the overlay goes and the archive is shared, or the
    // failure shows.
    void mainThread_DoneZip(const QString& archivePath, const std::optional<QString>& failure);
    void import();
    void recommend();
    void deleteSwipedRow(const DirectoryElementPtr& element);
    // Renames the first ticked entry; a taken, empty or unsafe name asks again.
    void doReNameFile(const QString& newName);
    // Moves the entries into the library's trash, then reloads.
    void deleteFiles(const DirectoryElementList& elements);
    // The share sheet with each ticked file that is still a file (links and folders
    // stay behind); the sheet gives other applications their own copies.
    void startEmailFiles(const DirectoryElementList& elements);
    void mailComposeControllerDidFinish(ui::MailComposer& composer, ui::MailComposer::Result result,
                                        const QString& error) override;
    // Marks the first row of that name as the open one and blinks it (the last row when
    // none has the name; nothing without rows).
    void highlightSpeciaCell(const QString& fileName);
    // Marks the row as the open one and selects it, scrolled to the middle.
    void changeToCell(const QString& fileName);
    void showFileForName(const QString& fileName);
    // Copies the file into the library root behind "Please wait", then shows it; hand-overs
    // that come meanwhile wait their turn, and the last one copied is shown.
    static void copyFileFromInbox(const QUrl& url);

    // The name prompts: each registers the list for its notification pair (dropping any
    // earlier registration of it) and shows the prompt. One that asks again keeps what
    // was typed and says why.
    void didWillAddFolder(const QString& typed = QString(), const QString& reason = QString());
    void didWillRenameFile(const QString& text, const QString& reason = QString());
    void didWillAddFile(const QString& typed = QString(), const QString& reason = QString());
    void didWillZipFile(const QString& typed = QString(), const QString& reason = QString());
    void didAddFolder_ok(const ns::Notification& notification);
    void didAddFolder_cancel(const ns::Notification& notification);
    void didRenameFile_ok(const ns::Notification& notification);
    void didRenameFile_cancel(const ns::Notification& notification);
    void didAddFile_ok(const ns::Notification& notification);
    void didAddFile_cancel(const ns::Notification& notification);
    void didZipFile_ok(const ns::Notification& notification);
    void didZipFile_cancel(const ns::Notification& notification);
    // Whether the list waits for the answer of the prompt with that tag.
    bool isRegisteredForPrompt(qint64 tag) const { return registeredPrompts_.contains(tag); }

private:
    // Forgets the share sheet once it finished.
    void didFinishSharing();
    using PromptHandler = void (ListViewController::*)(const ns::Notification&);
    struct ToolBarEntry {
        const char* title;
        std::function<void(ui::Control*)> action;
        const char* icon;
        const char* pressedIcon;
        qint64 tag;
    };

    void configureView();
    void configureLeftItem();
    void makeMoreMenu();
    ui::BarButtonItem* makeBackItem(const QString& title);
    ORVAToolBar* makeToolBar(const QRectF& frame, const QList<ToolBarEntry>& entries);

    // Listing.
    FolderListing::Inputs listingInputs() const;
    void applyListing(const FolderListing& listing);
    void afterListingApplied();
    void applyRefresh(FolderListing listing, const QString& filterText);
    void queueDismissContent();
    ui::Label* emptyListLabel();

    // The open row.
    void markOpenRow(qint64 row);
    BasicCell* cellAtRow(qint64 row) const;

    // Opening.
    ui::ViewController* contentsTopController() const;
    bool paneShows(const DirectoryElement& element) const;
    void openEntry(const DirectoryElementPtr& element, bool fromTap);
    void pushFolder(const DirectoryElement& element);
    void openFile(const DirectoryElementPtr& element, bool fromTap);
    void pushViewerLater(ui::ViewController* viewer);
    void observeSortChange(ui::ViewController* viewer);

    // Edit mode.
    void enterEditMode();
    void leaveEditMode();
    void slideBar(ORVAToolBar* bar, const QRectF& frame, std::function<void()> done);
    void restoreEditButton();

    // The prompts' registrations.
    void registerForPrompt(qint64 tag, PromptHandler onOk, PromptHandler onCancel);
    void showNamePrompt(qint64 tag, PromptHandler onOk, PromptHandler onCancel, const char* question,
                        const char* placeholder, const QString& text, const QString& reason);
    void unregisterPrompt(qint64 tag);
    static QString promptText(const ns::Notification& notification, bool* isText);
    // The answers to the operations' alerts; false for another tag.
    bool answerOperationAlert(qint64 tag, qint64 buttonIndex);
    void answerZipAndShare(qint64 buttonIndex);
    void postRecommendation(bool onFacebook);
    void showNotice(const char* key);
    void endWithReload(qint64 promptTag, const QString& highlightName);
    using AskAgain = void (ListViewController::*)(const QString& typed, const QString& reason);
    // What a new file or folder came to: the prompt again saying why, a notice, or the
    // reload with it highlighted.
    void showMade(const LibraryOperations::Made& made, const QString& typed, qint64 promptTag, AskAgain askAgain,
                  const char* failedKey);
    void mailRecommendation();
    static void openStorePage();
    // The root list after a copy handed over: no filter, the copy opened.
    void showHandedOverFile(const QString& fileName);
    void copyNextHandOver();
    void handOverCopied(const CopyBehindOverlay::Copy& copy);
    // A handled OK: a text answer unregisters the prompt.

    QPointer<PullToRefreshTableView> pullTable_;
    QString folderPath_;
    QPointer<ui::Button> buttonEdit_;
    DirectoryElementPtr elementShowing_;
    bool isNoFile_ = false;
    QPointer<ORVAToolBar> editToolBar_;
    QPointer<ui::BarButtonItem> editItem_;
    QPointer<FilesSortViewController> fileSort_;
    QPointer<ui::BarButtonItem> leftItem_;
    QPointer<ui::SearchBar> searchBar_;
    bool threading_ = false;
    DirectoryElementPtr elementDelete_;
    QPointer<ui::View> viewMore_Pro_;
    // The entry that waits for the unsaved-editor question.
    DirectoryElementPtr elementWaitingForAnswer_;
    // The viewer waiting to be pushed after a tap; taps count again once it is pushed.
    QPointer<ui::ViewController> pendingPush_;
    QSet<qint64> registeredPrompts_;
    QString nameForReName_;
    QPointer<ui::ActivitySheet> shareSheet_;
    // The root list's: the files handed over that wait for their copy, oldest first.
    QStringList pendingHandOvers_;
    CopyBehindOverlay handOverCopy_;
    // The last copied hand-over's showing, a turn later: a file handed over meanwhile
    // (several in one go, each copied at once) takes its place.
    ns::ScheduledCall pendingHandOverShow_;
};
