#pragma once

#include "editor/AURosetteView.h"
#include "editor/AURosetteViewDelegate.h"
#include "editor/BackgroundSearch.h"
#include "editor/EditorDocument.h"
#include "editor/EditorExport.h"
#include "editor/FontSetDelegate.h"
#include "editor/OrvaTextEditView.h"
#include "editor/QuilmetAlertViewDelegate.h"
#include "editor/ReplaceTextViewController.h"
#include "editor/ReplaceTextViewControllerDelegate.h"
#include "editor/SearchViewController.h"
#include "editor/SearchViewControllerDelegate.h"
#include "editor/ShowSubViewController.h"
#include "editor/ShowSubViewDelegate.h"
#include "editor/TextSearch.h"
#include "editor/TouchableView.h"
#include "editor/TouchableViewDelegate.h"
#include "encoding/EncodeObj.h"
#include "kit/ORVAToolBar.h"
#include "kit/WorkBehindOverlay.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/TypedName.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "viewer/EncodingsViewControllerDelegate.h"
#include "viewer/TextEditorHooks.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QuilmetAlertViews;

namespace ui {
class AlertView;
class Button;
class Control;
} // namespace ui

// The editing screen: the handed-over text in a text view over a background picture,
// a navigation bar with a title view and a way out, a 49-point tool bar and the keyboard's
// accessory bar. Undo and redo move through whole-text snapshots; Save writes the text in
// the encoding it was read with; Save As asks for a name in the operation dialog; the
// autosave writes a side file every 30 seconds while there are unsaved changes. The
// viewer makes one for every Edit and hands it the file, which its EditorDocument keeps
// with the snapshots and the side file: the screen asks the document and shows the answer.
//
// The frames of its views are those of the navigation controller's view that shows it
// (the screen on a phone, the contents pane on a tablet): the screen's view is scrolled
// by the height of the bars above it. This file holds the screen, undo and redo and the
// keyboard; TextEditViewControllerBiz.cpp the saving, the autosave, the dialog's answers
// and the appearance. Main thread only.
class TextEditViewController : public ui::ViewController,
                               public TextEditorHooks,
                               public ui::TextViewDelegate,
                               public ui::AlertViewDelegate,
                               public QuilmetAlertViewDelegate,
                               public FontSetDelegate,
                               public EncodingsViewControllerDelegate,
                               public SearchViewControllerDelegate,
                               public ReplaceTextViewControllerDelegate,
                               public ShowSubViewDelegate,
                               public TouchableViewDelegate,
                               public AURosetteViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 toolBarTag = 3545681;
    static constexpr qint64 saveItemTag = 120428131;
    static constexpr qint64 saveAsItemTag = 120428132;
    static constexpr qint64 encodingsItemTag = 120428133;
    static constexpr qint64 modifiedAlertTag = 1401071;
    // The same question when the app quits or another road would take the editor away.
    static constexpr qint64 goingOnAlertTag = 1401072;
    // The text could not be kept where nobody could be asked: the editor stays.
    static constexpr qint64 textNotKeptAlertTag = 1401073;
    static constexpr qint64 overwriteAlertTag = 3545683;
    // The offer of the text an earlier editor of the file kept in a side file.
    static constexpr qint64 keptTextAlertTag = 1401073;
    static constexpr qint64 keptTextUnreadableAlertTag = 1401074;
    static constexpr qint64 fullScreenButtonTag = 120628160;
    static constexpr qint64 backScreenButtonTag = 120628161;
    static constexpr qint64 fontPanelTag = 8538452;
    static constexpr qreal fontPanelHeight = 200;
    static constexpr double fontPanelMoveDuration = 0.5;
    static constexpr qint64 reloadOverlayTag = 1;
    static constexpr qint64 saveAsOkTag = 3545621;
    static constexpr qint64 saveAsCancelTag = 3545622;
    static constexpr qint64 operationEndedIndex = 3545631;
    static constexpr qint64 exportConfirmTag = 3545623;
    static constexpr qint64 noResultLabelTag = 638549;
    static constexpr qint64 tooManyMatches = 100;
    // The accessory keys, left to right.
    static constexpr qint64 tabKeyTag = 3545611;
    static constexpr qint64 headKeyTag = 3545612;
    static constexpr qint64 previousKeyTag = 3545613;
    static constexpr qint64 nextKeyTag = 3545614;
    static constexpr qint64 tailKeyTag = 3545615;
    static constexpr qint64 redoKeyTag = 3545616;
    static constexpr qint64 undoKeyTag = 3545617;
    static constexpr qint64 hideKeyboardKeyTag = 3545618;

    static constexpr double autoSaveInterval = 30.0;
    static constexpr qreal accessoryBarHeight = 44;

    static inline const QString unsaveNotification = QStringLiteral("Notification_unsave_4_txt");

    explicit TextEditViewController(QObject* parent = nullptr);
    ~TextEditViewController() override;

    // The editors alive now (one shows at a time).
    static QList<TextEditViewController*> openEditors();

    // What the viewer hands over.
    ui::ViewController* viewController() override { return this; }
    void handOver(const TextEditorHandOver& handOver) override;

    // The file, its text, snapshots, side file and reload; the screen only shows them.
    EditorDocument& document() { return document_; }
    const EditorDocument& document() const { return document_; }

    std::optional<EncodeObj> encodingMethod() const { return document_.file().encoding; }
    bool isFullScreen4iPad() const { return isFullScreen4iPad_; }
    QString originalTextContent() const { return document_.file().text; }
    QPointF startPoint() const { return startPoint_; }
    bool isNewLoadText() const { return isNewLoadText_; }
    QString filePath() const { return document_.filePath(); }
    bool isFullScreen() const { return isFullScreen_; }

    // The snapshots: more than one means the text changed since it was loaded or saved.
    qint64 numberOfSavePoints() const { return document_.snapshots().count(); }
    const QList<TextEditSavePoint>& textSavePoints() const { return document_.snapshots().points(); }
    qint64 currentPoint() const { return document_.snapshots().currentIndex(); }
    qint64 maxSavePointNumber() const { return document_.snapshots().cap(); }
    const SnapshotHistory& snapshotHistory() const { return document_.snapshots(); }
    QPointF textContentOffset() const { return textContentOffset_; }
    bool isUndoRedoBusy() const { return undoRedoBusy_; }
    static qint64 savePointCapForFileSize(quint64 bytes) { return SnapshotHistory::capForFileSize(bytes); }

    OrvaTextEditView* editTextView() const { return editTextView_; }
    ui::ImageView* editTextBg() const { return editTextBg_; }
    ui::View* viewTitle() const { return viewTitle_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Button* doneButton() const { return doneButton_; }
    ORVAToolBar* orvaToolBar() const { return orvaToolBar_; }
    ui::Label* selectedTextLabel() const { return selectedTextLabel_; }
    QString fontName() const { return fontName_; }
    QString fontColor() const { return fontColor_; }
    qint64 fontSize() const { return fontSize_; }
    bool isEnterText() const { return isEnterText_; }
    bool closed() const { return closed_; }
    bool autoSaveStart() const { return autoSaveStart_; }
    bool isAutoSaveWriting() const { return document_.isAutosaving(); }
    AutoSaveWriter& autoSaveWriter() { return document_.autoSaveWriter(); }
    QString tempFilePath() const { return document_.sideFilePath(); }
    qint64 operationTypeIndex() const { return operationTypeIndex_; }
    bool keyboardShown() const { return keyboardShown_; }
    QRectF savedEditFrame() const { return savedEditFrame_; }
    bool isSearchText() const { return isSearchText_; }
    bool isSearchReplaceText() const { return isSearchReplaceText_; }
    bool isReloadingText() const { return document_.isReloading(); }
    // The counting after a search or a Replace All runs on its own thread.
    bool isSearchRunning() const { return backgroundSearch_.isRunning(); }
    SearchViewController* searchViewController() const { return searchViewController_; }
    ReplaceTextViewController* replaceViewController() const { return replaceViewController_; }
    ShowSubViewController* showStatisticsView() const { return showStatisticsView_; }
    bool isSearching() const { return isSearching_; }
    bool handleRemoveSearchBar() const { return handleRemoveSearchBar_; }
    // The search state all editors share.
    static QString currentSearchText();
    static qint32 searchStep();

    // The view's life cycle.
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int supportedInterfaceOrientations() const override;
    ui::DeviceProfile::Orientation preferredInterfaceOrientationForPresentation() const override;

    // Bars.
    void configureEditModeToolBar();
    void configuerNavBarItems();
    void configuerInputAccessView();

    // Leaving.
    void back(ui::Control* sender);
    void close(ui::Control* sender);
    void fullscreen(ui::Button* sender);
    void finishFullOrBack();
    // Before the app quits or a hand-over closes the editor with unsaved changes: NO stays,
    // YES discards them, Save (when offered) saves; `goOn` runs once they are discarded
    // or saved.
    void askBeforeGoingOn(bool offerSave, std::function<void()> goOn);
    // The one guard of every road but the quit that takes this editor away
    // (EditorHooks::guardUnsavedText); Back and Close ask with their own tag. Roads that
    // come while the question shows wait for the same answer.
    void guardUnsavedText(std::function<void()> goOn, std::function<void()> stay = {},
                          qint64 questionTag = goingOnAlertTag);
    // The library moved the entry at `from` to `to`: when the file is at or below it, the
    // document follows, with its side file (moved as `movedSideFiles` say), and the
    // unsaved text is written at the new place at once.
    void followMove(const QString& from, const QString& to, const QHash<QString, QString>& movedSideFiles);
    // `run` waits until the editor has gone from its navigation stack, then runs on the
    // next turn, when the screen it went back to has settled.
    void runAfterLeaving(std::function<void()> run);
    bool isOnItsNavigationStack();

    // The snapshots.
    void textViewDidChange(ui::TextView& textView) override;
    void didStart_undo();
    void didStart_redo();
    void refreshButtonStatus();

    // The keyboard and the accessory bar.
    void customInputAction(ui::Control* sender);
    void keyboardWillShow(const ns::Notification& notification);
    void keyboardWillHide(const ns::Notification& notification);
    void setTextPointEnd();
    void setSelectRangePoint();
    void previewText();

    // The text view tells.
    void textViewDidBeginEditing(ui::TextView& textView) override;
    bool textViewShouldEndEditing(ui::TextView& textView) override;
    void textViewDidChangeSelection(ui::TextView& textView) override;

    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;

    // Saving (TextEditViewControllerBiz.cpp).
    void save(ui::Control* sender);
    void saveAs(ui::Control* sender);
    void editDone(ui::Control* sender);
    void didTypeinFileName();
    void operation(ui::Control* sender, const QString& text) override;
    void removeOperationView();
    void loadNewFile(const QString& path);

    // The autosave (TextEditViewControllerBiz.cpp).
    void autoSaveTimerStart();
    void autoSaveTimerStop();
    void autoSaveText();
    void autoSaveFinished();
    void autoSaveFailed();
    void showAutoSaveResult(const QString& text);
    void hideAutoSaveResult(ui::View* notice);
    void didEndAutoSaveText();
    // Unsaved changes go into the side file at once, before the editor's screens close:
    // its path, or an empty string when nothing was unsaved or it could not be written.
    QString writeAutosaveNow();

    // The text an earlier editor of the file kept (TextEditViewControllerKeptText.cpp):
    // looked for once the editor first shows, read, then offered back. Until the answer
    // the autosave writes nothing. Taken back, it is an unsaved change one undo away from
    // the file's text; discarded, its side file goes; Not Now (also Escape, and the
    // background) leaves it where it is, and this editor's autosave takes a name of its own.
    void lookForKeptText();
    void offerKeptText(const std::optional<DecodedFile>& kept);
    void answerKeptText(qint64 buttonIndex);
    // The kept side file that was not taken back or discarded and is still there, for
    // the next start to name; else empty.
    QString unansweredKeptSideFile() const;
    bool isKeptTextUnanswered() const;

    // The appearance and the buttons that other screens fill (TextEditViewControllerBiz.cpp).
    void refreshEditTextStatus();
    void done_font_theme_set();
    void showFontPage();
    void exportFile(ui::Control* sender);
    // The export's steps: each starts its write behind the overlay.
    void exportPDF();
    void exportJPG();
    // From the kind's choice until the result is told.
    bool isExporting() const { return exportWork_.isRunning(); }
    void removeLoadingViewAfterExport(const QString& exported);
    void refuseExportImage();
    void encoding(ui::Control* sender);

    // Search and replace, and the statistics (TextEditViewControllerSearch.cpp).
    void showSearchPage();
    void search(ui::Control* sender);
    void searchInTextView(ui::Control* sender);
    void didSearchText(const QString& text) override;
    void searchText(const QString& text) override;
    bool implementsSearchText() const override { return true; }
    void searchNext(const QString& text) override;
    void searchPrevious(const QString& text) override;
    void doReplaceFunction() override;
    void didFinishSearch() override;
    void searchFirst(ui::Control* sender);
    void removeSearchBar();
    void replaceCurrentSelectedResult(const QString& replacement) override;
    void replaceAllSelectedResults(const QString& replacement) override;
    void replaceSelectedResultDidFinish() override;
    ns::Range searchText(const QString& text, const QString& sourceText, qint64 option) const;
    void showAllResult(const QString& text);
    void showFirstItem();
    void showReplaceView();
    void hideReplaceView();
    void hideReplaceView_animationNO();
    void scrollTextView();
    void statistics(ui::Control* sender);
    void showStatisticsResults();
    void hideShowSubView() override;

    // The font panel's choices, applied at once (TextEditViewControllerBiz.cpp).
    void didSelect(QObject* sender, quint64 component) override;
    // Brings the rosette back, when there is one.
    void didSelect() override;
    void didSelectFontName(const QString& name) override;
    void didSelectFontSize(const QString& size) override;
    void didSelectFontColor(const QColor& color) override;
    void didSelectTheme(const QString& picture) override;
    void refreshFontSetViewFrame();

    // The rosette menu, which only rebuilds one that is there (TextEditViewControllerBiz.cpp).
    AURosetteView* rosetteView() const { return rosetteView_; }
    TouchableView* touchImageView() const { return touchImageView_; }
    void addAURosetteView();
    void fontAction(ui::TapGestureRecognizer& sender);
    void bgAction(ui::TapGestureRecognizer& sender);
    // The font panel of that FontSetView type.
    void showSetFontView(int type);
    void touchDragBegin() override {}
    void touchDragEnd() override {}
    void touchDragMove() override {}
    void touchDragCancel() override {}
    void touchCenterButton() {}
    void bringRosetteViewToBack() override {}

    // The reload in another encoding (TextEditViewControllerBiz.cpp).
    bool didSelectEncoding(const EncodeObj& encode) override;
    bool didSelectEncodingCancel(const std::optional<EncodeObj>& encode) override;
    void thread_getTextWithEncode(const EncodeObj& encode);
    void mainThread_loadText(const EncodeObj& encode, const std::optional<DecodedFile>& file);

protected:
    void loadView() override;

private:
    // Screen.
    void applyNavigationSpace();
    void layoutEditFrames();
    void layoutBackground();
    void showFullScreenState(ui::Button* button);
    void applyBackgroundPicture();
    ui::View* makeTitleView();
    void fitTitleViewToPane();
    ui::Button* makeTitleButton(const QRectF& frame, const QString& picture, ui::View* titleView);
    void finishToolBarAction(ui::Control* sender);
    void askBeforeLeaving();
    void leave();
    void askModifiedQuestion(qint64 tag, bool offerSave);
    void answerGoingOn(qint64 buttonIndex);
    // The user lets the unsaved changes go: the side file goes, and the editor counts as unchanged.
    void letChangesGo();
    void runWhatWaitedForLeaving();
    // Nobody can answer: the text goes to the side file and the road goes on; the editor
    // stays, saying so, when the write fails.
    void keepBeforeGoingOn(const std::function<void()>& goOn, const std::function<void()>& stay);
    void observeKeyboard(bool observe);
    qint64 interfaceOrientation() const;

    // Snapshots.
    void resetSavePoints();
    void followCaret();
    void growContentHeight();
    void startRestore(const TextEditSavePoint& point, bool undo);
    void didEnd_undo(const TextEditSavePoint& point);
    void didEnd_redo(const TextEditSavePoint& point);
    void restore(const TextEditSavePoint& point);

    // Keys.
    void moveSelectionByCharacter(bool forward);
    void scrollSelectionToVisible();
    void tryTextPointEnd(int attemptsLeft);

    // Saving.
    QString currentText() const;
    // The text and selection the view shows now.
    TextEditSavePoint currentSavePoint() const;
    void writeSucceeded();
    // Why the save did not happen, in the words the result calls for.
    void showSaveFailed(EditorDocument::SaveResult result);
    // The file list given at the hand-over, as it is now; nil when there is none.
    ui::ViewController* currentFileList() const;
    void reloadAndHighlight(const QString& fileName);
    // A null typed text fills the field with the title; a reason replaces the content.
    void showSaveAsDialog(const QString& typed = QString(), const QString& reason = QString());
    void askSaveAsAgain(const QString& typed, ns::TypedName::Refusal refusal);
    void presentOperationDialog();
    void startExport(qint64 buttonTag);
    void runExport(const std::shared_ptr<const EditorExport>& job);
    void answerSaveAs(const QString& typed);
    void answerOverwrite(qint64 buttonIndex);
    void leaveFullScreenForClosing();
    void askForReview();

    // Search.
    void selectMatch(ns::Range match);
    void showNoResultLabel(const QString& text, qreal width);
    void removeNoResultLabel();
    void tellTooManyMatches();
    void tellSearchTooLong();
    void endSearchWithAlert(const char* messageKey);
    void countDidEnd(const TextSearch::Matches& matches);
    void replaceAllDidEnd(const QString& before, const TextSearch::Replaced& replaced, const QString& replacement);
    void hideReplaceView(bool animated);
    void dropSearchViewController();

    // Autosave.
    void observeUnsave();
    void autoSaveReported(bool written);

    // Appearance and reload.
    QRectF fontPanelFrame();
    void takeReloadedText(const DecodedFile& file);
    void showText(const QString& text);

    // The kept text.
    void askAboutKeptText(const QString& sideFile, const QString& keptText);
    void tellKeptTextUnreadable(const QString& sideFile);
    void takeKeptText();
    void endKeptTextOffer(bool keptFileStays);

    EditorDocument document_;
    qint64 operationTypeIndex_ = 0;
    QPointer<ui::Label> selectedTextLabel_;
    QString fontName_;
    QString fontColor_;
    qint64 fontSize_ = 0;
    std::shared_ptr<ns::Timer> autoSaveTimer_;
    bool isFullScreen_ = false;
    bool isNewLoadText_ = false;
    bool autoSaveStart_ = false;
    bool isFullScreen4iPad_ = false;
    bool isSearchText_ = false;
    bool isSearchReplaceText_ = false;
    bool isEnterText_ = false;
    std::atomic<bool> closed_ = false;
    QPointer<ORVAToolBar> orvaToolBar_;
    std::shared_ptr<TextEditorFileList> fileList_;
    QPointer<OrvaTextEditView> editTextView_;
    QPointer<ui::ImageView> editTextBg_;
    QPointer<ui::View> viewTitle_;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Button> fullScreenButton_;
    // The tablet's Done that writes and closes; it steps aside while the font panel's Done shows.
    QPointer<ui::Button> doneButton_;
    QPointF startPoint_;
    QPointF textContentOffset_;

    // One editor's state, cleared when it goes.
    bool undoRedoBusy_ = false;
    QRectF savedEditFrame_;
    bool keyboardShown_ = false;

    bool observingUnsave_ = false;
    enum class KeptText { NotLooked, None, Reading, Asking, LeftAlone };
    KeptText keptTextState_ = KeptText::NotLooked;
    QString keptSideFile_;
    QString keptText_;
    QPointer<QuilmetAlertViews> dialog_;
    BackgroundSearch backgroundSearch_;
    WorkBehindOverlay exportWork_;
    // The roads that wait for the answer to the question showing now.
    QPointer<ui::AlertView> question_;
    QList<std::function<void()>> waitingRoads_;
    QList<std::function<void()>> stayingRoads_;
    // What waits for the editor to be left, in the order it came.
    QList<std::function<void()>> afterLeaving_;

    // The name the file list highlights after an operation, and the existing file a
    // Save As found while its question shows.
    QString highlightName_;
    QString overwriteTarget_;

    // The search and replace bars, and what the counting found first.
    QPointer<SearchViewController> searchViewController_;
    QPointer<ReplaceTextViewController> replaceViewController_;
    bool isSearching_ = false;
    bool bool_needShowFirstItem_ = false;
    ns::Range range_needShowFirstItem_;
    bool handleRemoveSearchBar_ = false;
    QPointer<ShowSubViewController> showStatisticsView_;

    QPointer<TouchableView> touchImageView_;
    QPointer<AURosetteView> rosetteView_;
};
