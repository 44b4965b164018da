/*
 * Runs the text editor screen. It builds the text view, its background picture, the title view
 * with its buttons, the tool bar and the keyboard's accessory bar. Each text change goes to
 * document_, which keeps the undo snapshots; undo and redo pick a snapshot, show a busy overlay
 * and restore it. Leaving, or any action that needs an answer about unsaved text, queues its
 * continuation until the modified-text alert is answered. Keyboard notifications shrink and
 * restore the text view's frame. On a tablet, full screen switches the pane and lays out again.
 * Every live editor is listed so openEditors can find it.
 */
#include "editor/TextEditViewController.h"

#include "app/AppDelegateBiz.h"
#include "app/CommonFunction.h"
#include "app/ContentsViewBiz.h"
#include "app/MainViewBiz.h"
#include "app/ORVABiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "editor/CharacterBoundary.h"
#include "editor/EditorTitleView.h"
#include "editor/QuilmetAlertViews.h"
#include "kit/ORVAToolBarItem.h"
#include "kit/V_BackButton.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/foundation/Bundle.h"

#include <cmath>
#include <utility>

namespace {

// Geometry, timing and retry numbers shared by the layout, caret-following, keyboard and
// end-of-text routines below.
constexpr qreal statusAndNavigationBars = 64;
constexpr qreal tallPhoneTop = 84;
constexpr qreal backgroundOverhang = 10;
constexpr qreal textInsetTop = 30;
constexpr qreal textInsetBottom = 200;
constexpr qreal contentGrowth = 40;
constexpr double caretFollowDuration = 0.2;
constexpr qreal caretFollowMargin = 7;
constexpr qreal tabletToolBarAllowance = 49;
constexpr qreal keyboardGap = 5;
constexpr qreal replaceBarHeight = 44;
constexpr double fullScreenSettleDelay = 0.5;
constexpr double tailDelay = 0.01;
constexpr double tailScrollDuration = 0.2;
// How many scrolls tryTextPointEnd tries before it selects the last character anyway.
constexpr int tailAttempts = 20;
constexpr qreal titleViewShift = 15;
// On a tablet the title view spans the bar but for the Close item's room on either side.
constexpr qreal tabletTitleInset = 66;

// The keys of the accessory bar, left to right.
struct AccessoryKey {
    // Base picture name; the highlighted form is the same name with "_c" appended
    // (selectedPicture).
    const char* picture;
    qint64 tag;
};

// The array's order is the bar's order: configuerInputAccessView places the keys by index and
// makes the last one wider.
constexpr AccessoryKey accessoryKeys[] = {
    {"ios7_tab", TextEditViewController::tabKeyTag},         {"ios7_head", TextEditViewController::headKeyTag},
    {"ios7_previous", TextEditViewController::previousKeyTag}, {"ios7_next", TextEditViewController::nextKeyTag},
    {"ios7_tail", TextEditViewController::tailKeyTag},       {"ios7_restore", TextEditViewController::redoKeyTag},
    {"ios7_revoke", TextEditViewController::undoKeyTag},     {"ios7_down", TextEditViewController::hideKeyboardKeyTag},
};

// The items of the tool bar; the first shows only for a text the viewer decoded for the editor.
struct ToolBarEntry {
    // Key passed to localized for the item's caption.
    const char* captionKey;
    const char* icon;
    // Export and Statistics carry 0; the Encodings tag is what configureEditModeToolBar filters
    // on.
    qint64 tag;
    // Member function called on this editor with the tapped item.
    void (TextEditViewController::*action)(ui::Control*);
};

const ToolBarEntry toolBarEntries[] = {
    {"Encodings", "ios7_mu_encodings", TextEditViewController::encodingsItemTag, &TextEditViewController::encoding},
    {"Save", "ios7_mu_save", TextEditViewController::saveItemTag, &TextEditViewController::save},
    {"OperationSaveAsTitleKey", "ios7_mu_save_as", TextEditViewController::saveAsItemTag,
     &TextEditViewController::saveAs},
    {"Export", "ios7_mu_export", 0, &TextEditViewController::exportFile},
    {"Statistics", "ios7_mu_statistics", 0, &TextEditViewController::statistics},
};

// Every constructed editor registers here. The QPointer entries become null when an editor is
// destroyed, and openEditors skips them. The list is a function-local static, built on first use.
QList<QPointer<TextEditViewController>>& liveEditors()
{
    static QList<QPointer<TextEditViewController>> editors;
    return editors;
}

using ns::localized;

// For example, "icon_search" becomes "icon_search_c".
QString selectedPicture(const QString& picture)
{
    return picture + QStringLiteral("_c");
}

} // namespace

TextEditViewController::TextEditViewController(QObject* parent) : ViewController(parent)
{
    liveEditors().append(this);
}

// The editor removes itself and any entries already nulled, and stops all its notifications and
// the autosave timer. If an undo or redo was still pending, the overlay is taken down here,
// because the posted completion finds the editor gone and returns without dismissing it.
TextEditViewController::~TextEditViewController()
{
    liveEditors().removeAll(this);
    liveEditors().removeAll(nullptr);
    observeKeyboard(false);
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const QObject*>(this));
    if (autoSaveTimer_)
        autoSaveTimer_->invalidate();
    if (undoRedoBusy_)
        ORVABiz::dismissIndicating();
}

QList<TextEditViewController*> TextEditViewController::openEditors()
{
    QList<TextEditViewController*> editors;
    for (const QPointer<TextEditViewController>& editor : liveEditors()) {
        if (editor)
            editors.append(editor);
    }
    return editors;
}

// The screen.

void TextEditViewController::loadView()
{
    // The root spans the device bounds. The background view is made here but added only in
    // applyBackgroundPicture, behind the text.
    auto* root = new ui::View(ui::DeviceProfile::current().bounds());
    root->setBackgroundColor(Qt::white);
    setView(root);
    editTextView_ = new OrvaTextEditView;
    root->addSubview(editTextView_);
    editTextBg_ = new ui::ImageView;
    editTextBg_->setContentMode(ui::ImageView::ContentMode::ScaleAspectFill);
    editTextBg_->setOpaque(true);  // every paper picture is opaque: what lies beneath need not be drawn
    // Made here so that configuerNavBarItems, called from viewDidLoad, can shift it and hand it to
    // the navigation item.
    viewTitle_ = makeTitleView();
}

ui::Button* TextEditViewController::makeTitleButton(const QRectF& frame, const QString& picture,
                                                    ui::View* titleView)
{
    auto* button = new ui::Button(frame, ui::Button::Type::Custom);
    // A flexible left margin keeps the button at its distance from the right edge when
    // fitTitleViewToPane widens the title view.
    button->setAutoresizingMask(ui::View::FlexibleLeftMargin);
    button->setImage(ui::Image::named(picture));
    button->setImage(ui::Image::named(selectedPicture(picture)), ui::Control::Highlighted);
    titleView->addSubview(button);
    return button;
}

// The file's name, with the search and font buttons; on a tablet also full screen and Done.
ui::View* TextEditViewController::makeTitleView()
{
    const bool phone = AppDelegateBiz::isRunningOniPhone();
    const qreal width = phone ? 200 : 330;
    const qreal labelWidth = phone ? 130 : 180;
    auto* label = new ui::Label(QRectF(0, 0, labelWidth, ui::NavigationBar::height));
    label->setFont(ui::FontRegistry::fontWithName(QStringLiteral("Helvetica-Bold"), 17)
                       .value_or(ui::FontRegistry::boldSystemFont(17)));
    label->setTextColor(Qt::white);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setLineBreakMode(ui::Label::LineBreakMode::TruncatingMiddle);
    label->setBackgroundColor(Qt::transparent);
    label->setText(title());
    // EditorTitleView gets the label and the room left for the buttons: 70 on a phone (200 − 130),
    // 150 on a tablet (330 − 180).
    auto* titleView = new EditorTitleView(QRectF(0, 0, width, ui::NavigationBar::height), label, width - labelWidth);
    titleLabel_ = label;
    // Buttons are 30 wide on a 35 step, starting 5 past the label. On a phone, search sits at 135
    // and font at 170, ending at 200. On a tablet they sit at 185, 220 and 255, and Done at 290,
    // ending at 330.
    qreal x = labelWidth + 5;
    makeTitleButton(QRectF(x, 7, 30, 30), QStringLiteral("icon_search"), titleView)
        ->addTarget(this, [this](ui::Control*) { showSearchPage(); }, ui::Control::TouchUpInside);
    x += 35;
    makeTitleButton(QRectF(x, 7, 30, 30), QStringLiteral("icon_font"), titleView)
        ->addTarget(this, [this](ui::Control*) { showFontPage(); }, ui::Control::TouchUpInside);
    if (phone)
        return titleView;
    x += 35;
    ui::Button* full = makeTitleButton(QRectF(x, 7, 30, 30), QStringLiteral("icon_fullscreen"), titleView);
    // Kept so that viewDidLoad and fullscreen can update its tag and picture.
    fullScreenButton_ = full;
    full->addTarget(this, [this](ui::Control* sender) { fullscreen(qobject_cast<ui::Button*>(sender)); },
                    ui::Control::TouchUpInside);
    x += 35;
    auto* done = new ui::Button(QRectF(x, 7, 40, 30), ui::Button::Type::Custom);
    done->setAutoresizingMask(ui::View::FlexibleLeftMargin);
    done->setTitle(localized("Done"));
    done->addTarget(this, [this](ui::Control* sender) { editDone(sender); }, ui::Control::TouchUpInside);
    titleView->addSubview(done);
    doneButton_ = done;
    return titleView;
}

// The view's own coordinates start where the navigation controller's view starts, so the
// frames are those of the screen above the bars.
void TextEditViewController::applyNavigationSpace()
{
    ui::NavigationController* navigation = navigationController();
    // Without a navigation controller, the origin stays at 0.
    const qreal top = navigation ? navigation->contentFrame().top() : 0;
    view()->setBounds(QRectF(QPointF(0, top), view()->frame().size()));
}

qint64 TextEditViewController::interfaceOrientation() const
{
    return qint64(ui::DeviceProfile::current().orientation());
}

void TextEditViewController::handOver(const TextEditorHandOver& handOver)
{
    // This must run before the view loads: viewDidLoad reads isNewLoadText_ for the tool bar and
    // isFullScreen4iPad_ in layoutEditFrames.
    document_.open(handOver.filePath, handOver.file);
    startPoint_ = handOver.startPoint;
    isNewLoadText_ = handOver.isNewLoadText;
    isFullScreen_ = handOver.isFullScreen;
    isFullScreen4iPad_ = handOver.isFullScreen4iPad;
    fileList_ = handOver.fileList;
}

void TextEditViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    applyNavigationSpace();
    // The bars come after the navigation space is set. The accessory bar needs the text view that
    // loadView made.
    configuerNavBarItems();
    configureEditModeToolBar();
    configuerInputAccessView();
    if (fullScreenButton_)
        showFullScreenState(fullScreenButton_);

    editTextView_->setDelegate(this);
    // The view's own undo and redo are routed to the snapshot history instead.
    editTextView_->setUndoAction([this] { didStart_undo(); });
    editTextView_->setRedoAction([this] { didStart_redo(); });
    // The user's font and the frame first, so that the text is laid out once.
    refreshEditTextStatus();
    layoutEditFrames();
    const QString text = originalTextContent();
    editTextView_->setText(text);
    // The typed line break follows the file's first line break, so new lines match the text
    // already there.
    editTextView_->setTypedLineBreak(ui::TextView::firstLineBreak(text));
    editTextView_->setSelectedRange({0, 0});
    editTextView_->setBackgroundColor(Qt::transparent);
    editTextView_->setContentInset(ui::EdgeInsets{textInsetTop, 0, textInsetBottom, 0});
    editTextView_->setAutocorrects(false);

    autoSaveStart_ = false;
    // Taken after the text is set, so the loaded text is the one snapshot, and isChanged stays
    // false until the next change.
    resetSavePoints();
    keyboardShown_ = false;
    // An empty file opens with the keyboard up.
    if (text.isEmpty())
        editTextView_->becomeFirstResponder();
    applyBackgroundPicture();
    AppHooks::startupService().addReviewCount();
}

void TextEditViewController::layoutEditFrames()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    if (AppDelegateBiz::isRunningOniPhone()) {
        // On a phone, the text starts below the bars, lower for two particular screen heights. Its
        // height is the screen height less the bars, rounded down.
        const bool tall = screen.height() == 812 || screen.height() == 896;
        editTextView_->setFrame(QRectF(0, tall ? tallPhoneTop : statusAndNavigationBars, screen.width(),
                                       std::floor(screen.height() - statusAndNavigationBars)));
    } else {
        // On a tablet, the width leaves out the side columns, and the view is told the full-screen
        // state and the orientation.
        editTextView_->setFrame(QRectF(0, 0, screen.width() - ui::ScreenGeometry::tabletColumnsWidth,
                                       screen.height() - statusAndNavigationBars));
        editTextView_->setIsFullScreenForiPad(isFullScreen4iPad_);
        editTextView_->configureViewHasStatusBar(true, true, true, false, interfaceOrientation());
        editTextView_->configureViewContents(interfaceOrientation());
    }
    layoutBackground();
    // keyboardWillHide puts the text view back to this frame.
    savedEditFrame_ = editTextView_->frame();
}

// The picture reaches a little past both sides of the text.
void TextEditViewController::layoutBackground()
{
    const QRectF text = editTextView_->frame();
    // For a text view 768 wide, the picture runs from x −10 and is 788 wide.
    editTextBg_->setFrame(QRectF(-backgroundOverhang, text.y(), text.width() + 2 * backgroundOverhang, text.height()));
}

// Its tag and picture say what a tap does: enter full screen or go back beside the list.
void TextEditViewController::showFullScreenState(ui::Button* button)
{
    // backScreenButtonTag while in full screen, fullScreenButtonTag otherwise.
    button->setTag(isFullScreen_ ? backScreenButtonTag : fullScreenButtonTag);
    const QString picture = isFullScreen_ ? QStringLiteral("icon_backscreen") : QStringLiteral("icon_fullscreen");
    button->setImage(ui::Image::named(picture));
    button->setImage(ui::Image::named(selectedPicture(picture)), ui::Control::Highlighted);
}

// The stored picture, or the default one when none (or a null word) is stored.
void TextEditViewController::applyBackgroundPicture()
{
    const QVariant stored = ORVABiz::userDefaultValueWithKey(QStringLiteral("editTextTheme"));
    // The comparison uses the upper-cased value, so "nil", "Null" and "NULL" all count as nothing
    // stored.
    const QString upper = stored.toString().toUpper();
    const bool none = !stored.isValid() || upper.isEmpty() || upper == QLatin1String("NIL")
                   || upper == QLatin1String("NULL");
    editTextBg_->setImage(ui::Image::named(none ? QStringLiteral("icon_u_upgradeTextBg") : stored.toString()));
    view()->addSubview(editTextBg_);
    // Sent to the back so it lies behind the text view.
    view()->sendSubviewToBack(editTextBg_);
}

void TextEditViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    applyNavigationSpace();
    // The keyboard is observed only while the screen shows; viewDidDisappear stops it again.
    observeKeyboard(true);
    refreshEditTextStatus();
    StaticObjects::shareCurrentStaticObjects()->setTextView(editTextView_);
    growContentHeight();
    // The handed-over scroll offset is applied after the content has been grown.
    editTextView_->setContentOffset(startPoint_);
    editTextView_->becomeFirstResponder();
    lookForKeptText();
}

void TextEditViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    observeKeyboard(false);
    autoSaveTimerStop();
    // closed_ is true only when askBeforeLeaving found nothing changed.
    if (closed_)
        AppHooks::startupService().reviewAction();
    // Actions queued by runAfterLeaving run only once the editor is off its navigation stack.
    runWhatWaitedForLeaving();
}

int TextEditViewController::supportedInterfaceOrientations() const
{
    return AppDelegateBiz::isRunningOniPhone() ? ui::DeviceProfile::portraitMask : ui::DeviceProfile::landscapeMask;
}

ui::DeviceProfile::Orientation TextEditViewController::preferredInterfaceOrientationForPresentation() const
{
    return ui::DeviceProfile::Orientation::Portrait;
}

// Bars.

void TextEditViewController::configureEditModeToolBar()
{
    // This runs again on each full-screen switch. The former bar, found by its tag, is removed
    // first so that only one bar stays. The check against view() keeps the root from being removed
    // if the lookup returns it.
    if (ui::View* old = view()->viewWithTag(toolBarTag); old && old != view()) {
        old->removeFromSuperview();
        old->deleteLater();
    }
    auto* bar = new ORVAToolBar(ContentsViewBiz::newFrameForContentsToolBar(isFullScreen_, interfaceOrientation()));
    bar->setTag(toolBarTag);
    orvaToolBar_ = bar;
    QList<const ToolBarEntry*> entries;
    for (const ToolBarEntry& entry : toolBarEntries) {
        // Encodings shows only for isNewLoadText_. The items share the bar's width evenly: a
        // 320-wide bar gives five items 64 each, or four items 80 each.
        if (entry.tag != encodingsItemTag || isNewLoadText_)
            entries.append(&entry);
    }
    const qreal width = bar->frame().width() / entries.size();
    const qreal height = bar->frame().height();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const ToolBarEntry& entry = *entries.at(index);
        const auto action = entry.action;
        auto* item = new ORVAToolBarItem(QRectF(index * width, 0, width, height), localized(entry.captionKey),
                                         [this, action](ui::Control* sender) { (this->*action)(sender); }, this);
        const QString icon = QString::fromLatin1(entry.icon);
        item->setImageItemIcon(ui::Image::named(icon));
        item->setImageItemIcon_Select(ui::Image::named(selectedPicture(icon)));
        item->setTag(entry.tag);
        bar->addSubview(item);
    }
    view()->addSubview(bar);
}

void TextEditViewController::configuerNavBarItems()
{
    ui::NavigationController* navigation = navigationController();
    const bool phone = AppDelegateBiz::isRunningOniPhone();
    // A phone uses the shared back button; a tablet uses a Close button. Both end in
    // askBeforeLeaving.
    if (phone) {
        V_BackButton* backButton = V_BackButton::sharedBackButton()->addTarget(
            this, [this](ui::Control* sender) { back(sender); }, ui::Control::TouchUpInside, QString());
        navigationItem()->setLeftBarButtonItem(new ui::BarButtonItem(backButton));
    } else {
        auto* closeButton = new ui::Button(QRectF(0, 0, 50, 30), ui::Button::Type::Custom);
        closeButton->setTitle(localized("Close"));
        closeButton->titleLabel()->setFont(ui::FontRegistry::fontWithName(QStringLiteral("Helvetica-Bold"), 14)
                                               .value_or(ui::FontRegistry::boldSystemFont(14)));
        closeButton->addTarget(this, [this](ui::Control* sender) { close(sender); }, ui::Control::TouchUpInside);
        navigationItem()->setLeftBarButtonItem(new ui::BarButtonItem(closeButton));
    }
    if (navigation) {
        navigation->navigationBar()->setBackgroundImage(
            ui::Image::named(phone ? QStringLiteral("ios7_nav_tab") : QStringLiteral("ios7_pad_nav")));
        navigation->navigationBar()->setTintColor(Qt::white);
    }
    QRectF titleFrame = viewTitle_->frame();
    // The title view is moved 15 to the left of where its frame put it.
    titleFrame.translate(-titleViewShift, 0);
    viewTitle_->setFrame(titleFrame);
    navigationItem()->setTitleView(viewTitle_);
    fitTitleViewToPane();
}

// A tablet's title items follow the pane's width, so that the full-screen button stays
// under the pointer when the pane widens or narrows.
void TextEditViewController::fitTitleViewToPane()
{
    if (AppDelegateBiz::isRunningOniPhone() || !viewTitle_)
        return;
    const qreal paneWidth = MainViewBiz::newFrameForContentsNavigationControllerView(isFullScreen_).width();
    QRectF frame = viewTitle_->frame();
    // For a 768-wide pane, the title view becomes 768 − 132 = 636 wide. qMax keeps the width from
    // going negative in a narrower pane.
    frame.setWidth(qMax<qreal>(0, paneWidth - 2 * tabletTitleInset));
    viewTitle_->setFrame(frame);
    if (ui::NavigationController* navigation = navigationController())
        navigation->navigationBar()->setNeedsLayout();
}

void TextEditViewController::configuerInputAccessView()
{
    const bool phone = AppDelegateBiz::isRunningOniPhone();
    const qreal width = ui::DeviceProfile::current().bounds().width();
    auto* bar = new ui::View(QRectF(0, 0, width, accessoryBarHeight));
    auto* background = new ui::ImageView(bar->bounds());
    background->setImage(ui::Image::named(QStringLiteral("ios7_pad_icon_bg")));
    bar->addSubview(background);
    constexpr qsizetype keyCount = std::size(accessoryKeys);
    // Keys are spaced floor(300 / 8) = 37 apart from x 5 on a phone, and floor(400 / 8) = 50 apart
    // from x 620 on a tablet. The last key is 50 wide, the others 30.
    const qreal step = std::floor((phone ? 300 : 400) / qreal(keyCount));
    const qreal offset = phone ? 5 : 620;
    const qreal top = phone ? 8 : 10;
    for (qsizetype index = 0; index < keyCount; ++index) {
        const AccessoryKey& key = accessoryKeys[index];
        const qreal keyWidth = index == keyCount - 1 ? 50 : 30;
        auto* button = new ui::Button(QRectF(step * index + offset, top, keyWidth, 30), ui::Button::Type::Custom);
        const QString picture = QString::fromLatin1(key.picture);
        button->setImage(ui::Image::named(picture));
        button->setImage(ui::Image::named(selectedPicture(picture)), ui::Control::Highlighted);
        button->setTag(key.tag);
        button->addTarget(this, [this](ui::Control* sender) { customInputAction(sender); }, ui::Control::TouchUpInside);
        bar->addSubview(button);
    }
    // Only a tablet gets the label left of the keys, which shows the selected text
    // (textViewDidChangeSelection).
    if (!phone) {
        auto* label = new ui::Label(QRectF(20, 7, 580, 44));
        label->setTextAlignment(ui::TextAlignment::Left);
        label->setBackgroundColor(Qt::transparent);
        label->setLineBreakMode(ui::Label::LineBreakMode::TruncatingMiddle);
        bar->addSubview(label);
        selectedTextLabel_ = label;
    }
    editTextView_->setInputAccessoryView(bar);
}

void TextEditViewController::finishToolBarAction(ui::Control* sender)
{
    done_font_theme_set();
    // The tapped control's superview is the tool bar item; qobject_cast gives null for anything
    // else, and then nothing is told.
    if (auto* item = qobject_cast<ORVAToolBarItem*>(sender ? sender->superview() : nullptr))
        item->event_didTouchUpSide(sender);
}

// Leaving.

void TextEditViewController::back(ui::Control*)
{
    editTextView_->resignFirstResponder();
    askBeforeLeaving();
}

void TextEditViewController::close(ui::Control*)
{
    editTextView_->resignFirstResponder();
    askBeforeLeaving();
}

void TextEditViewController::askBeforeLeaving()
{
    // closed_ records that nothing was changed, for the review action in viewDidDisappear. The
    // QPointer lets leave be skipped if the editor is destroyed before the answer comes.
    closed_ = !document_.isChanged();
    const QPointer<TextEditViewController> self(this);
    guardUnsavedText(
        [self] {
            if (self)
                self->leave();
        },
        {}, modifiedAlertTag);
}

// On a phone back to the file list, past the viewer; on a tablet the pane closes.
void TextEditViewController::leave()
{
    if (!AppDelegateBiz::isRunningOniPhone()) {
        ContentsViewBiz::dismissContentsView();
        return;
    }
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    ui::ViewController* list = currentFileList();
    // Goes back to the file list when it is still on the stack, otherwise to the root.
    if (list && navigation->viewControllers().contains(list))
        navigation->popToViewController(list, true);
    else
        navigation->popToRootViewControllerAnimated(true);
}

void TextEditViewController::askBeforeGoingOn(bool offerSave, std::function<void()> goOn)
{
    // Every caller's continuation is queued. Only the first caller raises the alert; later callers
    // wait for the same answer.
    waitingRoads_.append(std::move(goOn));
    if (!question_)
        askModifiedQuestion(goingOnAlertTag, offerSave);
}

void TextEditViewController::askModifiedQuestion(qint64 tag, bool offerSave)
{
    // answerGoingOn reads index 1 as YES (discard) and 2 as Save; any other index stays.
    QStringList others{localized("YES")};
    if (offerSave)
        others.append(localized("Save"));
    auto* alert = new ui::AlertView(QString(), localized("AlertViewModifiedContentKey"), this, localized("NO"), others);
    alert->setTag(tag);
    question_ = alert;
    alert->show();
}

// A discarded text counts as kept: nothing of it is written when the app then ends. A
// failed save has shown "Save Failed" and the user stays. Every road that waited for the
// answer goes on, or stays, with it.
void TextEditViewController::answerGoingOn(qint64 buttonIndex)
{
    // The question and both queues are cleared before any road runs, so a road that asks again
    // starts a new question with fresh queues.
    question_.clear();
    const QList<std::function<void()>> goOns = std::exchange(waitingRoads_, {});
    const QList<std::function<void()>> stays = std::exchange(stayingRoads_, {});
    bool goesOn = false;
    if (buttonIndex == 1) {
        letChangesGo();
        goesOn = true;
    } else if (buttonIndex == 2) {
        save(nullptr);
        // After a save, the roads go on only if the document no longer counts as changed. A failed
        // save keeps the user here and runs the staying roads.
        goesOn = !document_.isChanged();
    }
    for (const std::function<void()>& road : goesOn ? goOns : stays) {
        if (road)
            road();
    }
}

bool TextEditViewController::isOnItsNavigationStack()
{
    ui::NavigationController* navigation = navigationController();
    return navigation && navigation->viewControllers().contains(this);
}

void TextEditViewController::runAfterLeaving(std::function<void()> run)
{
    afterLeaving_.append(std::move(run));
}

void TextEditViewController::runWhatWaitedForLeaving()
{
    // Nothing runs while the editor is still on its stack; the list is kept for a later
    // disappearance.
    if (afterLeaving_.isEmpty() || isOnItsNavigationStack())
        return;
    // The list is emptied by exchange, so each action runs once. Each is posted to the main thread
    // rather than run inside the disappearance.
    for (const std::function<void()>& waiting : std::exchange(afterLeaving_, {}))
        ns::MainThread::post(waiting);
}

void TextEditViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    // The leaving and going-on questions share answerGoingOn. The overwrite and kept-text alerts
    // have their own handlers.
    if (alertView.tag() == overwriteAlertTag) {
        answerOverwrite(buttonIndex);
        return;
    }
    if (alertView.tag() == goingOnAlertTag || alertView.tag() == modifiedAlertTag)
        answerGoingOn(buttonIndex);
    else if (alertView.tag() == keptTextAlertTag)
        answerKeptText(buttonIndex);
}

void TextEditViewController::fullscreen(ui::Button* sender)
{
    // The navigation view is sized for the state being left. finishFullOrBack sizes it again for
    // the new state after the settle delay.
    if (ui::NavigationController* navigation = navigationController())
        navigation->view()->setFrame(MainViewBiz::newFrameForContentsNavigationControllerView(isFullScreen_));
    const bool entering = !isFullScreen_;
    if (entering)
        ContentsViewBiz::showContentsViewToFullScreen();
    else
        ContentsViewBiz::showContentsViewToBack();
    isFullScreen_ = entering;
    fitTitleViewToPane();
    if (sender)
        showFullScreenState(sender);
    editTextView_->setIsFullScreenForiPad(entering);
    configureEditModeToolBar();
    editTextView_->configureViewContents(interfaceOrientation());
    layoutBackground();
    refreshFontSetViewFrame();
    // The keyboard's going restores this frame, so it follows the pane's new width.
    savedEditFrame_ = editTextView_->frame();
    const QPointer<TextEditViewController> self(this);
    // The QPointer skips the second step if the editor is gone by then.
    ns::Scheduler::performAfterDelay(fullScreenSettleDelay, [self] {
        if (self)
            self->finishFullOrBack();
    });
}

void TextEditViewController::finishFullOrBack()
{
    if (ui::NavigationController* navigation = navigationController())
        navigation->view()->setFrame(MainViewBiz::newFrameForContentsNavigationControllerView(isFullScreen_));
    editTextView_->resignFirstResponder();
}

// The text view tells.

void TextEditViewController::textViewDidBeginEditing(ui::TextView&)
{
    // The font and theme pages are closed once typing starts.
    isEnterText_ = true;
    done_font_theme_set();
}

bool TextEditViewController::textViewShouldEndEditing(ui::TextView&)
{
    isEnterText_ = false;
    return true;
}

void TextEditViewController::textViewDidChangeSelection(ui::TextView& textView)
{
    // Only the tablet's accessory bar has the label.
    if (!selectedTextLabel_)
        return;
    const ns::Range selection = textView.selectedRange();
    selectedTextLabel_->setText(textView.text().mid(selection.location, selection.length));
}

// The snapshots.

void TextEditViewController::resetSavePoints()
{
    document_.resetSnapshots(currentSavePoint());
}

// A restore's echo is not recorded, and starts nothing.
void TextEditViewController::textViewDidChange(ui::TextView&)
{
    // document_.change returns false for a restore's echo, so autosave, growth and caret following
    // run only for real changes.
    if (!document_.change(currentSavePoint()))
        return;
    autoSaveTimerStart();
    growContentHeight();
    followCaret();
}

void TextEditViewController::growContentHeight()
{
    const QSizeF size = editTextView_->contentSize();
    // Each recorded change adds 40 to the content height.
    editTextView_->setContentSize(QSizeF(size.width(), size.height() + contentGrowth));
}

// The caret stays above the bottom inset.
void TextEditViewController::followCaret()
{
    // For example, with offset y 100, height 500 and insets 30 and 200, the visible bottom is 370.
    // A caret ending at 400 overflows by 30, so the view scrolls to y 137.
    OrvaTextEditView* text = editTextView_;
    const QRectF caret = text->caretRectForPosition(text->selectedRange().location);
    const QPointF offset = text->contentOffset();
    const ui::EdgeInsets insets = text->contentInset();
    const qreal visibleBottom = offset.y() + text->bounds().height() - insets.bottom - insets.top;
    const qreal overflow = caret.bottom() - visibleBottom;
    if (overflow <= 0)
        return;
    const QPointF target(offset.x(), offset.y() + overflow + caretFollowMargin);
    const QPointer<OrvaTextEditView> guarded(text);
    ui::View::animate(caretFollowDuration, [guarded, target] {
        if (guarded)
            guarded->setContentOffset(target);
    });
}

void TextEditViewController::didStart_undo()
{
    // While a restore is pending, further undo and redo keys are ignored.
    if (undoRedoBusy_)
        return;
    // The offset is taken before the restore, so didEnd_undo can return the view to the same
    // scroll position.
    const QPointF offset = editTextView_->contentOffset();
    // undo moves the history's index at once. At the oldest snapshot, nothing happens.
    const std::optional<TextEditSavePoint> point = document_.undo();
    if (!point)
        return;
    textContentOffset_ = offset;
    startRestore(*point, true);
}

void TextEditViewController::didStart_redo()
{
    if (undoRedoBusy_)
        return;
    if (const std::optional<TextEditSavePoint> point = document_.redo())
        startRestore(*point, false);
}

// The snapshot was chosen when the key was pressed; the overlay shows until it is back.
void TextEditViewController::startRestore(const TextEditSavePoint& point, bool undo)
{
    // The busy flag and overlay last until didEnd_undo or didEnd_redo clears them. The overlay
    // goes on the navigation controller when there is one.
    undoRedoBusy_ = true;
    ORVABiz::showIndicating(navigationController() ? static_cast<QObject*>(navigationController()) : this);
    const QPointer<TextEditViewController> self(this);
    ns::onMainThread([self, point, undo] {
        if (!self)
            return;
        if (undo)
            self->didEnd_undo(point);
        else
            self->didEnd_redo(point);
    });
}

void TextEditViewController::restore(const TextEditSavePoint& point)
{
    editTextView_->setText(point.textContent());
    editTextView_->setSelectedRange(point.selectRange());
    // This makes the next reported change count as the restore's echo, so setting the text is not
    // recorded as a new snapshot.
    document_.restored();
}

void TextEditViewController::didEnd_undo(const TextEditSavePoint& point)
{
    restore(point);
    undoRedoBusy_ = false;
    ORVABiz::dismissIndicating();
    // The offset is set without animation.
    editTextView_->setContentOffset(textContentOffset_, false);
}

void TextEditViewController::didEnd_redo(const TextEditSavePoint& point)
{
    restore(point);
    undoRedoBusy_ = false;
    ORVABiz::dismissIndicating();
    scrollSelectionToVisible();
}

void TextEditViewController::refreshButtonStatus()
{
    ui::View* bar = editTextView_->inputAccessoryView();
    if (!bar)
        return;
    if (ui::View* undoKey = bar->viewWithTag(undoKeyTag))
        undoKey->setUserInteractionEnabled(currentPoint() != 0);
    if (ui::View* redoKey = bar->viewWithTag(redoKeyTag))
        redoKey->setUserInteractionEnabled(currentPoint() < numberOfSavePoints());
}

// The keyboard and the accessory bar.

void TextEditViewController::observeKeyboard(bool observe)
{
    ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
    const QObject* observer = this;
    // Both observers are removed first, so repeated calls never register twice, and passing false
    // only removes them.
    center.removeObserver(observer, ui::Keyboard::willShowNotification);
    center.removeObserver(observer, ui::Keyboard::willHideNotification);
    if (!observe)
        return;
    center.addObserver(observer, ui::Keyboard::willShowNotification, nullptr,
                       [this](const ns::Notification& notification) { keyboardWillShow(notification); });
    center.addObserver(observer, ui::Keyboard::willHideNotification, nullptr,
                       [this](const ns::Notification& notification) { keyboardWillHide(notification); });
}

void TextEditViewController::keyboardWillShow(const ns::Notification& notification)
{
    // keyboardShown_ stops a second show notification from shrinking the frame again.
    if (keyboardShown_ || !editTextView_)
        return;
    const QRectF keyboard = notification.userInfo().value(ui::Keyboard::frameEndUserInfoKey).toRectF();
    // For example, on a 1024-high tablet screen with the keyboard's top at 700, the overlap is
    // 324, less 49 is 275. The frame then loses 280 with the gap.
    qreal overlap = ui::DeviceProfile::current().bounds().height() - keyboard.top();
    if (!AppDelegateBiz::isRunningOniPhone())
        overlap -= tabletToolBarAllowance;
    QRectF frame = editTextView_->frame();
    frame.setHeight(frame.height() - overlap - keyboardGap);
    editTextView_->setFrame(frame);
    scrollSelectionToVisible();
    keyboardShown_ = true;
}

void TextEditViewController::keyboardWillHide(const ns::Notification&)
{
    keyboardShown_ = false;
    if (!editTextView_)
        return;
    QRectF frame = savedEditFrame_;
    // With the search-and-replace bar showing, the top moves down 44 and the height shrinks by the
    // same amount.
    if (isSearchText_ && isSearchReplaceText_)
        frame.adjust(0, replaceBarHeight, 0, 0);
    editTextView_->setFrame(frame);
}

void TextEditViewController::scrollSelectionToVisible()
{
    editTextView_->scrollRangeToVisible(editTextView_->selectedRange());
}

void TextEditViewController::customInputAction(ui::Control* sender)
{
    if (!sender)
        return;
    // Scrolling is enabled before any key acts.
    editTextView_->setScrollEnabled(true);
    switch (sender->tag()) {
    case tabKeyTag:
        editTextView_->insertText(QStringLiteral("\t"));
        // The tab is inserted by code, so the change is reported here directly to record it and
        // start autosave.
        textViewDidChange(*editTextView_);
        break;
    case headKeyTag:
        editTextView_->setSelectedRange({0, 0});
        scrollSelectionToVisible();
        break;
    case previousKeyTag:
        moveSelectionByCharacter(false);
        break;
    case nextKeyTag:
        moveSelectionByCharacter(true);
        break;
    case tailKeyTag: {
        const QPointer<TextEditViewController> self(this);
        // The move to the end starts after a short delay; the QPointer skips it if the editor is
        // gone.
        ns::Scheduler::performAfterDelay(tailDelay, [self] {
            if (self)
                self->setTextPointEnd();
        });
        break;
    }
    case redoKeyTag:
        didStart_redo();
        break;
    case undoKeyTag:
        didStart_undo();
        break;
    case hideKeyboardKeyTag:
        previewText();
        scrollSelectionToVisible();
        break;
    default:
        break;
    }
}

// One character back or on, never between a CR and its LF nor inside a surrogate pair.
void TextEditViewController::moveSelectionByCharacter(bool forward)
{
    const QString text = editTextView_->text();
    const ns::Range selection = editTextView_->selectedRange();
    const qsizetype start = forward ? CharacterBoundary::after(text, selection.location)
                                    : CharacterBoundary::before(text, selection.location);
    // At the start or end of the text there is nowhere to go, and the selection stays.
    if (start == selection.location)
        return;
    qsizetype end = start;
    // A selection moves both ends by one character. For example, {4, 3} moved forward becomes {5,
    // 3} when no pair is crossed. qMax keeps the length from going below 0.
    if (selection.length > 0)
        end = forward ? CharacterBoundary::after(text, selection.end()) : CharacterBoundary::before(text, selection.end());
    editTextView_->setSelectedRange({start, qMax(start, end) - start});
    scrollSelectionToVisible();
}

void TextEditViewController::setTextPointEnd()
{
    tryTextPointEnd(tailAttempts);
}

// Scrolls to the bottom, then selects the last character; a scroll that is cut short is
// tried again, a bounded number of times.
void TextEditViewController::tryTextPointEnd(int attemptsLeft)
{
    OrvaTextEditView* text = editTextView_;
    const qreal contentHeight = text->contentSize().height();
    const qreal viewHeight = text->bounds().height();
    // When the whole text fits, no scroll is needed. The text is selected and then collapsed to a
    // caret at its end.
    if (contentHeight <= viewHeight) {
        const qsizetype length = text->text().size();
        text->setSelectedRange({0, length});
        text->setSelectedRange({length, 0});
        return;
    }
    const QPointF target(0, contentHeight - viewHeight);
    const QPointer<TextEditViewController> self(this);
    ui::View::animate(
        tailScrollDuration, [text, target] { text->setContentOffset(target); },
        [self, target, attemptsLeft](bool) {
            if (!self)
                return;
            // The exact offset is compared. If it was not reached, the scroll is retried after the
            // delay until the attempts run out; then the last character is selected anyway.
            const bool reached = self->editTextView_->contentOffset() == target;
            ns::Scheduler::performAfterDelay(tailDelay, [self, reached, attemptsLeft] {
                if (!self)
                    return;
                if (reached || attemptsLeft <= 1)
                    self->setSelectRangePoint();
                else
                    self->tryTextPointEnd(attemptsLeft - 1);
            });
        });
}

void TextEditViewController::setSelectRangePoint()
{
    const QString text = editTextView_->text();
    // The selection covers the last whole character, so a surrogate pair or a CR-LF pair is
    // selected together.
    const qsizetype start = CharacterBoundary::before(text, text.size());
    editTextView_->setSelectedRange({start, text.size() - start});
}

void TextEditViewController::previewText()
{
    // The hide-keyboard key ends editing, which lowers the keyboard.
    editTextView_->resignFirstResponder();
}
