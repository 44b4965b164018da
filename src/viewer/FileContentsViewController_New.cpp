/*
 * Shows one file: pictures in a slideshow, text in a highlighting text view laid inside a web
 * view, and other kinds in the web view itself. viewWillAppear builds the content once; text
 * starts loading ahead at once, and viewDidAppear's text road takes that result or starts its own
 * load on the textLoad_ worker. When detection fails an encoding picker opens with this viewer as
 * delegate; a chosen encoding is decoded while events are processed, then coloured on the worker
 * and shown. removeLoadingViews lifts the overlays and the tablet's freeze on every end of the
 * road. Load failures offer viewing as text or another app.
 */
#include "viewer/FileContentsViewController_New.h"

#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "app/FileManage.h"
#include "app/FileUtils.h"
#include "app/MainViewBiz.h"
#include "app/ORVABiz.h"
#include "app/StaticObjects.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/TextSizeLimit.h"
#include "kit/ORVALoadingView.h"
#include "library/FilesSortViewController.h"
#include "library/ListViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "viewer/EncodingsViewController.h"
#include "viewer/FileContentsViewBiz.h"
#include "viewer/ORVAImage.h"
#include "viewer/SyntaxColouring.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Held as a QString so switchSortType can remove just this one observation.
const QString sortChangedNotification = QString::fromLatin1(FilesSortViewController::sortChangedNotification);
// The font name in the user's settings that stands for the system font rather than a registered
// family.
const QString systemFontName = QStringLiteral("IOS System");
// The theme picture reaches this many points past each side of the text view, so it is the web
// view's width plus 20.
constexpr qreal themeOverhang = 10;

using ns::localized;

} // namespace

FileContentsViewController_New::FileContentsViewController_New(const DirectoryElementPtr& element, bool,
                                                               QObject* parent)
    : ContentsViewController(parent)
{
    // A null element leaves an empty path and title, and buildContent then takes the web-view
    // road.
    setDirectoryElementFile(element);
    setStringForFileFullPath(element ? element->path : QString());
    setTitle(element ? element->name : QString());
    // A quit does not wait for a text or a photo to finish loading.
    ns::NotificationCenter::defaultCenter().addObserver(static_cast<const QObject*>(this),
                                                        ui::Application::willTerminateNotification, nullptr,
                                                        [this](const ns::Notification&) {
                                                            // Stops both workers and forgets any text loaded
                                                            // ahead; the destructor removes this observer before
                                                            // anything else.
                                                            textLoad_.stop();
                                                            textAhead_ = TextAhead();
                                                            photoLoad_.stop();
                                                        });
}

FileContentsViewController_New::~FileContentsViewController_New()
{
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const QObject*>(this));
    // What covers the screen while the text loads is not the viewer's to leave behind;
    // at a quit the screen goes as a whole.
    if (!ui::Application::shared().isTerminating())
        stopLoadingText();
    dropPendingEditor();
}

FileContentsViewController_New::ContentKind FileContentsViewController_New::contentKindForPath(const QString& path)
{
    // Photo is checked before document, so a name both helpers accept counts as a photo; one
    // neither accepts is a Document.
    if (FileManage::isPhotoFile(path))
        return ContentKind::Photo;
    if (FileManage::isDocumentFile(path))
        return ContentKind::Text;
    return ContentKind::Document;
}

qint32 FileContentsViewController_New::editFileTypeForPath(const QString& path)
{
    // The text after the last dot picks the colouring, e.g. "a.tar.cpp" uses "cpp"; a path without
    // a dot uses the whole path, and an unknown extension gives NoSyntax.
    return SyntaxColouring::typeForExtension(path.split(QLatin1Char('.')).last()).value_or(SyntaxColouring::NoSyntax);
}

FileContentsViewController_New::LoadFailureAnswer
FileContentsViewController_New::loadFailureAnswerFor(bool isNotWebviewFile, bool isWebviewFile, qint64 errorCount)
{
    // Checked in order: once the file is marked as no web type, failures are ignored; a web-only
    // type is only marked; otherwise options are offered, but only while errorCount is zero.
    if (isNotWebviewFile)
        return LoadFailureAnswer::Ignore;
    if (isWebviewFile)
        return LoadFailureAnswer::RememberOnly;
    // errorCount_ is zeroed in each viewWillAppear and grows when opening in another app fails, so
    // after such a failure later load errors stay silent until the viewer appears again.
    if (errorCount != 0)
        return LoadFailureAnswer::Ignore;
    return LoadFailureAnswer::OfferOptions;
}

std::optional<QString> FileContentsViewController_New::plainTextOfFile(const QString& path)
{
    // Reads no more than the text limit; a failed read gives nullopt, and so does text that is
    // neither UTF-8 nor UTF-16.
    const std::optional<QByteArray> read = ns::RegularFile::readAll(path, TextSizeLimit::maximumTextBytes);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = *read;
    // UTF-16 is tried only when UTF-8 fails.
    if (std::optional<QString> text = ns::StringEncoding::decode(bytes, ns::StringEncoding::UTF8))
        return text;
    return ns::StringEncoding::decode(bytes, ns::StringEncoding::UTF16);
}

qint64 FileContentsViewController_New::interfaceOrientation() const
{
    return qint64(ui::DeviceProfile::current().orientation());
}

QRectF FileContentsViewController_New::rectInView(ui::View* view, const QRectF& screenRect)
{
    // Converts only when the view sits in a navigation controller; otherwise the rect is returned
    // unchanged.
    ui::ViewController* controller = view ? view->viewController() : nullptr;
    ui::NavigationController* navigation = controller ? controller->navigationController() : nullptr;
    return navigation ? view->convertRectFromView(screenRect, navigation->view()) : screenRect;
}

// Life cycle ----------------------------------------------------------------------------

void FileContentsViewController_New::viewDidLoad()
{
    ContentsViewController::viewDidLoad();
    configureNavigationBarItems();
    // On a tablet the contents' navigation view takes the frame for the current full-screen state;
    // a phone keeps its own.
    if (!AppDelegateBiz::isRunningOniPhone() && navigationController())
        navigationController()->view()->setFrame(MainViewBiz::newFrameForContentsNavigationControllerView(isFullScreen()));
}

void FileContentsViewController_New::viewWillAppear(bool animated)
{
    ContentsViewController::viewWillAppear(animated);
    // The title becomes the path's last component as displayed, replacing the element's name set
    // in the constructor.
    setTitle(ns::PathString::displayName(ns::PathString::lastPathComponent(stringForFileFullPath())));
    ORVABiz::setTitleForNav(this);
    // Content is built once; later appearances only restyle what exists.
    if (!hasLoadFile_)
        buildContent();
    view()->setBackgroundColor(Qt::black);
    if (fileTextView_)
        fileTextView_->setBackgroundColor(Qt::transparent);
    configureView();
    // Each appearance lets a load failure offer options again.
    errorCount_ = 0;
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setIsHasToolBar4CurrentView(true);
    state->setIsShowingFileContentsOniPhone(true);
    state->setInterfaceOrientation4CurrentView(interfaceOrientation());
}

// A picture opens in the slideshow of its folder; every other kind but text loads its
// file in the web view. Anything else that cannot be read (a link, a FIFO, a file gone
// or closed to us) shows nothing and says so.
void FileContentsViewController_New::buildContent()
{
    const DirectoryElementPtr element = directoryElementFile();
    // Photos are recognised by the element's name here, by the full path in contentKindForPath.
    if (element && FileManage::isPhotoFile(element->name)) {
        buildSlideshow();
        hasLoadFile_ = true;
        return;
    }
    const bool barHidden = navigationController() && navigationController()->isNavigationBarHidden();
    // Every file but a photo gets a web view, text too: the text view and its theme live inside it
    // and follow its frame.
    auto* webView = new ORVAWebView(QUrl::fromLocalFile(stringForFileFullPath()), this, interfaceOrientation());
    webView->configureViewHasStatusBar(true, true, true, barHidden, interfaceOrientation());
    view()->addSubview(webView);
    setOrvaWebView(webView);
    setIsPhoto(false);
    const QString path = stringForFileFullPath();
    // An unreadable file keeps the web view but loads nothing into it.
    if (!fileCanBeRead())
        showFileCannotBeRead();
    else if (contentKindForPath(path) == ContentKind::Text) {
        buildTextView();
        // The text starts loading at once; viewDidAppear's text road takes the result or waits for
        // it.
        loadTextAhead();
    } else {
        webView->loadFile();
    }
    // Layout runs for every kind but the slideshow, which is laid out when its photo arrives.
    configureViewContents();
    hasLoadFile_ = true;
}

bool FileContentsViewController_New::fileCanBeRead() const
{
    QFile file;
    // Readability is tested by opening the file; the QFile closes it on leaving scope.
    return ns::RegularFile::open(file, stringForFileFullPath());
}

void FileContentsViewController_New::showFileCannotBeRead()
{
    // Only the first call alerts; later calls, e.g. after a second failed decode, return at once.
    if (fileUnreadable_)
        return;
    fileUnreadable_ = true;
    // The right button goes, so no edit or option action starts on a file that cannot be read.
    navigationItem()->setRightBarButtonItem(nullptr);
    if (orvaToolBar())
        configureView();
    // The viewer is the alert's delegate: OK on unreadableAlertTag closes the viewer.
    showAlert(QStringLiteral("AlertMessage_FileCannotBeRead"), QString(), unreadableAlertTag, this);
}

// Opened without the folder's list (not from the file list), the picture is a slideshow
// of its own.
void FileContentsViewController_New::buildSlideshow()
{
    // A playing set from the file list is kept; a missing or empty one becomes a set holding only
    // this file, at index 0.
    if (!photosPlaying_ || photosPlaying_->count() == 0) {
        photosPlaying_ = std::make_shared<DMPhotosPlaying>();
        photosPlaying_->setArrayOfPhotos({directoryElementFile()});
    }
    const bool barHidden = navigationController() && navigationController()->isNavigationBarHidden();
    const bool phone = AppDelegateBiz::isRunningOniPhone();
    ORVAScrollView* slideshow =
        ORVAScrollView::initWithPlayingPhotos(photosPlaying_, this, interfaceOrientation(),
                                              ui::Image::named(QStringLiteral("bg_photoDefault")),
                                              phone ? ORVAScrollView::Phone : ORVAScrollView::TabletBesideList);
    // If no scroll view can be made, nothing is shown, yet the content still counts as loaded.
    if (!slideshow)
        return;
    slideshow->configureViewHasStatusBar(true, true, true, barHidden, interfaceOrientation());
    view()->addSubview(slideshow);
    orvaScrollView_ = slideshow;
    setIsPhoto(true);
}

void FileContentsViewController_New::buildTextView()
{
    ORVAWebView* webView = orvaWebView();
    const QRectF frame = webView->frame();
    // x follows the web view's frame but y is 0, since the text view is a subview of the web view.
    auto* textView = new CUITextViewHighlighting(QRectF(frame.x(), 0, frame.width(), frame.height()));
    fileTextView_ = textView;
    isTextFile_ = true;
    // Drawing is off while the syntax type and colour are set, then on only for a file with a
    // known syntax.
    textView->setDraw(false);
    const qint32 type = editFileTypeForPath(stringForFileFullPath());
    if (type != CUITextViewHighlighting::NoSyntax) {
        textView->setEditFileType(type);
        isEditingProgram_ = true;
    }
    textView->setPColor(CommonFunction::useDefaultsTextColorForKey());
    textView->setDraw(isEditingProgram_);
    textView->setNeedsDisplay();
    textView->setDelegate(this);
    // The theme is added before the text view, so it lies beneath the text inside the web view.
    auto* theme = new ui::ImageView(QRectF(-themeOverhang, 0, frame.width() + 2 * themeOverhang, frame.height()));
    theme->setAutoresizingMask(ui::View::AutoresizingNone);
    textThemeView_ = theme;
    webView->addSubview(theme);
    webView->addSubview(textView);
    refreshEditTextStatus();
}

void FileContentsViewController_New::viewDidAppear(bool animated)
{
    ContentsViewController::viewDidAppear(animated);
    // The photo road runs on every appearance, loading the current page's picture again.
    if (orvaScrollView_)
        configureLoadingScrollContents();
    // A picker closed without an encoding leaves the viewer as it is: its dismissal does
    // not start the text road again.
    if (!decoded_.encoding && !pickerClosedWithoutEncoding_)
        showTextInTextView();
    // Cleared each time, so only the appearance right after a Close without encoding is skipped.
    pickerClosedWithoutEncoding_ = false;
    if (AppDelegateBiz::isRunningOniPhone())
        refreshViewsFrameAfterChangeOrientation();
}

void FileContentsViewController_New::viewWillDisappear(bool animated)
{
    ContentsViewController::viewWillDisappear(animated);
    // Leaving stops any text load and lifts its overlay; viewDidAppear starts the road again while
    // no encoding is known.
    stopLoadingText();
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setIsHasToolBar4CurrentView(true);
    state->setIsShowingFileContentsOniPhone(false);
    state->setInterfaceOrientation4CurrentView(interfaceOrientation());
}

void FileContentsViewController_New::switchSortType()
{
    // On a tablet the contents pane closes when the sort order changes; on a phone only the
    // observer goes.
    if (!AppDelegateBiz::isRunningOniPhone())
        FileContentsViewBiz::dismissContentsView();
    // Only the sort-change observation is removed; the quit observer stays until destruction.
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const QObject*>(this), sortChangedNotification);
}

// Layout ---------------------------------------------------------------------------------

void FileContentsViewController_New::configureViewContents()
{
    if (orvaScrollView_)
        layOutSlideshow();
    if (orvaWebView())
        layOutWebView();
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    // With no navigation controller the bar counts as shown.
    const bool barShown = !navigationController() || !navigationController()->isNavigationBarHidden();
    state->setIsHasToolBar4CurrentView(barShown);
    state->setInterfaceOrientation4CurrentView(interfaceOrientation());
    configureView();
    if (orvaToolBar()) {
        orvaToolBar()->setHidden(!barShown);
        layOutActionButtons();
    }
}

void FileContentsViewController_New::hideBarsForFullScreen(bool fullScreen)
{
    // Only a phone hides the status bar; both hide or show the navigation bar, animated.
    if (AppDelegateBiz::isRunningOniPhone())
        ui::Application::shared().setStatusBarHidden(fullScreen, ui::Window::StatusBarAnimation::Slide);
    if (navigationController())
        navigationController()->setNavigationBarHidden(fullScreen, true);
}

void FileContentsViewController_New::layOutWebView()
{
    ORVAWebView* webView = orvaWebView();
    hideBarsForFullScreen(webView->isFullScreen());
    webView->configureViewContents(interfaceOrientation());
    const QRectF frame = webView->frame();
    if (fileTextView_)
        fileTextView_->setFrame(QRectF(frame.x(), 0, frame.width(), frame.height()));
    if (textThemeView_) {
        textThemeView_->setFrame(QRectF(-themeOverhang, 0, frame.width() + 2 * themeOverhang, frame.height()));
        if (fileTextView_)
            fileTextView_->setNeedsDisplay();
    }
    // The View as Text view is found by tag; the comparison skips the web view itself should it
    // carry that tag. It keeps its origin and takes the web view's size.
    if (ui::View* plain = webView->viewWithTag(plainTextViewTag); plain && plain != webView)
        plain->setFrame(QRectF(plain->frame().topLeft(), frame.size()));
}

void FileContentsViewController_New::layOutSlideshow()
{
    hideBarsForFullScreen(orvaScrollView_->isFullScreen());
    orvaScrollView_->configureViewContents(interfaceOrientation());
}

void FileContentsViewController_New::refreshViewsFrameAfterChangeOrientation()
{
    if (orvaScrollView_)
        orvaScrollView_->resetORVAScrollViewPositions(interfaceOrientation());
    StaticObjects::shareCurrentStaticObjects()->setInterfaceOrientation4CurrentView(interfaceOrientation());
    configureViewContents();
    if (textThemeView_ && orvaWebView()) {
        const QRectF frame = orvaWebView()->frame();
        textThemeView_->setFrame(QRectF(-themeOverhang, 0, frame.width() + 2 * themeOverhang, frame.height()));
    }
}

void FileContentsViewController_New::didRotateFromInterfaceOrientation(qint64)
{
    refreshViewsFrameAfterChangeOrientation();
}

// The font and colour of the editor's settings, over the user's background picture.
void FileContentsViewController_New::refreshEditTextStatus()
{
    if (!fileTextView_)
        return;
    const QString fontName = CommonFunction::userEditTextFont();
    const qreal size = qreal(CommonFunction::userEditTextSize());
    // A named font the registry lacks gives nullopt, which setPFont receives as it is.
    fileTextView_->setPFont(fontName == systemFontName ? std::optional<QFont>(ui::FontRegistry::systemFont(size))
                                                       : ui::FontRegistry::fontWithName(fontName, size));
    // Program files keep the colouring's colour; only other text takes the user's colour.
    if (!AppDelegateBiz::isEditingProgram(stringForFileFullPath()))
        fileTextView_->setPColor(CommonFunction::userEditTextColor());
    if (textThemeView_) {
        // The theme takes the text view's frame here, without the overhang layOutWebView gives it,
        // until the next layout.
        textThemeView_->setFrame(fileTextView_->frame());
        textThemeView_->setImage(ui::Image::named(CommonFunction::userEditTextTheme()));
        textThemeView_->setBackgroundColor(Qt::transparent);
    }
    fileTextView_->setBackgroundColor(Qt::transparent);
    view()->setBackgroundColor(Qt::black);
}

// The text road ---------------------------------------------------------------------------

void FileContentsViewController_New::showTextInTextView()
{
    // No text view means no text road; once the too-large alert has shown, this viewer never loads
    // the text again.
    if (!fileTextView_ || toldTooLarge_)
        return;
    // The size check comes before any overlay, so a file too large never covers the screen.
    if (TextSizeLimit::isTooLarge(stringForFileFullPath())) {
        toldTooLarge_ = true;
        showAlert(QString::fromLatin1(TextSizeLimit::tooLargeMessageKey));
        return;
    }
    coverWhileLoading();
    const QPointer<FileContentsViewController_New> self(this);
    // Delayed so the overlay can show first; the guarded pointer drops the call if the viewer went
    // meanwhile.
    ns::Scheduler::performAfterDelay(decodeDelay, [self] {
        if (self)
            self->threadEncodingText();
    });
}

void FileContentsViewController_New::threadEncodingText()
{
    // A load ahead already started is used instead of a second load: roadWaits asks its completion
    // to hand the text over, or the text is taken at once if it already arrived.
    if (textAhead_.started) {
        textAhead_.roadWaits = true;
        if (textAhead_.loaded)
            takeTextAhead();
        return;
    }
    // No load ahead: load now and show the result.
    loadTextInBackground(LoadedText::makerOfFile(stringForFileFullPath()),
                         [this](LoadedText loaded) { showLoadedText(std::move(loaded)); });
}

void FileContentsViewController_New::loadTextAhead()
{
    // The same conditions the text road checks, so nothing is loaded ahead that would never be
    // shown.
    if (!fileTextView_ || TextSizeLimit::isTooLarge(stringForFileFullPath()))
        return;
    textAhead_.started = true;
    // The result is parked until the road asks for it; if the road already asked, it is shown at
    // once.
    loadTextInBackground(LoadedText::makerOfFile(stringForFileFullPath()), [this](LoadedText loaded) {
        textAhead_.loaded = std::move(loaded);
        if (textAhead_.roadWaits)
            takeTextAhead();
    });
}

void FileContentsViewController_New::takeTextAhead()
{
    // Called only when a result is parked; the state is reset before showing so a later road
    // starts clean.
    LoadedText loaded = std::move(*textAhead_.loaded);
    textAhead_ = TextAhead();
    showLoadedText(std::move(loaded));
}

void FileContentsViewController_New::showLoadedText(LoadedText loaded)
{
    // The decoded file and its prepared source are both needed; either missing counts as a failed
    // decode and reopens the picker.
    if (!loaded.file || !loaded.source) {
        textDecodeFailed(true);
        return;
    }
    decoded_ = std::move(*loaded.file);
    loadTextView(std::move(*loaded.source));
}

// The detection, the decode and the colouring run on a worker behind the overlays, so
// that the screen and a quit answer meanwhile. A file that went or changed into
// something unreadable meanwhile is not shown: it takes the unreadable road.
void FileContentsViewController_New::loadTextInBackground(LoadedText::Maker make,
                                                          std::function<void(LoadedText)> loaded)
{
    // The look is taken from the text view before the worker starts; without a text view there is
    // none.
    const LoadedText::Look look = fileTextView_ ? LoadedText::Look(fileTextView_->lookForSource()) : std::nullopt;
    textLoad_.start<LoadedText>(
        [make = std::move(make), look](std::stop_token stop) { return make(look, std::move(stop)); },
        [this, loaded = std::move(loaded)](LoadedText text) {
            // During a quit the result is dropped and nothing is shown.
            if (ui::Application::shared().isTerminating())
                return;
            // A decoded file is checked for readability again on return; if it became unreadable
            // meanwhile the result is emptied, so the caller's failure road reports it.
            if (text.file && !fileCanBeRead())
                text = LoadedText();
            loaded(std::move(text));
        });
}

// A large text takes a while: on a phone "Please wait" covers the viewer but not its
// navigation bar, so that Back leaves at once (and the load goes with the viewer); a
// tablet's main screen is frozen while the text comes.
void FileContentsViewController_New::coverWhileLoading()
{
    const bool phone = AppDelegateBiz::isRunningOniPhone();
    // Only a tablet freezes its main screen.
    if (!phone)
        MainViewBiz::freezedOpeningFile();
    ORVALoadingView::showLoadingView(this, firstTextLoadOverlayTag, localized("Please wait"), QString(), 1);
    // Enabled again after the overlay is shown, so Back works on a phone.
    if (phone && navigationController())
        navigationController()->navigationBar()->setUserInteractionEnabled(true);
}

// A viewer that goes while its text loads drops the text and lifts what covers the
// screen; shown again, it loads the text afresh. A text loaded ahead that the text road
// has not asked for yet has nothing over it.
void FileContentsViewController_New::stopLoadingText()
{
    // E.g. leaving before viewDidAppear, with only the load ahead running, stops that load without
    // lifting anything, while a load the road started or waits on also lifts its overlay.
    const bool covered = (textLoad_.isRunning() && !textAhead_.started) || textAhead_.roadWaits;
    textAhead_ = TextAhead();
    textLoad_.stop();
    if (!covered)
        return;
    dropPendingEditor();
    removeLoadingViews();
}

// A decode that fails for a file with something in it is no empty text: the encoding
// stays unset, the overlays lift and, unless the picker was just closed, it opens again.
void FileContentsViewController_New::textDecodeFailed(bool reopenPicker)
{
    // Reset first so the next viewDidAppear tries the road again.
    decoded_.encoding.reset();
    removeLoadingViews();
    // An unreadable file gets the unreadable alert instead of the picker.
    if (!fileCanBeRead()) {
        showFileCannotBeRead();
        return;
    }
    if (!reopenPicker)
        return;
    // Rows come from the file's own detection; with none, no picker opens and the viewer stays
    // with its overlays lifted.
    const QList<AvilableEncode> rows = PickEncodingOperation::avilableEncodesList(stringForFileFullPath());
    if (!rows.isEmpty())
        showEncodePickViewWithAvilable(rows);
}

// "Please wait" starts to fade as the text goes into the view: a large text shows its
// top once the first piece of it is in, and the rest is written while the fade runs.
void FileContentsViewController_New::loadTextView(const QString& text)
{
    // The overlay is lifted before the text goes in.
    removeLoadingViews();
    if (fileTextView_)
        fileTextView_->setPString_source(text);
}

void FileContentsViewController_New::loadTextView(CUITextViewHighlighting::Source source)
{
    removeLoadingViews();
    if (fileTextView_)
        fileTextView_->setPString_source(std::move(source));
}

void FileContentsViewController_New::removeLoadingViews()
{
    ORVALoadingView::removeLoadingView(this);
    MainViewBiz::unfreezedOpeningFile();
}

void FileContentsViewController_New::mainThreadRemoveLoadingViewLoadText(const QString& text)
{
    loadTextView(text);
}

void FileContentsViewController_New::showEncodePickViewWithAvilable(const QList<AvilableEncode>& rows)
{
    showEncodePickViewWithAvilable(rows, nullptr);
}

void FileContentsViewController_New::showEncodePickViewWithAvilable(const QList<AvilableEncode>& rows,
                                                                    TextEditorHooks* editor)
{
    removeLoadingViews();
    // The picker is recorded in the shared state as the current one before it is shown.
    auto* picker = new EncodingsViewController;
    StaticObjects::shareCurrentStaticObjects()->setStaticEncoding(picker);
    picker->setAvilableEncodes(rows);
    picker->setDelegate(this);
    // With an editor given, answers go to selectEncoding with the pending editor as target, not to
    // this viewer's didSelect methods.
    if (editor)
        picker->setToViewController(pendingEditor_);
    presentModally(picker);
}

void FileContentsViewController_New::presentModally(ui::ViewController* controller)
{
    ui::NavigationController* navigation = AppDelegateBiz::customNavigation(controller);
    navigation->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(navigation);
    presentViewController(navigation, true);
}

// A choice in which the whole file does not decode changes nothing: the picker is told
// and stays open.
bool FileContentsViewController_New::didSelectEncoding(const EncodeObj& encode)
{
    const QPointer<FileContentsViewController_New> self(this);
    // Blocks here, processing events, until the decode ends; the picker waits for this return.
    std::optional<DecodedFile> file = decodeWhileAnswering(encode);
    // If the viewer went or the app is quitting, true lets the picker simply dismiss.
    if (!self || ui::Application::shared().isTerminating())
        return true;
    // A failed decode returns false, so the picker marks the row unusable and stays, unless the
    // file is now too large: then the alert shows and true closes the picker.
    if (!file)
        return toldGrownTooLarge();
    showWithLoadingView(std::move(*file), chosenEncodingOverlayTag);
    return true;
}

// Closing the picker decodes only while no encoding is known. The picker offers its
// usable rows in order until the whole file decodes in one; with none, the file cannot
// be shown as text.
bool FileContentsViewController_New::didSelectEncodingCancel(const std::optional<EncodeObj>& encode)
{
    // Once an encoding is known, Close takes nothing more and just dismisses.
    if (decoded_.encoding)
        return true;
    // nullopt means no usable row was taken: the flag keeps viewDidAppear from starting the road
    // again, and the options alert offers text or another app.
    if (!encode) {
        pickerClosedWithoutEncoding_ = true;
        openFileOption();
        return true;
    }
    const QPointer<FileContentsViewController_New> self(this);
    std::optional<DecodedFile> file = decodeWhileAnswering(*encode);
    if (!self || ui::Application::shared().isTerminating())
        return true;
    if (!file)
        return toldGrownTooLarge();
    showWithLoadingView(std::move(*file), closedPickerOverlayTag);
    return true;
}

void FileContentsViewController_New::showWithLoadingView(DecodedFile file, qint64 overlayTag)
{
    ORVALoadingView::showLoadingView(this, overlayTag, localized("Please wait"), QString(), 2);
    // The decoded file is stored at once, so didEncoding finds it after the delay.
    decoded_ = std::move(file);
    const QPointer<FileContentsViewController_New> self(this);
    ns::Scheduler::performAfterDelay(decodeDelay, [self] {
        if (self)
            self->didEncoding();
    });
}

// The picker waits for its answer, so the decode runs on the worker while the main
// thread answers its events (input excepted: the choice is being answered); a quit
// meanwhile stops it. The viewer may be gone on return.
std::optional<DecodedFile> FileContentsViewController_New::decodeWhileAnswering(const EncodeObj& encode)
{
    const QPointer<FileContentsViewController_New> self(this);
    // Shared because the loop can end while the worker still runs, when the viewer goes; the
    // completion then writes into storage that outlives this call.
    auto decoded = std::make_shared<std::optional<DecodedFile>>();
    textLoad_.start<std::optional<DecodedFile>>(
        [encode, path = stringForFileFullPath()](std::stop_token stop) {
            return PickEncodingOperation::decodeFile(encode, path, stop);
        },
        [decoded](std::optional<DecodedFile> file) { *decoded = std::move(file); });
    // Processes events, skipping user input, until the worker finishes or the viewer is destroyed
    // by an event handled here.
    while (self && self->textLoad_.isRunning())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    // Empty when the decode failed or was stopped, or when the viewer went first.
    return std::move(*decoded);
}

// The picker closes then: no encoding reads the file any more.
bool FileContentsViewController_New::toldGrownTooLarge()
{
    // Not too large: false lets the picker mark the row unusable.
    if (!TextSizeLimit::isTooLarge(stringForFileFullPath()))
        return false;
    toldTooLarge_ = true;
    showAlert(QString::fromLatin1(TextSizeLimit::tooLargeMessageKey));
    return true;
}

// Keeps the text and encoding shown when the file does not decode in the encoding.
void FileContentsViewController_New::codingText(const EncodeObj& encode)
{
    // Decodes on the calling thread, with no overlay and no worker.
    if (std::optional<DecodedFile> file = PickEncodingOperation::decodeFile(encode, stringForFileFullPath()))
        decoded_ = std::move(*file);
}

// The chosen encoding's text is coloured and made ready on the worker, like a detected one.
void FileContentsViewController_New::didEncoding()
{
    const QPointer<FileContentsViewController_New> self(this);
    // A second delay after the one in showWithLoadingView before the colouring starts on the
    // worker.
    ns::Scheduler::performAfterDelay(showDecodedDelay, [self] {
        if (!self)
            return;
        // Works from the stored decode, so detection does not run again; a failure here does not
        // reopen the picker.
        self->loadTextInBackground(LoadedText::makerOfDecoded(self->decoded_), [self](LoadedText loaded) {
            // With no prepared source, the plain decoded text is shown instead.
            if (!loaded.file)
                self->textDecodeFailed(false);
            else if (loaded.source)
                self->loadTextView(std::move(*loaded.source));
            else
                self->loadTextView(loaded.file->text);
        });
    });
}

void FileContentsViewController_New::reloadFile()
{
    // A reload may come before the viewer was ever shown, so the content is built first.
    if (!hasLoadFile_)
        buildContent();
    if (!fileTextView_)
        return;
    // The overlay goes up before the road; threadEncodingText uses a load ahead if one was
    // started.
    ORVALoadingView::showLoadingView(this, reloadOverlayTag, localized("Please wait"), QString(), 1);
    threadEncodingText();
}

// A tablet held upright: a back button, and Close or Edit as pictures.
void FileContentsViewController_New::resetViewPortrait()
{
    isPortraitView_ = true;
    // Back runs the right-item handler with no sender.
    auto* back = new ui::BarButtonItem(localized("  Back"), this, [this](ui::BarButtonItem*) { event_RightItem(nullptr); });
    navigationItem()->setLeftBarButtonItem(back);
    // Edit is offered only for files that support editing; otherwise the same button runs the
    // right-item action with itself as sender.
    const bool editable = !FileManage::isNotSupportEdit(directoryElementFile() ? directoryElementFile()->name : QString());
    auto* button = new ui::Button(QRectF(0, 0, 54, 30));
    button->setImage(ui::Image::named(QStringLiteral("ios7_pad_edit")));
    button->setImage(ui::Image::named(QStringLiteral("ios7_pad_edit_c")), ui::Control::Highlighted);
    button->addTarget(this, [this, editable](ui::Control* sender) {
        if (editable)
            editMode();
        else
            event_RightItem(qobject_cast<ui::Button*>(sender));
    }, ui::Control::TouchUpInside);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(button));
    configureViewContents();
}

// The photo road ----------------------------------------------------------------------------

void FileContentsViewController_New::configureLoadingScrollContents()
{
    // Overlay 2 stays while the photo is decoded; showLoadedPhoto removes it.
    ORVALoadingView::showLoadingView(this, photoLoadOverlayTag, localized("Please wait"), QString(), 2);
    const QPointer<FileContentsViewController_New> self(this);
    ns::Scheduler::performAfterDelay(photoLoadDelay, [self] {
        if (self)
            self->configureLoadingScrollContentsAfterDelay();
    });
}

// The photo is decoded at the size of its page in pixels, on the worker while "Please
// wait" shows: only the current page holds a real picture. What cannot be read (a link,
// a FIFO, a broken file) keeps the placeholder and says so.
void FileContentsViewController_New::configureLoadingScrollContentsAfterDelay()
{
    // The slideshow may have gone during the delay.
    if (!orvaScrollView_)
        return;
    const DirectoryElementPtr photo = orvaScrollView_->currentShowingPhoto();
    if (!photo)
        return;
    // The viewer follows the page shown, so path, title and the list's mark refer to the current
    // photo, not the one first opened.
    setDirectoryElementFile(photo);
    setStringForFileFullPath(photo->path);
    const qreal scale = ui::DeviceProfile::current().scale();
    // The box in pixels is the page's size in points times the screen scale, e.g. 320×480 points
    // at scale 2 gives 640×960.
    const QSize box = (ORVAScrollView::rectForImageView(interfaceOrientation()).size() * scale).toSize();
    photoLoad_.start<ui::Image>(
        [path = photo->path, box](std::stop_token stop) {
            return ORVAImage::refineImageFilePath4ShowImage(path, box, stop);
        },
        [this, photo](ui::Image picture) {
            // During a quit the picture is dropped.
            if (!ui::Application::shared().isTerminating())
                showLoadedPhoto(photo, picture);
        });
}

void FileContentsViewController_New::showLoadedPhoto(const DirectoryElementPtr& photo, const ui::Image& picture)
{
    if (!orvaScrollView_)
        return;
    // A null picture means the file could not be read: the placeholder shows and an alert follows.
    orvaScrollView_->setImageDefault(picture.isNull() ? ui::Image::named(QStringLiteral("bg_photoDefault")) : picture);
    configureViewContents();
    ORVALoadingView::removeLoadingView(this);
    markShownPhotoInList();
    setTitle(photo->name);
    ORVABiz::setTitleForNav(this);
    if (picture.isNull())
        showAlert(QStringLiteral("AlertMessage_Can'tOpenPhoto"));
}

// Opened by a tap the list already marks the photo; moved to another, the list follows.
void FileContentsViewController_New::markShownPhotoInList()
{
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    // The flag serves once: the tap that opened the photo already marked it, so only later page
    // changes move the list's mark.
    if (state->isSelectedFileToOpen()) {
        state->setIsSelectedFileToOpen(false);
        return;
    }
    auto* list = qobject_cast<ListViewController*>(state->staticCurrentListViewController());
    if (!list || !directoryElementFile())
        return;
    // Reloads the list, then marks the cell named by the current photo's last path component.
    list->reloadFolderContents();
    list->changeToCell(ns::PathString::lastPathComponent(stringForFileFullPath()));
}

void FileContentsViewController_New::didLoadingScrollContents()
{
    configureLoadingScrollContents();
}

void FileContentsViewController_New::didTapORVAScrollViewContents()
{
    // Taps only relayout on a phone or in full screen.
    if (AppDelegateBiz::isRunningOniPhone() || isFullScreen())
        configureViewContents();
}

// Taps, load failures, alerts -----------------------------------------------------------------

void FileContentsViewController_New::didTapORVAWebViewContents()
{
    if (AppDelegateBiz::isRunningOniPhone() || isFullScreen())
        configureViewContents();
}

void FileContentsViewController_New::didFailLoadWithError()
{
    const bool webviewFile = FileManage::isWebviewFile(stringForFileFullPath());
    // E.g. a first failure for a type that is not web-only, with errorCount 0, offers options and
    // marks the file, so later failures are ignored.
    switch (loadFailureAnswerFor(isNotWebviewFile_, webviewFile, errorCount_)) {
    case LoadFailureAnswer::Ignore:
        return;
    case LoadFailureAnswer::RememberOnly:
        isNotWebviewFile_ = true;
        return;
    case LoadFailureAnswer::OfferOptions:
        isNotWebviewFile_ = true;
        openFileOption();
        return;
    }
}

// A page the view refuses is no type that only plays in a web view: the user gets the
// text or another app, whatever the file's type.
void FileContentsViewController_New::didRefuseContents()
{
    // Marked first, so later load failures are ignored.
    isNotWebviewFile_ = true;
    openFileOption();
}

void FileContentsViewController_New::openFileOption()
{
    // Buttons in order 0 Cancel, 1 View as Text, 2 Open in, as alertViewClickedButtonAtIndex reads
    // them.
    auto* alert = new ui::AlertView(localized("Info"), localized("AlertOpenFileOption"), this, localized("Cancel"),
                                    {localized("View as Text"), localized("Open in")});
    alert->setTag(openOptionAlertTag);
    alert->show();
}

void FileContentsViewController_New::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    if (alertView.tag() == openOptionAlertTag) {
        // Open in dismisses the alert explicitly before offering the other app; Cancel closes the
        // viewer.
        if (buttonIndex == 2) {
            alertView.dismissWithClickedButtonIndex(2, true);
            openFileWithOtherApp();
        } else if (buttonIndex == 1) {
            openFileWithText();
        } else if (buttonIndex == 0) {
            closeViewer();
        }
    } else if ((alertView.tag() == noOtherAppAlertTag || alertView.tag() == unreadableAlertTag) && buttonIndex == 0) {
        closeViewer();
    }
}

void FileContentsViewController_New::closeViewer()
{
    // A tablet dismisses the contents pane; a phone pops the viewer.
    if (!AppDelegateBiz::isRunningOniPhone())
        FileContentsViewBiz::dismissContentsView();
    else if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void FileContentsViewController_New::showAlert(const QString& messageKey, const QString& titleKey, qint64 tag,
                                               ui::AlertViewDelegate* delegate)
{
    // A null title key gives no title; an empty non-null key is still looked up.
    auto* alert = new ui::AlertView(titleKey.isNull() ? QString() : ORVABiz::localizationStringWithKey(titleKey),
                                    ORVABiz::localizationStringWithKey(messageKey), delegate, localized("OK"));
    alert->setTag(tag);
    alert->show();
}

void FileContentsViewController_New::openFileWithText()
{
    const QString path = stringForFileFullPath();
    // A refusal pops the viewer when it has a navigation controller, then alerts.
    const auto refuse = [this] {
        if (navigationController())
            navigationController()->popViewControllerAnimated(true);
        showAlert(QStringLiteral("AlertOpenFileTextNo"));
    };
    if (FileManage::isNotSupportEdit(path)) {
        refuse();
        return;
    }
    ORVAWebView* webView = orvaWebView();
    const QRectF frame = webView->frame();
    // Read-only, sized to the web view and tagged so layOutWebView resizes it with the web view.
    auto* plain = new ui::TextView(QRectF(frame.x(), 0, frame.width(), frame.height()));
    plain->setTag(plainTextViewTag);
    plain->setEditable(false);
    webView->addSubview(plain);
    textViewForDocumentFiles_ = plain;
    // A file neither UTF-8 nor UTF-16 leaves the empty view in place and refuses.
    if (const std::optional<QString> text = plainTextOfFile(path))
        plain->setText(*text);
    else
        refuse();
}

// The other application gets a copy in the temporary folder, never the library's file.
void FileContentsViewController_New::openFileWithOtherApp()
{
    // A null path means the copy failed; either failure alerts and counts an error, which stops
    // later load failures from offering options.
    const QString copy = temporaryCopy();
    if (!copy.isNull() && presentOpenInMenu(copy))
        return;
    const QString reason = copy.isNull() ? QStringLiteral("AlertMessage_TemporaryCopyFailed")
                                         : QStringLiteral("AlertMessage_NoOtherApp");
    showAlert(reason, QStringLiteral("Info"), noOtherAppAlertTag, this);
    ++errorCount_;
}

QString FileContentsViewController_New::temporaryCopy() const
{
    return FileUtils::copyFileToTmp(stringForFileFullPath());
}

void FileContentsViewController_New::scrollViewDidScroll(ui::TextView& textView)
{
    // Redraws the whole text view on every scroll.
    textView.setNeedsDisplay();
}
