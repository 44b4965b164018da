// The editor's second half: Save, Save As and write-and-close, the autosave with its
// side file and notice, the answers of the operation dialog, and the appearance.
#include "editor/TextEditViewController.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "app/ContentsViewBiz.h"
#include "app/MainViewBiz.h"
#include "app/StaticObjects.h"
#include "app/TypedPath.h"
#include "app/hooks/AppHooks.h"
#include "editor/AutoSaveView.h"
#include "editor/EditorExport.h"
#include "editor/FontSetView.h"
#include "editor/QuilmetAlertViews.h"
#include "editor/TextExporter.h"
#include "editor/TextViewSavePoint.h"
#include "encoding/PickEncodingOperation.h"
#include "kit/ORVALoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenGeometry.h"
#include "viewer/EncodingsViewController.h"

namespace {

// The Save As name field is filled this long after the dialog shows and the field has taken focus.
constexpr double fileNameFillDelay = 0.15;
// The autosave notice is this wide on a phone and tabletNoticeWidth wide elsewhere, and it is
// centred on the text view either way.
constexpr qreal phoneNoticeWidth = 200;
constexpr qreal tabletNoticeWidth = 400;
constexpr qreal noticeHeight = 45;
// The top of the shown notice, in the text view's coordinates: the notice starts at -45 and slides
// down by 45 - 15 = 30, so its top ends 15 above the view's top and only its lower 30 points show.
constexpr qreal noticeShownY = -15;
// Each slide, down and back up, takes this long, and the notice rests for noticeShowTime between
// them.
constexpr double noticeSlideDuration = 0.5;
constexpr double noticeShowTime = 1.0;

// The rosette's centre from the text view's right edge and from its top.
constexpr qreal rosetteInset = 50;

using ns::localized;

// The alert has an empty title and its cancel button comes first. The tag lets a delegate tell one
// alert's answer from another's; plain notices pass a null delegate and tag 0. Nothing here keeps
// the pointer.
void showMessage(const QString& message, ui::AlertViewDelegate* delegate, qint64 tag, const QString& cancel,
                 const QStringList& others = {})
{
    auto* alert = new ui::AlertView(QString(), message, delegate, cancel, others);
    alert->setTag(tag);
    alert->show();
}

} // namespace

// Saving.

QString TextEditViewController::currentText() const
{
    // Autosaves and exports take the text through this same conversion. Saves hand the document a
    // save point instead.
    return EditorDocument::writableText(editTextView_->text());
}

TextEditSavePoint TextEditViewController::currentSavePoint() const
{
    // Save, Save As, the overwrite copy and the encoding reload all pass this to the document, so
    // it can record the state the text was in when written or shown.
    return TextViewSavePoint::savePointWithTextView(editTextView_);
}

// The text is on disk and the document counts as unchanged: the side file has served.
void TextEditViewController::writeSucceeded()
{
    // The side file goes first. Stopping the timer also clears autoSaveStart_, so the next
    // autoSaveTimerStart builds a fresh timer.
    document_.discardSideFile();
    autoSaveTimerStop();
}

// The message starts general and is narrowed by the result. DoesNotConvert is only named when the
// file has an encoding to name; any result not listed here keeps the general text.
void TextEditViewController::showSaveFailed(EditorDocument::SaveResult result)
{
    using SaveResult = EditorDocument::SaveResult;
    QString message = localized("Save Failed");
    if (result == SaveResult::DoesNotConvert && document_.file().encoding)
        message = ns::StringFormat::with(localized("Save Failed_DoesNotConvert"),
                                         document_.file().encoding->encodingName());
    else if (result == SaveResult::DiskFull)
        message = localized("Save Failed_DiskFull");
    else if (result == SaveResult::LinkAtPath)
        message = localized("Save Failed_Link");
    showMessage(message, nullptr, 0, localized("OK"));
}

ui::ViewController* TextEditViewController::currentFileList() const
{
    // This is null when there is no file list, and then reloadAndHighlight does nothing.
    return fileList_ ? fileList_->currentList() : nullptr;
}

// The folder is reloaded before the highlight, so the highlighted cell is the one for the file as
// it now stands.
void TextEditViewController::reloadAndHighlight(const QString& fileName)
{
    ui::ViewController* list = currentFileList();
    if (!list)
        return;
    fileList_->reloadFolderContents(list);
    fileList_->highlightSpeciaCell(list, fileName);
}

void TextEditViewController::askForReview()
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    // Without an app delegate the review request is made with a null argument.
    AppHooks::review().askForReview(delegate ? delegate->askForReview() : nullptr);
}

void TextEditViewController::save(ui::Control* sender)
{
    finishToolBarAction(sender);
    // The list below is reloaded and the file highlighted whether the save succeeded or failed.
    const EditorDocument::SaveResult saved = document_.save(currentSavePoint());
    if (saved == EditorDocument::SaveResult::Saved) {
        writeSucceeded();
        askForReview();
    } else {
        showSaveFailed(saved);
    }
    // The highlight name is set from the current path after the save, and other steps later read
    // highlightName_.
    highlightName_ = ns::PathString::lastPathComponent(filePath());
    reloadAndHighlight(highlightName_);
}

void TextEditViewController::saveAs(ui::Control* sender)
{
    finishToolBarAction(sender);
    showSaveAsDialog();
}

// The side file and the autosave stay until a write succeeds.
void TextEditViewController::showSaveAsDialog(const QString& typed, const QString& reason)
{
    // The two tags come back through operation() as the sender's tag. An empty reason shows the
    // standard content text; askSaveAsAgain passes the refusal's reason instead.
    dialog_ = QuilmetAlertViews::configureOperationView(saveAsOkTag, saveAsCancelTag, localized("OperationSaveAsTitleKey"),
                                                        reason.isEmpty() ? localized("OperationSaveAsContentKey") : reason,
                                                        QuilmetAlertViews::saveAsType, this);
    presentOperationDialog();
    // Focus comes before the delayed fill, so the text lands in a field that is already editing.
    dialog_->fileNameTextField()->becomeFirstResponder();
    // The delayed block holds only a guarded pointer, so it does nothing if the controller is gone
    // by then.
    const QPointer<TextEditViewController> self(this);
    ns::Scheduler::performAfterDelay(fileNameFillDelay, [self, typed] {
        if (!self)
            return;
        // A null string means nothing was typed yet, and the name comes from the title. Any
        // non-null string, even an empty one, is put back as typed, since QString() is null while
        // "" is not.
        if (typed.isNull())
            self->didTypeinFileName();
        else if (self->dialog_ && self->dialog_->fileNameTextField())
            self->dialog_->fileNameTextField()->setText(typed);
    });
}

// Every operation dialog, for Save As and for export, is shown this way. On a phone it is laid
// over the navigation view, or over this view when there is none; on a tablet MainViewBiz shows
// it.
void TextEditViewController::presentOperationDialog()
{
    dialog_->setDelegate(this);
    StaticObjects::shareCurrentStaticObjects()->setViewInFront(dialog_->view());
    if (AppDelegateBiz::isRunningOniPhone()) {
        ui::NavigationController* navigation = navigationController();
        (navigation ? navigation->view() : view())->addSubview(dialog_->view());
    } else {
        MainViewBiz::showiPadViewController(dialog_->view());
    }
}

// The field gets the title without its extension, e.g. "notes.txt" becomes "notes".
void TextEditViewController::didTypeinFileName()
{
    if (dialog_ && dialog_->fileNameTextField())
        dialog_->fileNameTextField()->setText(ns::PathString::deletingPathExtension(title()));
}

// Each dialog button arrives here, told apart by its tag. The highlight is reset to the current
// file first, and answerSaveAs may replace it with the new name.
void TextEditViewController::operation(ui::Control* sender, const QString& text)
{
    if (!sender)
        return;
    highlightName_ = ns::PathString::lastPathComponent(filePath());
    switch (sender->tag()) {
    case saveAsOkTag:
        answerSaveAs(text);
        break;
    case saveAsCancelTag:
    case QuilmetAlertViews::exportCancelTag:
        removeOperationView();
        break;
    case QuilmetAlertViews::exportToPdfTag:
    case QuilmetAlertViews::exportToJpgTag:
        startExport(sender->tag());
        break;
    // Any other tag ends the operation, closes the dialog and refreshes the list.
    default:
        operationTypeIndex_ = operationEndedIndex;
        removeOperationView();
        reloadAndHighlight(highlightName_);
        break;
    }
}

// A name that would leave the folder, or that the list would hide, is asked for again,
// with what was typed and why.
void TextEditViewController::askSaveAsAgain(const QString& typed, TypedPath::Refusal refusal)
{
    // The old dialog is removed before the new one is built, so only one is found by its view tag.
    removeOperationView();
    showSaveAsDialog(typed, TypedPath::reasonFor(refusal));
}

// The target's status picks the road. Refused asks again. NotEditable shows a notice and leaves
// the dialog open. Taken asks before overwriting. Any other status writes to the new path.
void TextEditViewController::answerSaveAs(const QString& typed)
{
    using Status = EditorDocument::SaveAsTarget::Status;
    const EditorDocument::SaveAsTarget target = document_.saveAsTarget(typed);
    if (target.status == Status::Refused) {
        askSaveAsAgain(typed, target.refusal);
        return;
    }
    // A reason given for an earlier name no longer holds for this one.
    if (dialog_ && dialog_->labelTitle())
        dialog_->labelTitle()->setText(localized("OperationSaveAsContentKey"));
    if (target.status == Status::NotEditable) {
        showMessage(localized("AM_NotSupportFormat"), nullptr, 0, localized("OK"));
        return;
    }
    // From here on, the list highlights the new name rather than the open file's.
    highlightName_ = target.name;
    if (target.status == Status::Taken) {
        // The alert is answered later through the delegate, so the path is kept for
        // answerOverwrite. Cancel is the first button and OK the second, which answerOverwrite
        // reads as index 1.
        overwriteTarget_ = target.path;
        showMessage(localized("OverWrite Message"), this, overwriteAlertTag, localized("Cancel"), {localized("OK")});
        return;
    }
    // Only a successful Save As makes the editor take the new path's name. On failure the title
    // stays, but the dialog still closes below.
    const EditorDocument::SaveResult saved = document_.saveAs(target.path, currentSavePoint());
    if (saved == EditorDocument::SaveResult::Saved) {
        loadNewFile(target.path);
        writeSucceeded();
        askForReview();
    } else {
        showSaveFailed(saved);
    }
    operationTypeIndex_ = operationEndedIndex;
    removeOperationView();
    reloadAndHighlight(highlightName_);
}

// The editor goes on with the open file; the existing one takes the text.
void TextEditViewController::answerOverwrite(qint64 buttonIndex)
{
    // Any index but 1 only closes the dialog, so nothing is written.
    if (buttonIndex == 1) {
        const QString target = overwriteTarget_;
        // The path is read out of overwriteTarget_ before the write, and the same local value
        // names the highlight below.
        const EditorDocument::SaveResult saved = document_.saveCopy(target, currentSavePoint());
        if (saved == EditorDocument::SaveResult::Saved)
            writeSucceeded();
        else
            showSaveFailed(saved);
        reloadAndHighlight(ns::PathString::lastPathComponent(target));
    }
    removeOperationView();
}

// The dialog is found by its view tag wherever presentOperationDialog put it. viewWithTag may
// return the host itself, so that result is skipped.
void TextEditViewController::removeOperationView()
{
    if (AppDelegateBiz::isRunningOniPhone()) {
        ui::NavigationController* navigation = navigationController();
        ui::View* host = navigation ? navigation->view() : view();
        ui::View* dialogView = host->viewWithTag(QuilmetAlertViews::viewTag);
        if (dialogView && dialogView != host) {
            // Editing ends before removal, so the name field's keyboard does not outlive the
            // dialog.
            dialogView->endEditing();
            dialogView->removeFromSuperview();
        }
    } else {
        ui::View* mainView = MainViewBiz::shareMainViewController()->view();
        ui::View* dialogView = mainView->viewWithTag(QuilmetAlertViews::viewTag);
        if (dialogView && dialogView != mainView) {
            dialogView->endEditing();
            ui::View* container = dialogView->superview();
            dialogView->removeFromSuperview();
            // On a tablet the dialog may sit in a container of its own; that container is removed
            // and deleted with it, but never the main view.
            if (container && container != mainView) {
                container->removeFromSuperview();
                container->deleteLater();
            }
        }
    }
    // Closing any dialog also ends the too-big-image observer that exportJPG adds. startExport
    // closes the dialog before exportJPG adds it, and the export's end closes it again.
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const QObject*>(this),
                                                          TextExporter::exportImageSizeTooBigNotification);
}

// The document is that file now, with one snapshot: the screen shows its name.
void TextEditViewController::loadNewFile(const QString& path)
{
    // The title is the display name of the last path component, and the label and title view are
    // refreshed to show it.
    setTitle(ns::PathString::displayName(ns::PathString::lastPathComponent(path)));
    if (titleLabel_)
        titleLabel_->setText(title());
    if (viewTitle_)
        viewTitle_->setNeedsLayout();
}

void TextEditViewController::leaveFullScreenForClosing()
{
    // These steps undo full screen in order: the contents view goes back, the flag clears, and
    // then the title, tool bar and text view are laid out for the normal pane.
    ContentsViewBiz::showContentsViewToBack();
    isFullScreen_ = false;
    fitTitleViewToPane();
    configureEditModeToolBar();
    editTextView_->setIsFullScreenForiPad(false);
    editTextView_->configureViewContents(interfaceOrientation());
}

// The text is in the file: the side file would only offer an older one back later.
void TextEditViewController::editDone(ui::Control*)
{
    // A failed write shows why and leaves the editor open with its text.
    const EditorDocument::SaveResult saved = document_.save(currentSavePoint());
    if (saved != EditorDocument::SaveResult::Saved) {
        showSaveFailed(saved);
        return;
    }
    writeSucceeded();
    if (isFullScreen_)
        leaveFullScreenForClosing();
    // The list is looked up before the dismissal, while this controller still holds it.
    ui::ViewController* list = currentFileList();
    const std::shared_ptr<TextEditorFileList> fileList = fileList_;  // the dismissal may take this controller
    ContentsViewBiz::dismissContentsView();
    // The local copy is used here, not fileList_, since the member may no longer be reachable
    // after the dismissal.
    if (list)
        fileList->reloadFolderContents(list);
}

// The autosave.

void TextEditViewController::autoSaveTimerStart()
{
    // While autoSaveStart_ is set, further starts do nothing; only autoSaveTimerStop clears it.
    if (autoSaveStart_)
        return;
    // A new repeating timer is built only when there is none or the old one was invalidated.
    if (!autoSaveTimer_ || !autoSaveTimer_->isValid()) {
        const QPointer<TextEditViewController> self(this);
        autoSaveTimer_ = ns::Timer::scheduledTimer(autoSaveInterval, true, [self](ns::Timer&) {
            if (self)
                self->autoSaveText();
        });
    }
    // Firing at once makes the first autosave happen at start rather than one interval later.
    autoSaveTimer_->fire();
    autoSaveStart_ = true;
}

void TextEditViewController::autoSaveTimerStop()
{
    autoSaveStart_ = false;
    if (autoSaveTimer_)
        autoSaveTimer_->invalidate();
    autoSaveTimer_.reset();
}

// The text is taken here and goes to the writer by value. Nothing is written while the
// text an earlier editor kept waits for the user's answer.
void TextEditViewController::autoSaveText()
{
    // isKeptTextUnanswered makes every timer tick a no-op until that question is answered.
    if (isKeptTextUnanswered())
        return;
    const QString text = currentText();
    // The observer is set before anything is written, so a later unsave notification removes
    // whatever side file this write leaves.
    observeUnsave();
    const QPointer<TextEditViewController> self(this);
    // autosave reports whether the write started; if it did, the callback later says whether it
    // was written, and a notice shows either way.
    const bool started = document_.autosave(text, [self](bool written) {
        if (self)
            self->autoSaveReported(written);
    });
    if (!started)
        autoSaveFailed();
}

void TextEditViewController::autoSaveReported(bool written)
{
    if (written)
        autoSaveFinished();
    else
        autoSaveFailed();
}

// The flag keeps the observer from being added twice; didEndAutoSaveText removes it and clears the
// flag.
void TextEditViewController::observeUnsave()
{
    if (observingUnsave_)
        return;
    observingUnsave_ = true;
    ns::NotificationCenter::defaultCenter().addObserver(static_cast<const QObject*>(this), unsaveNotification, nullptr,
                                                        [this](const ns::Notification&) { didEndAutoSaveText(); });
}

// The user let the unsaved changes go (the list's question, or the editor's own): they
// are nobody's to keep any more.
void TextEditViewController::didEndAutoSaveText()
{
    // The save points are reset along with the side file, so the text is counted afresh from here.
    document_.discardSideFile();
    resetSavePoints();
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const QObject*>(this), unsaveNotification);
    observingUnsave_ = false;
}

// Returns an empty string when nothing changed. Otherwise it returns what autosaveNow returns,
// which keepBeforeGoingOn treats as not kept when empty.
QString TextEditViewController::writeAutosaveNow()
{
    if (!document_.isChanged())
        return QString();
    observeUnsave();
    return document_.autosaveNow(currentText());
}

void TextEditViewController::autoSaveFinished()
{
    showAutoSaveResult(localized("AutoSaveDone"));
}

void TextEditViewController::autoSaveFailed()
{
    showAutoSaveResult(localized("AutoSaveFail"));
}

// The notice lies above the top of the text's content and slides down into the inset.
void TextEditViewController::showAutoSaveResult(const QString& text)
{
    // The notice is centred horizontally and starts just above the view's top, e.g. a 375-wide
    // view gives x = (375 - 200) / 2 = 87.5 and y = -45.
    const qreal width = AppDelegateBiz::isRunningOniPhone() ? phoneNoticeWidth : tabletNoticeWidth;
    const QRectF textBounds = editTextView_->bounds();
    const QRectF hidden(textBounds.x() + (textBounds.width() - width) / 2, -noticeHeight, width, noticeHeight);
    auto* notice = new AutoSaveView(hidden);
    editTextView_->addSubview(notice);
    notice->loadText(text);
    // Both pointers are guarded, so a notice or controller deleted during the slide or the wait is
    // skipped.
    const QPointer<AutoSaveView> guarded(notice);
    const QPointer<TextEditViewController> self(this);
    ui::View::animate(
        noticeSlideDuration, [guarded, hidden] { guarded->setFrame(hidden.translated(0, noticeHeight + noticeShownY)); },
        [self, guarded](bool) {
            // The notice rests for noticeShowTime after sliding in, then hides itself.
            ns::Scheduler::performAfterDelay(noticeShowTime, [self, guarded] {
                if (self && guarded)
                    self->hideAutoSaveResult(guarded);
            });
        });
}

// The notice keeps its x and slides back up to -45; it is removed and deleted only once that slide
// has finished.
void TextEditViewController::hideAutoSaveResult(ui::View* notice)
{
    const QPointer<ui::View> guarded(notice);
    QRectF hidden = notice->frame();
    hidden.moveTop(-noticeHeight);
    ui::View::animate(
        noticeSlideDuration, [guarded, hidden] { guarded->setFrame(hidden); },
        [guarded](bool) {
            if (!guarded)
                return;
            guarded->removeFromSuperview();
            guarded->deleteLater();
        });
}

// The appearance.

void TextEditViewController::refreshEditTextStatus()
{
    // The font is set only when it differs, which avoids re-laying out the text for nothing.
    const QString name = CommonFunction::userEditTextFont();
    const qint64 size = CommonFunction::userEditTextSize();
    const QFont font = FontSetView::fontForName(name, size);
    if (editTextView_->font() != font)
        editTextView_->setFont(font);
    fontName_ = name;
    fontSize_ = size;
    const QString colour = ns::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("editTextColor"));
    // With no stored colour the text is black and fontColor_ records "black"; otherwise the stored
    // name is kept and CommonFunction supplies the colour.
    editTextView_->setTextColor(colour.isEmpty() ? QColor(Qt::black) : CommonFunction::userEditTextColor());
    fontColor_ = colour.isEmpty() ? QStringLiteral("black") : colour;
}

// The panel is found by its tag, and the view itself is never removed. The Done item is cleared
// and the editor's own Done comes back.
void TextEditViewController::done_font_theme_set()
{
    ui::View* panel = view()->viewWithTag(fontPanelTag);
    if (!panel || panel == view())
        return;
    panel->removeFromSuperview();
    panel->deleteLater();
    navigationItem()->setRightBarButtonItem(nullptr);
    if (doneButton_)
        doneButton_->setHidden(false);
}

// Along the bottom, on the tool bar; on a tablet as wide as the pane.
QRectF TextEditViewController::fontPanelFrame()
{
    // On a tablet the panel's bottom meets the tool bar's top, or the view's bottom when there is
    // no tool bar. Its width is the screen's in full screen, or the screen's less the columns
    // otherwise.
    const QRectF screen = ui::DeviceProfile::current().bounds();
    if (!AppDelegateBiz::isRunningOniPhone()) {
        const qreal bottom = orvaToolBar_ ? orvaToolBar_->frame().top() : view()->bounds().bottom();
        const qreal width = isFullScreen_ ? screen.width() : screen.width() - ui::ScreenGeometry::tabletColumnsWidth;
        return QRectF(0, bottom - fontPanelHeight, width, fontPanelHeight);
    }
    // On a phone the panel sits 49 above the view's bottom edge, e.g. a view at top 0 with frame
    // height 812 gives y = 812 - fontPanelHeight - 49 - 20, since screens 812 or 896 high take 20
    // more.
    const qreal top = screen.height() == 812 || screen.height() == 896 ? 20 : 0;
    const qreal h = view()->bounds().top() + view()->frame().height() - fontPanelHeight;
    return QRectF(0, h - 49 - top, screen.width(), fontPanelHeight);
}

void TextEditViewController::showFontPage()
{
    showSetFontView(FontSetView::FontsAndPictures);
}

void TextEditViewController::showSetFontView(int type)
{
    // The keyboard goes even when a panel is already shown, which then stays as it is.
    editTextView_->resignFirstResponder();
    if (ui::View* shown = view()->viewWithTag(fontPanelTag); shown && shown != view())
        return;
    const bool phone = AppDelegateBiz::isRunningOniPhone();
    // Only the full panel is told whether a tablet is in full screen; the single-purpose panels
    // take the frame alone.
    auto* panel = type == FontSetView::FontsAndPictures ? new FontSetView(fontPanelFrame(), type, !phone && isFullScreen_)
                                                        : new FontSetView(fontPanelFrame(), type);
    panel->setDelegate(this);
    panel->setTag(fontPanelTag);
    panel->setBackgroundColor(Qt::transparent);
    view()->addSubview(panel);
    // The panel's Done closes the panel by way of done_font_theme_set.
    auto* done = new ui::BarButtonItem(localized("Done"), this, [this](ui::BarButtonItem*) { done_font_theme_set(); });
    done->setStyle(ui::BarButtonItem::Style::Done);
    done->setTintColor(Qt::white);
    navigationItem()->setRightBarButtonItem(done);
    // One Done at a time: the panel's closes the panel.
    if (doneButton_)
        doneButton_->setHidden(true);
}

void TextEditViewController::didSelect(QObject*, quint64) {}

// Shows the rosette again after a choice in the panel.
void TextEditViewController::didSelect()
{
    if (rosetteView_)
        rosetteView_->setHidden(false);
}

// The new font keeps the current size.
void TextEditViewController::didSelectFontName(const QString& name)
{
    editTextView_->setFont(FontSetView::fontForName(name, fontSize_));
    fontName_ = name;
}

void TextEditViewController::didSelectFontSize(const QString& size)
{
    // The size comes from a string; text that does not read as a number gives 0.
    fontSize_ = size.toLongLong();
    editTextView_->setFont(FontSetView::fontForName(fontName_, fontSize_));
}

void TextEditViewController::didSelectFontColor(const QColor& color)
{
    // The colour goes on the view only; fontColor_ is not changed here.
    editTextView_->setTextColor(color);
}

void TextEditViewController::didSelectTheme(const QString& picture)
{
    editTextBg_->setImage(ui::Image::named(picture));
}

// The panel keeps its size and moves to the middle of the text view.
void TextEditViewController::refreshFontSetViewFrame()
{
    // The rosette is rebuilt only if one already exists, so this never adds a first one.
    if (rosetteView_)
        addAURosetteView();
    ui::View* panel = view()->viewWithTag(fontPanelTag);
    if (!panel || panel == view())
        return;
    const QPointer<ui::View> guarded(panel);
    const QPointF centre = editTextView_->frame().center();
    // The panel's centre moves to the text view's centre; the guard skips a panel removed
    // mid-animation.
    ui::View::animate(fontPanelMoveDuration, [guarded, centre] {
        if (guarded)
            guarded->setCenter(centre);
    });
}

// The rosette goes where the text view's new width puts it, built afresh. Its 50 points
// from the top count from the text view's top: above that the bars cover the view.
void TextEditViewController::addAURosetteView()
{
    // The old rosette is removed and deleted before the new one replaces the pointer.
    if (rosetteView_) {
        rosetteView_->removeFromSuperview();
        rosetteView_->deleteLater();
    }
    // Each item uses the same image for both of its states. One opens the fonts panel, the other
    // the pictures panel.
    const QList<AURosetteItem> items = {
        AURosetteItem(ui::Image::named(QStringLiteral("icon_t_t")), ui::Image::named(QStringLiteral("icon_t_t")), this,
                      [this](ui::TapGestureRecognizer& sender) { fontAction(sender); }),
        AURosetteItem(ui::Image::named(QStringLiteral("icon_t_bg")), ui::Image::named(QStringLiteral("icon_t_bg")),
                      this, [this](ui::TapGestureRecognizer& sender) { bgAction(sender); }),
    };
    rosetteView_ = new AURosetteView(items);
    rosetteView_->setDelegate(this);
    const QRectF text = editTextView_->frame();
    // x counts from the frame's width, not its x, e.g. a frame 768 wide with top 64 puts the
    // centre at (718, 114).
    rosetteView_->setCenter(QPointF(text.width() - rosetteInset, text.top() + rosetteInset));
    view()->addSubview(rosetteView_);
}

void TextEditViewController::fontAction(ui::TapGestureRecognizer&)
{
    showSetFontView(FontSetView::FontsOnly);
}

void TextEditViewController::bgAction(ui::TapGestureRecognizer&)
{
    showSetFontView(FontSetView::PicturesOnly);
}

// These open screens of their own, which come later.
// The export.

// The keyboard goes, or it would cover the dialog's lower buttons.
void TextEditViewController::exportFile(ui::Control* sender)
{
    finishToolBarAction(sender);
    view()->endEditing();
    // The confirm and cancel tags return through operation(), and so do the format buttons' tags.
    dialog_ = QuilmetAlertViews::configureOperationView(exportConfirmTag, QuilmetAlertViews::exportCancelTag,
                                                        localized("OperationExportTitleKey"),
                                                        localized("OperationExportContentKey"),
                                                        QuilmetAlertViews::exportType, this);
    presentOperationDialog();
}

// "Please wait" comes up first; the export is drawn and written on a worker once it
// shows, and told when it is done.
void TextEditViewController::startExport(qint64 buttonTag)
{
    // The dialog is closed before the export starts, so the closing does not remove the observer
    // exportJPG adds.
    removeOperationView();
    if (buttonTag == QuilmetAlertViews::exportToPdfTag)
        exportPDF();
    else
        exportJPG();
}

void TextEditViewController::exportPDF()
{
    // PDF export adds no observer; only the picture export can be refused as too big.
    runExport(std::make_shared<const EditorExport>(filePath(), EditorExport::Kind::Pdf));
}

void TextEditViewController::exportJPG()
{
    ns::NotificationCenter::defaultCenter().addObserver(static_cast<const QObject*>(this),
                                                        TextExporter::exportImageSizeTooBigNotification, nullptr,
                                                        [this](const ns::Notification&) { refuseExportImage(); });
    runExport(std::make_shared<const EditorExport>(filePath(), EditorExport::Kind::Picture));
}

void TextEditViewController::runExport(const std::shared_ptr<const EditorExport>& job)
{
    // The list later highlights the exported file's name.
    highlightName_ = job->fileName();
    // The text is taken on the calling side when the work starts, and the worker gets the job,
    // that text and a stop token. The completion reports the outcome and then passes "1" or "0"
    // on.
    exportWork_.start<EditorExport::Outcome>(
        this, [job, text = currentText()](std::stop_token stop) { return job->write(text, stop); },
        [this, job](EditorExport::Outcome outcome) {
            const bool exported = job->report(outcome);
            // The flag travels as "%d" text, so true becomes "1", which
            // removeLoadingViewAfterExport compares against.
            removeLoadingViewAfterExport(ns::StringFormat::with(QStringLiteral("%d"), int(exported)));
        });
}

void TextEditViewController::refuseExportImage()
{
    showMessage(localized("ExportImageFailed"), nullptr, 0, localized("OK"));
}

void TextEditViewController::removeLoadingViewAfterExport(const QString& exported)
{
    // The overlay goes and the operation ends whatever happened; only a successful export
    // refreshes the list.
    ORVALoadingView::removeLoadingView(this);
    operationTypeIndex_ = operationEndedIndex;
    removeOperationView();
    if (exported == QLatin1String("1"))
        reloadAndHighlight(highlightName_);
}

// The reload in another encoding.

void TextEditViewController::encoding(ui::Control* sender)
{
    finishToolBarAction(sender);
    auto* picker = new EncodingsViewController;
    // The picker and later its navigation controller are recorded in StaticObjects before
    // presentation.
    StaticObjects::shareCurrentStaticObjects()->setStaticEncoding(picker);
    // The picker offers the encodings listed for this file's path.
    picker->setAvilableEncodes(PickEncodingOperation::avilableEncodesList(filePath()));
    picker->setDelegate(this);
    ui::NavigationController* navigation = AppDelegateBiz::customNavigation(picker);
    navigation->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(navigation);
    presentViewController(navigation, true);
}

bool TextEditViewController::didSelectEncoding(const EncodeObj& encode)
{
    // The overlay shows before the reload starts; mainThread_loadText removes it whatever the
    // result. This always returns true.
    ORVALoadingView::showLoadingView(this, reloadOverlayTag, localized("Please wait"), QString(), 1);
    thread_getTextWithEncode(encode);
    return true;
}

bool TextEditViewController::didSelectEncodingCancel(const std::optional<EncodeObj>& encode)
{
    // A cancel that still carries an encoding counts as choosing it when encodingMethod() is
    // false; otherwise the cancel changes nothing.
    if (!encodingMethod() && encode)
        return didSelectEncoding(*encode);
    return true;
}

void TextEditViewController::thread_getTextWithEncode(const EncodeObj& encode)
{
    const QPointer<TextEditViewController> self(this);
    // The callback holds a guarded pointer, so a result arriving after the controller is gone is
    // dropped.
    document_.reload(encode, [self, encode](const std::optional<DecodedFile>& file) {
        if (self)
            self->mainThread_loadText(encode, file);
    });
}

// A file that does not read in the encoding changes nothing, and says so.
void TextEditViewController::mainThread_loadText(const EncodeObj& encode, const std::optional<DecodedFile>& file)
{
    ORVALoadingView::removeLoadingView(this);
    if (!file) {
        // The message names the encoding, e.g. "<encoding name>: " followed by the localized text.
        showMessage(encode.encodingName() + QStringLiteral(": ") + localized("NoSupportedEncoding"), nullptr, 0,
                    localized("OK"));
        return;
    }
    takeReloadedText(*file);
}

// The document decides what the reloaded text is to the snapshots, once it shows.
void TextEditViewController::takeReloadedText(const DecodedFile& file)
{
    // The text is shown first, so the save point handed to the document reflects the reloaded
    // text.
    showText(file.text);
    document_.takeReloaded(file, currentSavePoint());
}

// Put in by code, from the top.
void TextEditViewController::showText(const QString& text)
{
    editTextView_->setText(text);
    // The typed line break follows the first break found in the new text, and the caret goes to
    // the very start.
    editTextView_->setTypedLineBreak(ui::TextView::firstLineBreak(text));
    editTextView_->setSelectedRange({0, 0});
}
