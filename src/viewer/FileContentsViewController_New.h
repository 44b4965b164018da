#pragma once

#include "encoding/AvilableEncode.h"
#include "encoding/DecodedFile.h"
#include "encoding/EncodeObj.h"
#include "kit/ORVAWebViewDelegate.h"
#include "platform/foundation/BackgroundJob.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Control.h"
#include "platform/ui/DocumentInteractionDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MailComposeDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "viewer/CUITextViewHighlighting.h"
#include "viewer/ContentsViewController.h"
#include "viewer/EncodingsViewControllerDelegate.h"
#include "viewer/LoadedText.h"
#include "viewer/ORVAScrollView.h"
#include "viewer/ORVAScrollViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class Button;
class TextView;
} // namespace ui

class TextEditorHooks;

// The viewer of one file of the library. On its first appearance it decides by the
// file's name what it shows: a text or source file as read-only text in its detected
// (or chosen) encoding, coloured by language, over the user's background picture; any
// other file in the document web view, which may offer to show it as plain text or to
// open it in another application when it cannot show it. The tool bar, the navigation
// bar's buttons, full screen and the hand-over to the editor are the second half,
// FileContentsViewController_NewBiz.cpp. Main thread only.
class FileContentsViewController_New : public ContentsViewController,
                                       public ui::AlertViewDelegate,
                                       public ui::MailComposeDelegate,
                                       public EncodingsViewControllerDelegate,
                                       public ui::DocumentInteractionDelegate,
                                       public ORVAWebViewDelegate,
                                       public ORVAScrollViewDelegate,
                                       public ui::TextViewDelegate {
    Q_OBJECT
public:
    enum class ContentKind { Photo, Text, Document };
    enum class ToolBarLayout { Photo, Text, Document };
    enum class LoadFailureAnswer { Ignore, RememberOnly, OfferOptions };

    // Overlays and views found again by tag.
    static constexpr qint64 firstTextLoadOverlayTag = 130402192;
    static constexpr qint64 reloadOverlayTag = 130402191;
    static constexpr qint64 chosenEncodingOverlayTag = 1401072;
    static constexpr qint64 closedPickerOverlayTag = 1401073;
    static constexpr qint64 busyOverlayTag = 1;
    static constexpr qint64 plainTextViewTag = 140110;
    static constexpr qint64 openOptionAlertTag = 121231231;
    static constexpr qint64 unreadableAlertTag = 121231232;
    static constexpr qint64 noOtherAppAlertTag = 1;
    // The tablet's navigation-bar buttons.
    static constexpr qint64 fullButtonTag = 120628160;
    static constexpr qint64 backButtonTag = 120628161;
    static constexpr qint64 closeButtonTag = 120628162;
    static constexpr qint64 operationDialogTag = 3545625;
    // The buttons the screen carries beside its tool bar.
    static constexpr qint64 mailButtonTag = 130402301;
    static constexpr qint64 saveButtonTag = 130402302;

    static constexpr double decodeDelay = 0.1;
    static constexpr double showDecodedDelay = 0.01;
    static constexpr double handOverDelay = 0.01;
    static constexpr double printDelay = 0.1;
    static constexpr double backFromFullScreenDelay = 0.5;
    static constexpr double navigationFrameResetDelay = 0.3;
    static constexpr double photoLoadDelay = 0.2;
    static constexpr qint64 photoLoadOverlayTag = 1;

    // The entry to show; isFromPhoto is not used.
    FileContentsViewController_New(const DirectoryElementPtr& element, bool isFromPhoto, QObject* parent = nullptr);
    ~FileContentsViewController_New() override;

    // What the file's name makes of it.
    static ContentKind contentKindForPath(const QString& path);
    // The colouring of the view by the last "."-part of the path, in exact case.
    static qint32 editFileTypeForPath(const QString& path);
    static ToolBarLayout toolBarLayoutFor(bool isPhoto, bool isTextFile);
    // What a failed load leads to.
    static LoadFailureAnswer loadFailureAnswerFor(bool isNotWebviewFile, bool isWebviewFile, qint64 errorCount);
    // A file as plain text: UTF-8, else UTF-16; nothing when it is neither.
    static std::optional<QString> plainTextOfFile(const QString& path);

    bool isNotWebviewFile() const { return isNotWebviewFile_; }
    qint64 errorCount() const { return errorCount_; }
    bool isFromPhoto() const { return isFromPhoto_; }
    QString cachePathForPhoto() const { return cachePathForPhoto_; }
    bool startLoadingPhotos() const { return startLoadingPhotos_; }
    ui::TextView* textViewForDocumentFiles() const { return textViewForDocumentFiles_; }
    CUITextViewHighlighting* fileTextView() const { return fileTextView_; }
    QString fileText() const { return decoded_.text; }
    ui::ImageView* textThemeView() const { return textThemeView_; }
    bool hasLoadFile() const { return hasLoadFile_; }
    bool isPortraitView() const { return isPortraitView_; }
    std::optional<EncodeObj> encoding() const { return decoded_.encoding; }
    // The shown text with what a save of it needs.
    const DecodedFile& decodedFile() const { return decoded_; }
    bool isEditingProgram() const { return isEditingProgram_; }
    bool isTextFile() const { return isTextFile_; }
    // The slideshow a picture opens in, set by the file list before the viewer shows.
    std::shared_ptr<DMPhotosPlaying> photosPlaying() const { return photosPlaying_; }
    void setPhotosPlaying(const std::shared_ptr<DMPhotosPlaying>& photos) { photosPlaying_ = photos; }
    ORVAScrollView* orvaScrollView() const { return orvaScrollView_; }
    qint64 interfaceOrientation() const;
    // Frames worked out for the screen as the bars lie on it, placed in a view of ours.
    static QRectF rectInView(ui::View* view, const QRectF& screenRect);

    // Life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The sort order changed: a tablet closes the pane; the viewer stops listening.
    void switchSortType();

    // Layout, appearance and the text.
    void configureViewContents() override;
    void refreshEditTextStatus();
    void showEncodePickViewWithAvilable(const QList<AvilableEncode>& rows);
    void showEncodePickViewWithAvilable(const QList<AvilableEncode>& rows, TextEditorHooks* editor);
    void loadTextView(const QString& text);
    // A text made ready on a worker.
    void loadTextView(CUITextViewHighlighting::Source source);
    // A text being read, decoded or made ready to show on the worker.
    bool isLoadingText() const { return textLoad_.isRunning() || textAhead_.started; }
    void showTextInTextView();
    void threadEncodingText();
    void codingText(const EncodeObj& encode);
    void didEncoding();
    void refreshViewsFrameAfterChangeOrientation();
    void didRotateFromInterfaceOrientation(qint64 fromInterfaceOrientation);
    // Built at once, the text detected and decoded in the same step.
    void reloadFile();
    void resetViewPortrait();
    void mainThreadRemoveLoadingViewLoadText(const QString& text);
    void test_settext() {}

    // The web view's load failure.
    void openFileOption();
    // A file that is gone, unreadable or no regular file: said once, and neither Edit
    // nor Open in is offered for it.
    bool fileCanBeRead() const;
    void showFileCannotBeRead();
    void openFileWithText();
    void openFileWithOtherApp();

    // Callbacks.
    void didTapORVAWebViewContents() override;
    bool implementsDidTapORVAWebViewContents() const override { return true; }
    void didFailLoadWithError() override;
    void didRefuseContents() override;
    bool isFullScreen() const override { return ContentsViewController::isFullScreen(); }
    void didTapORVAScrollViewContents() override;
    bool implementsDidTapORVAScrollViewContents() const override { return true; }
    void didLoadingScrollContents() override;
    // The photo road: the slideshow's current photo read at the size it is shown.
    void configureLoadingScrollContents();
    void configureLoadingScrollContentsAfterDelay();
    // The current photo being read and decoded on the worker.
    bool isLoadingPhoto() const { return photoLoad_.isRunning(); }
    void showLoadedPhoto(const DirectoryElementPtr& photo, const ui::Image& picture);
    bool didSelectEncoding(const EncodeObj& encode) override;
    bool didSelectEncodingCancel(const std::optional<EncodeObj>& encode) override;
    bool selectEncoding(const std::optional<EncodeObj>& encode, QObject* viewController) override;
    void scrollViewDidScroll(ui::TextView& textView) override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex) override;

    // The second half: navigation bar, full screen, tool bar and actions, hand-over.
    void configureNavigationBarItems();
    void configureView();
    void addToolBar();
    void touchBtnOpenIn(ui::Control* sender);
    void touchBtShare(ui::Control* sender);
    void touchBtnPrint(ui::Control* sender);
    void printFile();
    void touchBtnEnCoding(ui::Control* sender);
    void touchBtnPre(ui::Control* sender);
    void touchBtnNext(ui::Control* sender);
    void touchBtnSave(ui::Control* sender);
    void touchBtnEmail(ui::Control* sender);
    void editMode();
    void event_LeftItem(ui::Button* button);
    void event_RightItem(ui::Button* button);
    void didFinishToShowFullScreen(ui::Button* button);
    void resetNavigationControllerFrame();
    void openInFile();
    void loadTextWithLoadingView(TextEditorHooks* editor);
    void showTextEditViewAndRemoveLoadingView(TextEditorHooks* editor, const QPointF& startPoint, bool isNewLoadText);
    void savedPhotoImage(int errorCode);
    void mailComposeControllerDidFinish(ui::MailComposer& composer, ui::MailComposer::Result result,
                                        const QString& error) override;
    void documentInteractionWillBeginSendingToApplication(ui::DocumentInteraction& interaction,
                                                          const QString& application) override;
    void documentInteractionDidEndSendingToApplication(ui::DocumentInteraction& interaction,
                                                       const QString& application) override;
    // The editor's operation dialog: it leaves the screen.
    void operation(qint64 buttonTag, const QString& text);

    // The tool bar's items by title key, and the action buttons beside it, for the layouts.
    struct ToolBarEntry {
        const char* title;
        const char* icon;
        const char* selectedIcon;
        void (FileContentsViewController_New::*action)(ui::Control*);
    };
    static QList<ToolBarEntry> toolBarItemsFor(ToolBarLayout layout);

private:
    void buildContent();
    void buildTextView();
    void buildSlideshow();
    void layOutSlideshow();
    void markShownPhotoInList();
    void layOutWebView();
    void hideBarsForFullScreen(bool fullScreen);
    void layOutActionButtons();
    void showWithLoadingView(DecodedFile file, qint64 overlayTag);
    void textDecodeFailed(bool reopenPicker);
    void loadTextInBackground(LoadedText::Maker make, std::function<void(LoadedText)> loaded);
    void loadTextAhead();
    void takeTextAhead();
    void showLoadedText(LoadedText loaded);
    void stopLoadingText();
    void coverWhileLoading();
    std::optional<DecodedFile> decodeWhileAnswering(const EncodeObj& encode);
    // Whether the file has grown past the text size limit since it was opened; the user is told.
    bool toldGrownTooLarge();
    void removeLoadingViews();
    void editorTextNotLoaded();
    void closeViewer();
    void showAlert(const QString& messageKey, const QString& titleKey = QString(), qint64 tag = 0,
                   ui::AlertViewDelegate* delegate = nullptr);
    void presentModally(ui::ViewController* controller);
    QString temporaryCopy() const;
    bool presentOpenInMenu(const QString& copy);
    ui::Button* makeBarButton(const QRectF& frame, qint64 tag, const QString& titleKey);
    ui::Button* makeActionButton(qint64 tag, const char* icon, void (FileContentsViewController_New::*action)(ui::Control*));
    void releasedItem(ui::Control* sender);
    void dropPendingEditor();

    bool isNotWebviewFile_ = false;
    qint64 errorCount_ = 0;
    bool isFromPhoto_ = false;
    QString cachePathForPhoto_;
    bool startLoadingPhotos_ = false;
    QPointer<ui::TextView> textViewForDocumentFiles_;
    QPointer<CUITextViewHighlighting> fileTextView_;
    QPointer<ui::ImageView> textThemeView_;
    bool hasLoadFile_ = false;
    bool isPortraitView_ = false;
    DecodedFile decoded_;
    bool isEditingProgram_ = false;
    bool isTextFile_ = false;
    bool pickerClosedWithoutEncoding_ = false;
    // The file is too large to decode and the user has been told once.
    bool toldTooLarge_ = false;
    bool fileUnreadable_ = false;
    // The editor made by Edit until it is pushed: it belongs to the viewer until then,
    // and its hooks live as long as its controller.
    QPointer<ui::ViewController> pendingEditor_;
    TextEditorHooks* pendingHooks_ = nullptr;
    QPointer<ui::Button> fullButton_;
    std::shared_ptr<DMPhotosPlaying> photosPlaying_;
    QPointer<ORVAScrollView> orvaScrollView_;
    // Dropped with the viewer, which stops them and drops their results.
    ns::BackgroundJob textLoad_;
    // The text loaded as the viewer first appears, so that the file is read and decoded
    // while the screen slides and fades its way in; the text road shows it once "Please
    // wait" is up.
    struct TextAhead {
        bool started = false;    // until the text road takes it, or it is dropped
        bool roadWaits = false;  // the text road asked for it before it was made
        std::optional<LoadedText> loaded;
    };
    TextAhead textAhead_;
    // The picture's save to the Pictures folder: a large file is read and written on a worker.
    ns::BackgroundJob pictureSave_;
    ns::BackgroundJob photoLoad_;
};
