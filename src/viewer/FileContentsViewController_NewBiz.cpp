// The viewer's second half: the navigation bar's buttons, the tablet's full screen,
// the tool bar and its actions, and the hand-over of the text to the editor.
#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/DeviceResolutions.h"
#include "app/FileManage.h"
#include "app/FileUtils.h"
#include "app/MainViewBiz.h"
#include "app/ORVABiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "encoding/PickEncodingOperation.h"
#include "encoding/TextSizeLimit.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAOpenIn.h"
#include "kit/ORVASharing.h"
#include "kit/ORVAToolBarItem.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UniformType.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/PrintController.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/ViewPrintFormatter.h"
#include "platform/ui/Window.h"
#include "viewer/ContentsViewController.h"
#include "viewer/CurrentFileList.h"
#include "viewer/EncodingsViewController.h"
#include "viewer/FileContentsViewBiz.h"
#include "viewer/FileContentsViewController_New.h"
#include "viewer/ORVAImage.h"
#include "viewer/TextEditorHooks.h"

using Geometry = ui::ScreenGeometry;

namespace {

// Point size for the Full and Close titles on the tablet's bar; they use Helvetica, or the system
// font at the same size when that font is not found.
constexpr qreal barButtonFontSize = 14;
// Caps on the formatter's content width and height when a text or web view is printed; a picture
// prints with no such cap.
constexpr qreal printMaximumWidth = 1024;
constexpr qreal printMaximumHeight = 768;
// Side of the round mail and photo-album buttons; makeActionButton uses half of it as the corner
// radius, so they draw as circles.
constexpr qreal actionButtonSize = 36;
// Gap kept between those buttons, from the tool bar's right edge and above its top edge.
constexpr qreal actionButtonMargin = 8;

using ns::localized;

// Every icon in the bars and buttons is loaded here by its ASCII name.
ui::Image image(const char* name)
{
    return ui::Image::named(QString::fromLatin1(name));
}

} // namespace

// Navigation bar --------------------------------------------------------------------------

ui::Button* FileContentsViewController_New::makeBarButton(const QRectF& frame, qint64 tag, const QString& titleKey)
{
    auto* button = new ui::Button(frame);
    button->setTag(tag);
    button->setTitle(ORVABiz::localizationStringWithKey(titleKey));
    // fontWithName yields an optional; when it holds nothing the system font of the same size is
    // used.
    button->titleLabel()->setFont(ui::FontRegistry::fontWithName(QStringLiteral("Helvetica"), barButtonFontSize)
                                      .value_or(ui::FontRegistry::systemFont(barButtonFontSize)));
    return button;
}

void FileContentsViewController_New::configureNavigationBarItems()
{
    // Edit is offered only when FileManage allows editing for the element's name and the file can
    // be read; with no element an empty name is checked.
    const bool editable = !FileManage::isNotSupportEdit(directoryElementFile() ? directoryElementFile()->name : QString())
                       && fileCanBeRead();
    ui::NavigationBar* bar = navigationController() ? navigationController()->navigationBar() : nullptr;
    // The phone gets a blank back title, its own bar image and an image Edit button, and returns
    // before any tablet Full or Close button is made.
    if (AppDelegateBiz::isRunningOniPhone()) {
        // An empty title, so the back button of the screen pushed over this one shows no text.
        navigationItem()->setBackBarButtonItem(new ui::BarButtonItem(QString(QLatin1String("")), nullptr, {}));
        if (bar)
            bar->setBackgroundImage(image("ios7_nav_tab"));
        if (editable) {
            auto* edit = new ui::Button(QRectF(0, 0, 54, 30));
            edit->setImage(image("ios7_Edit"));
            edit->setImage(image("ios7_Edit_c"), ui::Control::Highlighted);
            edit->addTarget(this, [this](ui::Control*) { editMode(); }, ui::Control::TouchUpInside);
            navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(edit));
        }
        return;
    }
    if (bar)
        bar->setBackgroundImage(image("ios7_pad_nav"));
    // The tag set here is what event_LeftItem reads to choose a direction;
    // didFinishToShowFullScreen swaps it between fullButtonTag and backButtonTag after each
    // change.
    ui::Button* full = makeBarButton(QRectF(0, 0, 50, 30), fullButtonTag, QStringLiteral("Full"));
    full->addTarget(this, [this](ui::Control* sender) { event_LeftItem(qobject_cast<ui::Button*>(sender)); },
                    ui::Control::TouchUpInside);
    fullButton_ = full;
    ui::Button* close = makeBarButton(QRectF(0, 8, 50, 30), closeButtonTag, QStringLiteral("Close"));
    close->addTarget(this, [this](ui::Control* sender) { event_RightItem(qobject_cast<ui::Button*>(sender)); },
                     ui::Control::TouchUpInside);
    // Full and Close both sit on the left, Full first; the right side is left for Edit.
    navigationItem()->setLeftBarButtonItems({new ui::BarButtonItem(full), new ui::BarButtonItem(close)});
    if (!editable)
        return;
    // The tablet's Edit is a text item in Done style with a white tint, where the phone's is an
    // image button; both run editMode.
    auto* editItem = new ui::BarButtonItem(localized("Edit"), this, [this](ui::BarButtonItem*) { editMode(); });
    editItem->setStyle(ui::BarButtonItem::Style::Done);
    editItem->setTintColor(Qt::white);
    navigationItem()->setRightBarButtonItem(editItem);
}

// Full screen (tablet) --------------------------------------------------------------------------

void FileContentsViewController_New::event_LeftItem(ui::Button* button)
{
    // A sender that is not a button arrives as null from the lambda's cast and is ignored.
    if (!button)
        return;
    // Going full: the contents view expands, the flag and the web view are told, and the layout
    // changes at once.
    if (button->tag() == fullButtonTag) {
        FileContentsViewBiz::showContentsViewToFullScreen();
        setIsFullScreen(true);
        if (orvaWebView())
            orvaWebView()->setIsFullScreenForiPad(true);
        didFinishToShowFullScreen(button);
    } else if (button->tag() == backButtonTag) {
        FileContentsViewBiz::showContentsViewToBack();
        setIsFullScreen(false);
        if (orvaWebView())
            orvaWebView()->setIsFullScreenForiPad(false);
        const QPointer<FileContentsViewController_New> self(this);
        const QPointer<ui::Button> pressed(button);
        ns::Scheduler::performAfterDelay(backFromFullScreenDelay, [self, pressed] {
            if (self && pressed)
                self->didFinishToShowFullScreen(pressed);
        });
    }
    // Runs after either branch, and also for a tag that is neither.
    refreshEditTextStatus();
}

void FileContentsViewController_New::didFinishToShowFullScreen(ui::Button* button)
{
    // The frame is reset now and once more after navigationFrameResetDelay, at the end.
    resetNavigationControllerFrame();
    const QRectF screen = ui::DeviceProfile::current().bounds();
    // The tag is read before it is swapped. A button tagged fullButtonTag gives true and becomes
    // Back; pressed again, it reaches here tagged backButtonTag, gives false and becomes Full.
    const bool toFullScreen = button->tag() == fullButtonTag;
    button->setTag(toFullScreen ? backButtonTag : fullButtonTag);
    button->setTitle(localized(toFullScreen ? "Back" : "Full"));
    if (ORVAWebView* webView = orvaWebView()) {
        // Full screen takes the whole width; otherwise the list's column is left free. On a
        // 1024-wide screen with a 320 column the web view gets 704, starting 20 down.
        const qreal width = toFullScreen ? screen.width() : screen.width() - Geometry::tabletColumnsWidth;
        webView->setFrame(webView->rectInSuperview(QRectF(0, 20, width, screen.height())));
    }
    // The scroll view changes type and repositions for the current orientation.
    if (orvaScrollView_) {
        orvaScrollView_->setOrvaScrollViewType(toFullScreen ? ORVAScrollView::TabletFullScreen
                                                            : ORVAScrollView::TabletBesideList);
        orvaScrollView_->resetORVAScrollViewPositions(interfaceOrientation());
    }
    // configureView rebuilds the tool bar, which reads isFullScreen(), so it must come after the
    // flag was set.
    configureViewContents();
    configureView();
    const QPointer<FileContentsViewController_New> self(this);
    ns::Scheduler::performAfterDelay(navigationFrameResetDelay, [self] {
        if (self)
            self->resetNavigationControllerFrame();
    });
}

// The frame comes from MainViewBiz for the current full-screen flag; nothing happens without a
// navigation controller.
void FileContentsViewController_New::resetNavigationControllerFrame()
{
    if (navigationController())
        navigationController()->view()->setFrame(MainViewBiz::newFrameForContentsNavigationControllerView(isFullScreen()));
}

void FileContentsViewController_New::event_RightItem(ui::Button*)
{
    // The review alert is asked for on every Close; only off the phone is the contents view
    // dismissed as well.
    AppHooks::review().showReviewAlert();
    if (!AppDelegateBiz::isRunningOniPhone())
        FileContentsViewBiz::dismissContentsView();
}

// Tool bar ----------------------------------------------------------------------------------

FileContentsViewController_New::ToolBarLayout FileContentsViewController_New::toolBarLayoutFor(bool isPhoto,
                                                                                               bool isTextFile)
{
    // A photo gets the Photo layout even when it is also flagged as text.
    if (isPhoto)
        return ToolBarLayout::Photo;
    return isTextFile ? ToolBarLayout::Text : ToolBarLayout::Document;
}

// Each entry holds a title key, a normal and a selected icon name and the member to call; the
// list's order is the left-to-right order on the bar.
QList<FileContentsViewController_New::ToolBarEntry>
FileContentsViewController_New::toolBarItemsFor(ToolBarLayout layout)
{
    const ToolBarEntry openIn{"Open in", "ios7_mu_open_in", "ios7_mu_open_in_c",
                              &FileContentsViewController_New::touchBtnOpenIn};
    const ToolBarEntry share{"Share", "ios7_mu_share", "ios7_mu_share_c",
                             &FileContentsViewController_New::touchBtShare};
    const ToolBarEntry print{"Print", "ios7_mu_print", "ios7_mu_print_c",
                             &FileContentsViewController_New::touchBtnPrint};
    switch (layout) {
    case ToolBarLayout::Photo:
        // Photo: open-in, previous, next and share, with no print; its open-in entry carries its
        // own title key but the same action.
        return {{"Open In", "ios7_mu_open_in", "ios7_mu_open_in_c", &FileContentsViewController_New::touchBtnOpenIn},
                {"previous", "ios7_mu_previous", "ios7_mu_previous_c", &FileContentsViewController_New::touchBtnPre},
                {"Next", "ios7_mu_next", "ios7_mu_next_c", &FileContentsViewController_New::touchBtnNext},
                share};
    // Text adds Encodings after open-in; the Document layout below has open-in, share and print
    // only.
    case ToolBarLayout::Text:
        return {openIn,
                {"Encodings", "ios7_mu_encodings", "ios7_mu_encodings_c",
                 &FileContentsViewController_New::touchBtnEnCoding},
                share,
                print};
    case ToolBarLayout::Document:
        break;
    }
    return {openIn, share, print};
}

void FileContentsViewController_New::configureView()
{
    // Each call throws the tool bar away and builds a new one for the current full-screen flag and
    // orientation.
    addToolBar();
}

// The kind is taken again from the name of the element shown.
void FileContentsViewController_New::addToolBar()
{
    // The old bar leaves the view at once and is freed later, so its items never stack under the
    // new one.
    if (ORVAToolBar* old = orvaToolBar()) {
        old->removeFromSuperview();
        old->deleteLater();
    }
    // The frame comes from FileContentsViewBiz and is turned into the root view's coordinates.
    const QRectF frame = rectInView(view(), FileContentsViewBiz::newFrameForContentsToolBar(isFullScreen(), interfaceOrientation()));
    auto* toolBar = new ORVAToolBar(frame);
    // The kind comes from the element's name; with no element the file counts as no photo.
    const bool photo = directoryElementFile() && FileManage::isPhotoFile(directoryElementFile()->name);
    QList<ToolBarEntry> items = toolBarItemsFor(toolBarLayoutFor(photo, isTextFile_));
    // For an unreadable file open-in goes; matching on the action catches both open-in entries
    // despite their different title keys.
    if (fileUnreadable_)
        items.removeIf([](const ToolBarEntry& entry) { return entry.action == &FileContentsViewController_New::touchBtnOpenIn; });
    // Items share the width equally: a 768-wide bar with the Text layout's four gets 192 each, or
    // 256 each when open-in is removed. No layout leaves the list empty, as each keeps share.
    const qreal itemWidth = frame.width() / qreal(items.size());
    for (qsizetype index = 0; index < items.size(); ++index) {
        const ToolBarEntry& entry = items.at(index);
        const auto action = entry.action;
        auto* item = new ORVAToolBarItem(QRectF(qreal(index) * itemWidth, 0, itemWidth, frame.height()),
                                         localized(entry.title),
                                         [this, action](ui::Control* sender) { (this->*action)(sender); }, this);
        item->setImageItemIcon(image(entry.icon));
        item->setImageItemIcon_Select(image(entry.selectedIcon));
        toolBar->addSubview(item);
    }
    view()->addSubview(toolBar);
    // The bar is stored before layOutActionButtons, which reads orvaToolBar()'s frame.
    setOrvaToolBar(toolBar);
    layOutActionButtons();
}

// Mail, and for a picture the photo album, sit at the right above the tool bar.
void FileContentsViewController_New::layOutActionButtons()
{
    ui::View* root = view();
    // Buttons already in the view are found by tag and reused, so repeated rebuilds of the tool
    // bar never add copies.
    ui::Button* mail = qobject_cast<ui::Button*>(root->viewWithTag(mailButtonTag));
    if (!mail)
        mail = makeActionButton(mailButtonTag, "ios7_mu_mail", &FileContentsViewController_New::touchBtnEmail);
    ui::Button* save = qobject_cast<ui::Button*>(root->viewWithTag(saveButtonTag));
    // The photo-album button is made only for a photo, judged here by the full path.
    if (!save && FileManage::isPhotoFile(stringForFileFullPath()))
        save = makeActionButton(saveButtonTag, "ios7_mu_photo_album", &FileContentsViewController_New::touchBtnSave);
    const QRectF bar = orvaToolBar()->frame();
    // Buttons go right to left, mail first. With the bar's right at 768, mail spans 724 to 760 and
    // save 680 to 716, both with their tops 44 above the bar's top.
    qreal right = bar.right() - actionButtonMargin;
    for (ui::Button* button : {mail, save}) {
        if (!button)
            continue;
        button->setFrame(QRectF(right - actionButtonSize, bar.top() - actionButtonMargin - actionButtonSize,
                                actionButtonSize, actionButtonSize));
        // They hide and show with the tool bar.
        button->setHidden(orvaToolBar()->isHidden());
        // Raised so the tool bar and the content never cover them.
        root->bringSubviewToFront(button);
        right -= actionButtonSize + actionButtonMargin;
    }
}

ui::Button*
FileContentsViewController_New::makeActionButton(qint64 tag, const char* icon,
                                                 void (FileContentsViewController_New::*action)(ui::Control*))
{
    // Added to the root view at the origin; layOutActionButtons sets the real frame.
    auto* button = new ui::Button(QRectF(0, 0, actionButtonSize, actionButtonSize));
    button->setTag(tag);
    button->setImage(image(icon));
    // Black at an alpha of 140 out of 255 behind the icon.
    button->setBackgroundColor(QColor(0, 0, 0, 140));
    button->setCornerRadius(actionButtonSize / 2);
    button->addTarget(this, [this, action](ui::Control* sender) { (this->*action)(sender); }, ui::Control::TouchUpInside);
    view()->addSubview(button);
    return button;
}

// A tool-bar item's icon flips back once its action has run.
void FileContentsViewController_New::releasedItem(ui::Control* sender)
{
    // Only a control whose superview is a tool-bar item is flipped back; mail and save never call
    // this.
    if (auto* item = sender ? qobject_cast<ORVAToolBarItem*>(sender->superview()) : nullptr)
        item->event_didTouchUpSide(sender);
}

// Actions ------------------------------------------------------------------------------------

void FileContentsViewController_New::touchBtnOpenIn(ui::Control* sender)
{
    releasedItem(sender);
    openInFile();
}

void FileContentsViewController_New::openInFile()
{
    // A null copy means the temporary copy failed; a copy that no app takes gives an info alert,
    // and presentOpenInMenu has already removed it.
    const QString copy = temporaryCopy();
    if (copy.isNull())
        showAlert(QStringLiteral("AlertMessage_TemporaryCopyFailed"));
    else if (!presentOpenInMenu(copy))
        showAlert(QStringLiteral("AlertMessage_NoOtherApp"), QStringLiteral("Info"));
}

// A new open-in per file, from the tool bar, on a copy of the file. When nothing opens
// the file the copy goes again at once.
bool FileContentsViewController_New::presentOpenInMenu(const QString& copy)
{
    // The new open-in is built before the previous one is freed, then stored in its place.
    auto* openIn = new ORVAOpenIn(this);
    delete orvaOpenIn();
    setOrvaOpenIn(openIn);
    openIn->SetmyParentViewController(this, this);
    // The menu is anchored at the tool bar's frame, or at an empty rect when there is no bar.
    openIn->setViewRect(orvaToolBar() ? orvaToolBar()->frame() : QRectF());
    const bool shown = openIn->SelectAppToOpenFile(ns::PathString::fileURL(copy));
    // Its document interaction controller is stored in StaticObjects whether or not the menu was
    // shown.
    StaticObjects::shareCurrentStaticObjects()->setStaticOpenin(openIn->pDocInteractCtrl());
    // With nothing shown the copy is removed at once.
    if (!shown)
        FileUtils::removeTmpCopy(copy, stringForFileFullPath());
    return shown;
}

void FileContentsViewController_New::documentInteractionWillBeginSendingToApplication(ui::DocumentInteraction&,
                                                                                      const QString&)
{
    // A busy overlay covers the key window's root controller while another app takes the file; the
    // matching end call below removes it.
    ui::Window* window = ui::Window::keyWindow();
    if (ui::ViewController* root = window ? window->rootViewController() : nullptr)
        ORVALoadingView::showLoadingView(root, busyOverlayTag, localized("Please wait"), QString(), 1);
}

void FileContentsViewController_New::documentInteractionDidEndSendingToApplication(ui::DocumentInteraction&,
                                                                                   const QString&)
{
    ui::Window* window = ui::Window::keyWindow();
    if (ui::ViewController* root = window ? window->rootViewController() : nullptr)
        ORVALoadingView::removeLoadingView(root);
}

// The share sheet on a temporary copy: from the viewer on a phone, its tool bar on a tablet.
void FileContentsViewController_New::touchBtShare(ui::Control* sender)
{
    releasedItem(sender);
    const QString copy = temporaryCopy();
    // No sheet is shown without a copy to share.
    if (copy.isNull()) {
        showAlert(QStringLiteral("AlertMessage_TemporaryCopyFailed"));
        return;
    }
    // On a tablet the popover points at the bar's Share item.
    ui::View* item = sender ? qobject_cast<ORVAToolBarItem*>(sender->superview()) : nullptr;
    ui::View* anchor = item ? item : orvaToolBar();
    // On the phone the sheet is presented from this controller; on a tablet from the Share item,
    // or the whole bar when the sender sits in no item.
    ORVASharing::setTarget(DeviceResolutions::isRunningOniPhone() ? static_cast<QObject*>(this) : anchor);
    ORVASharing::shareMessage(localized("Share by Quilmet"), {}, {ns::PathString::fileURL(copy)});
    // The sheet and its popover are stored in StaticObjects.
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setStaticSharing(ORVASharing::currentSheet());
    state->setStaticPopover(ORVASharing::currentPopover());
}

void FileContentsViewController_New::touchBtnPrint(ui::Control* sender)
{
    releasedItem(sender);
    // The overlay goes up first and printing waits printDelay; the QPointer drops the call if the
    // controller is gone by then.
    ORVALoadingView::showLoadingView(this, busyOverlayTag, localized("Please wait"), QString(), 1);
    const QPointer<FileContentsViewController_New> self(this);
    ns::Scheduler::performAfterDelay(printDelay, [self] {
        if (self)
            self->printFile();
    });
}

// A picture prints itself; text and documents print what their view lays out.
void FileContentsViewController_New::printFile()
{
    ui::PrintController* printer = ui::PrintController::sharedPrintController();
    StaticObjects::shareCurrentStaticObjects()->setStaticPrint(printer);
    const QString path = stringForFileFullPath();
    printer->setJobName(ns::PathString::lastPathComponent(path));
    // The shared controller is cleared of item and formatter each time, so nothing from an earlier
    // job is printed.
    printer->setPrintingItem(ui::Image());
    printer->setPrintFormatter(nullptr);
    if (FileManage::isPhotoFile(path)) {
        printer->setPrintingItem(ui::Image::fromFile(path));
    } else {
        // A text view is preferred; the web view is used only when there is none.
        ui::ViewPrintFormatter* formatter = fileTextView_ ? fileTextView_->viewPrintFormatter()
                                            : orvaWebView()  ? orvaWebView()->viewPrintFormatter()
                                                             : nullptr;
        if (formatter) {
            formatter->setStartPage(0);
            formatter->setMaximumContentWidth(printMaximumWidth);
            formatter->setMaximumContentHeight(printMaximumHeight);
        }
        printer->setPrintFormatter(formatter);
    }
    // Checked in order: printing is available, there is a picture or a formatter, then the phone
    // presents full screen and a tablet from the tool bar's rect.
    if (!ui::PrintController::isPrintingAvailable()) {
        showAlert(QStringLiteral("AlertMessage_AirPrintError"));
    } else if (printer->printingItem().isNull() && !printer->printFormatter()) {
        showAlert(QStringLiteral("AlertMessage_Can'tPrint"));
    } else if (AppDelegateBiz::isRunningOniPhone()) {
        printer->presentAnimated(true);
    } else {
        printer->presentFromRect(orvaToolBar() ? orvaToolBar()->frame() : QRectF(), view(), true);
    }
    // The overlay from touchBtnPrint comes down in every branch.
    ORVALoadingView::removeLoadingView(this);
}

void FileContentsViewController_New::touchBtnEnCoding(ui::Control* sender)
{
    releasedItem(sender);
    // The picker is stored in StaticObjects and lists the encodings found for this file; its
    // answers come to this controller as its delegate.
    auto* picker = new EncodingsViewController;
    StaticObjects::shareCurrentStaticObjects()->setStaticEncoding(picker);
    picker->setAvilableEncodes(PickEncodingOperation::avilableEncodesList(stringForFileFullPath()));
    picker->setDelegate(this);
    presentModally(picker);
}

void FileContentsViewController_New::touchBtnPre(ui::Control* sender)
{
    releasedItem(sender);
    // A missing scroll view, or no earlier photo, shows the FirstPhoto alert.
    if (!orvaScrollView_ || !orvaScrollView_->previous_Photo())
        showAlert(QStringLiteral("FirstPhoto"));
}

void FileContentsViewController_New::touchBtnNext(ui::Control* sender)
{
    releasedItem(sender);
    // A missing scroll view, or no later photo, shows the LastPhoto alert.
    if (!orvaScrollView_ || !orvaScrollView_->next_Photo())
        showAlert(QStringLiteral("LastPhoto"));
}

void FileContentsViewController_New::touchBtnSave(ui::Control*)
{
    ORVALoadingView::showLoadingView(this, busyOverlayTag, localized("Please wait"), QString(), 1);
    const QString path = stringForFileFullPath();
    // The work runs through pictureSave_ and yields an error code, which is handed to
    // savedPhotoImage; a picture needing reduction is saved from its reduced file under the
    // original name.
    pictureSave_.start<int>(
        [path](std::stop_token) {
            if (ORVAImage::assetNeedToReducePath(path))
                return ui::PhotoAlbum::saveImageNow(ORVAImage::reduceImageFilePath(path),
                                                    ns::PathString::lastPathComponent(path));
            return ui::PhotoAlbum::saveFileNow(path);
        },
        [this](int errorCode) { savedPhotoImage(errorCode); });
}

void FileContentsViewController_New::savedPhotoImage(int errorCode)
{
    ORVALoadingView::removeLoadingView(this);
    // Zero is success; the library-unavailable code also turns the view's touches back on; any
    // other code only removes the overlay.
    if (errorCode == 0) {
        showAlert(QStringLiteral("AlertMessage_ImageSavedToPhotoAlbum"));
    } else if (errorCode == ui::PhotoAlbum::libraryDataUnavailableError) {
        view()->setUserInteractionEnabled(true);
        showAlert(QStringLiteral("Strings_LibraryDataUnvaliable"));
    }
}

void FileContentsViewController_New::touchBtnEmail(ui::Control*)
{
    // Mail is checked before the file is read; a file that cannot be read is only logged, with no
    // alert.
    if (!ui::MailComposer::canSendMail()) {
        showAlert(QStringLiteral("AlertMessage_UnConfigureEmailServer"));
        return;
    }
    const QString path = stringForFileFullPath();
    const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path);
    if (!bytes) {
        NSLOG(QStringLiteral("the file to mail cannot be read"));
        return;
    }
    auto* composer = new ui::MailComposer;
    composer->setMailComposeDelegate(this);
    composer->setSubject(localized("Email_SubjectTitle"));
    const QString name = ns::PathString::lastPathComponent(path);
    // The attachment's MIME type comes from the file name.
    composer->addAttachmentData(*bytes, ns::UniformType::preferredMimeTypeForFileName(name), name);
    composer->setMessageBody(localized("Email_Body"), true);
    presentViewController(composer, true);
    // The composer is stored in StaticObjects as the current modal controller.
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(composer);
}

void FileContentsViewController_New::mailComposeControllerDidFinish(ui::MailComposer& composer,
                                                                    ui::MailComposer::Result, const QString&)
{
    // The composer is dismissed whatever the result.
    composer.dismissViewControllerAnimated(true);
}

// Both arguments are ignored: the dialog tagged operationDialogTag is removed.
void FileContentsViewController_New::operation(qint64, const QString&)
{
    ui::View* dialog = nullptr;
    // On the phone the tagged view itself is removed; on a tablet its superview is, from the main
    // screen.
    if (AppDelegateBiz::isRunningOniPhone()) {
        if (navigationController())
            dialog = navigationController()->view()->viewWithTag(operationDialogTag);
    } else if (ui::ViewController* mainScreen = MainViewBiz::shareMainViewController()) {
        ui::View* tagged = mainScreen->view()->viewWithTag(operationDialogTag);
        dialog = tagged ? tagged->superview() : nullptr;
    }
    if (dialog) {
        dialog->removeFromSuperview();
        dialog->deleteLater();
    }
}

// Hand-over to the editor --------------------------------------------------------------------

void FileContentsViewController_New::editMode()
{
    // Nothing but a regular file is ever edited: a link's target is not ours to write.
    // The bar's Edit stays with Back over a text that loads, and waits for it.
    if (!ns::RegularFile::isRegular(stringForFileFullPath()) || isLoadingText())
        return;
    // With no editor to make, nothing happens.
    TextEditorHooks* editor = TextEditorHooks::make();
    if (!editor)
        return;
    // An earlier pending editor is freed first, so only one is pending at a time.
    dropPendingEditor();
    pendingEditor_ = editor->viewController();
    pendingHooks_ = editor;
    ORVALoadingView::showLoadingView(this, busyOverlayTag, localized("Please wait"), QString(), 1);
    const QPointer<FileContentsViewController_New> self(this);
    const QPointer<ui::ViewController> controller(pendingEditor_);
    // The timer loads only if this editor is still the pending one; a later editMode or
    // dropPendingEditor makes a stale timer do nothing.
    ns::Scheduler::performAfterDelay(handOverDelay, [self, controller, editor] {
        if (self && controller && self->pendingEditor_ == controller)
            self->loadTextWithLoadingView(editor);
    });
}

// The editor is given the text as it was decoded, never as the widget reads it back.
void FileContentsViewController_New::loadTextWithLoadingView(TextEditorHooks* editor)
{
    // Text already shown goes over at its scroll offset, not as a new load.
    if (fileTextView_ && !fileTextView_->pString_source().isEmpty()) {
        showTextEditViewAndRemoveLoadingView(editor, fileTextView_->contentOffset(), false);
        return;
    }
    if (TextSizeLimit::isTooLarge(stringForFileFullPath())) {
        // After this alert editorTextNotLoaded also finds the file too large, so no picker
        // follows.
        showAlert(QString::fromLatin1(TextSizeLimit::tooLargeMessageKey));
        editorTextNotLoaded();
        return;
    }
    const QPointer<ui::ViewController> controller(pendingEditor_);
    const auto loaded = [this, controller, editor](LoadedText text) {
        // A result for an editor no longer pending is dropped.
        if (!controller || controller != pendingEditor_)
            return;
        if (!text.file) {
            editorTextNotLoaded();
            return;
        }
        decoded_ = std::move(*text.file);
        // With source text the view is loaded too; otherwise only the overlays are removed. Either
        // way the editor opens at the top as a new load.
        if (text.source)
            loadTextView(std::move(*text.source));
        else
            removeLoadingViews();
        showTextEditViewAndRemoveLoadingView(editor, QPointF(), true);
    };
    loadTextInBackground(LoadedText::makerOfFile(stringForFileFullPath()), loaded);
}

// A file too large to decode, or one that cannot be read, opens neither the editor nor
// the picker; one that does not decode offers the picker for the editor.
void FileContentsViewController_New::editorTextNotLoaded()
{
    // The encoding is cleared so no earlier decoding's encoding carries over.
    decoded_.encoding.reset();
    const QString path = stringForFileFullPath();
    // A file too large gets no rows, so no picker.
    const QList<AvilableEncode> rows =
        TextSizeLimit::isTooLarge(path) ? QList<AvilableEncode>() : PickEncodingOperation::avilableEncodesList(path);
    // No rows or an unreadable file drops the editor; only the unreadable case shows its alert.
    if (rows.isEmpty() || !fileCanBeRead()) {
        dropPendingEditor();
        removeLoadingViews();
        if (!fileCanBeRead())
            showFileCannotBeRead();
        return;
    }
    showEncodePickViewWithAvilable(rows, pendingHooks_);
}

// The Edit road's picker: its row, or on its close its usable rows in turn. An encoding
// in which the whole file does not decode is refused; a close with none opens no editor.
bool FileContentsViewController_New::selectEncoding(const std::optional<EncodeObj>& encode, QObject* viewController)
{
    // An answer from any picker other than the pending editor's is ignored and taken as handled.
    if (!viewController || viewController != pendingEditor_)
        return true;
    if (!encode || !pendingHooks_) {
        dropPendingEditor();
        return true;
    }
    const QPointer<FileContentsViewController_New> self(this);
    // The decode may answer other events while it runs, so afterwards the controller, the app and
    // the pending editor are all checked again.
    std::optional<DecodedFile> file = decodeWhileAnswering(*encode);
    if (!self || ui::Application::shared().isTerminating() || viewController != pendingEditor_)
        return true;
    if (!file) {
        // False refuses the row; a file that has grown too large instead drops the editor and ends
        // the picker.
        if (!toldGrownTooLarge())
            return false;
        dropPendingEditor();
        return true;
    }
    decoded_ = std::move(*file);
    showTextEditViewAndRemoveLoadingView(pendingHooks_, QPointF(), true);
    return true;
}

void FileContentsViewController_New::showTextEditViewAndRemoveLoadingView(TextEditorHooks* editor,
                                                                          const QPointF& startPoint, bool isNewLoadText)
{
    ORVALoadingView::removeLoadingView(this);
    ui::ViewController* controller = editor->viewController();
    const DirectoryElementPtr element = directoryElementFile();
    // The title is the element's name, or this controller's own when there is no element.
    controller->setTitle(element ? element->name : title());
    const QString path = stringForFileFullPath();
    editor->handOver(TextEditorHandOver{path, element, decoded_, editFileTypeForPath(path), startPoint, isNewLoadText,
                                        isFullScreen(), isFullScreen(), std::make_shared<CurrentFileList>()});
    // The pending pointers are cleared before the push, so selectEncoding and the delayed loads
    // ignore anything that comes later.
    pendingEditor_ = nullptr;
    pendingHooks_ = nullptr;
    // Without a navigation controller the editor is freed, not shown.
    if (navigationController())
        navigationController()->pushViewController(controller, false);
    else
        delete controller;
}

void FileContentsViewController_New::dropPendingEditor()
{
    // The controller is deleted through the QPointer's raw pointer; the hooks are only forgotten.
    delete pendingEditor_.data();
    pendingEditor_ = nullptr;
    pendingHooks_ = nullptr;
}
