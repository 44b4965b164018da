// The editor's search and replace through its search and replace bars, and the
// statistics pop-up. Every range is one of the exact text: a replace edits that text,
// so that the bytes around the replaced ranges stay the file's own.
#include "editor/TextEditViewController.h"

#include "app/AppDelegateBiz.h"
#include "app/MainViewBiz.h"
#include "app/ORVABiz.h"
#include "app/StaticObjects.h"
#include "editor/ReplaceTextViewController.h"
#include "editor/SearchViewController.h"
#include "editor/ShowSubViewController.h"
#include "editor/TextSearch.h"
#include "editor/TextStatistics.h"
#include "kit/ORVALoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"

namespace {

constexpr qint64 loadingTag = 1;
constexpr qint32 loadingViewType = 1;
// Delays are in seconds. countDidEnd waits firstItemDelay minus countDelay, 0.05 − 0.01 = 0.04 s,
// after the counting ends.
constexpr double countDelay = 0.01;
constexpr double firstItemDelay = 0.05;
constexpr double scrollDelay = 0.05;
constexpr double statisticsDelay = 0.05;
constexpr double noResultShowTime = 1.0;
// The same duration slides the replace bar in and out; an unanimated hide uses 0.
constexpr double replaceBarSlide = 0.5;
constexpr qreal noResultHeight = 50;
constexpr qreal noResultWidth = 200;
constexpr qreal noStepWidth = 300;
// On a phone the text's inset is savedEditFrame_.top() minus 64. For example, a saved top of 88
// gives an inset of 24.
constexpr qreal replaceBarTop = 64;
// The bar's resting centre sits at y −22, above the view's top edge, so a bar 44 high rests just
// out of sight.
constexpr qreal replaceBarHalfHeight = 22;
// The statistics wrap lines at the text view's width less 8. For example, a 320-wide view wraps at
// 312.
constexpr qreal layoutWidthAllowance = 8;

using ns::localized;

// The search state all editors share; one editor shows at a time.
struct SharedSearch {
    // Cleared when a search finds nothing, when a search ends with an alert, and after a
    // replace-all. Next and previous do nothing while it is empty.
    QString currentSearchText;
    // The length of the last selected match. searchNext starts at the selection's location plus
    // this value, so it skips the current match. For example, a match at 10 with length 3 makes
    // the next search start at 13.
    qint32 searchStep = 0;
    // Both rest values are stored when the bar is shown and read back when it is hidden, so the
    // hide restores what the show changed.
    QPointF replaceBarRestCentre;
    QRectF frameBeforeReplaceBar;
};

SharedSearch& shared()
{
    // One function-local instance serves the whole process and is built on first use.
    static SharedSearch state;
    return state;
}

} // namespace

QString TextEditViewController::currentSearchText()
{
    return shared().currentSearchText;
}

qint32 TextEditViewController::searchStep()
{
    return shared().searchStep;
}

// Opening.

void TextEditViewController::showSearchPage()
{
    // The flags are set before the bar opens. The call passes no sender, and searchInTextView
    // ignores the sender anyway.
    isSearchText_ = true;
    isEnterText_ = false;
    done_font_theme_set();
    search(nullptr);
}

void TextEditViewController::search(ui::Control* sender)
{
    searchInTextView(sender);
}

void TextEditViewController::searchInTextView(ui::Control*)
{
    // At most one search bar exists at a time. A navigation controller is required because the bar
    // attaches to its view.
    if (searchViewController_ || !navigationController())
        return;
    // A phone uses the plain layout name; a tablet appends _iPad_Full in full screen and _iPad
    // otherwise.
    QString nibName = QStringLiteral("SearchViewController_edit");
    if (!AppDelegateBiz::isRunningOniPhone())
        nibName += isFullScreen_ ? QStringLiteral("_iPad_Full") : QStringLiteral("_iPad");
    auto* bar = new SearchViewController(nibName, navigationController()->view(), this);
    bar->setDelegate(this);
    bar->setIsFullScreen(isFullScreen_);
    bar->setIsTextSearch(true);
    bar->showSearchBar();
    searchViewController_ = bar;
    isSearching_ = true;
    // The bar is also stored in the shared static objects, alongside this controller's pointer.
    StaticObjects::shareCurrentStaticObjects()->setSearchVC(bar);
}

// The bar is dropped once it has slid out.
void TextEditViewController::dropSearchViewController()
{
    // The member is cleared before anything else, so a call made during the slide-out sees no bar.
    // The bar's delegate is cleared so the sliding bar sends nothing back. Deletion waits the
    // slide-out time, and the QPointer skips a bar already gone.
    const QPointer<SearchViewController> bar = searchViewController_;
    searchViewController_ = nullptr;
    if (!bar)
        return;
    bar->setDelegate(nullptr);
    ns::Scheduler::performAfterDelay(SearchViewController::slideOutDuration, [bar] {
        if (bar)
            bar->deleteLater();
    });
}

void TextEditViewController::removeSearchBar()
{
    if (searchViewController_) {
        // The bar is hidden and its keyboard dismissed at once; the object itself is deleted only
        // after the slide-out delay.
        searchViewController_->view()->setHidden(true);
        searchViewController_->searchBarView()->resignFirstResponder();
    }
    isSearching_ = false;
    handleRemoveSearchBar_ = true;
    dropSearchViewController();
}

void TextEditViewController::didFinishSearch()
{
    isSearchText_ = false;
    dropSearchViewController();
    // Finishing a search also slides the replace bar away, animated.
    hideReplaceView();
}

// Searching.

ns::Range TextEditViewController::searchText(const QString& text, const QString& sourceText, qint64 option) const
{
    // The raw option is cast straight to TextSearch::Option.
    return TextSearch::searchText(text, sourceText, TextSearch::Option(option));
}

void TextEditViewController::didSearchText(const QString&) {}

void TextEditViewController::selectMatch(ns::Range match)
{
    editTextView_->setSelectedRange({match.location, 0});
    editTextView_->setSelectedRange(match);
    editTextView_->becomeFirstResponder();
    scrollSelectionToVisible();
    // The step is the match's length, so the following Next starts just past this match.
    shared().searchStep = qint32(match.length);
}

void TextEditViewController::searchText(const QString& text)
{
    // The key is stored before the empty check, so an empty search text also clears the key. The
    // replace bar is hidden without animation and any old label is removed.
    shared().currentSearchText = text;
    hideReplaceView_animationNO();
    removeNoResultLabel();
    if (text.isEmpty())
        return;
    if (searchViewController_)
        searchViewController_->searchBarView()->resignFirstResponder();
    // The forward search runs over the whole current text, not from the selection.
    const ns::Range found = searchText(text, editTextView_->text(), TextSearch::Forwards);
    // A zero-length result means no match. Clearing both the key and the bar's text makes Next and
    // Previous do nothing afterwards.
    if (!found.length) {
        if (searchViewController_)
            searchViewController_->searchBarView()->setText(QString());
        shared().currentSearchText = QString();
        showNoResultLabel(localized("No Search Result"), noResultWidth);
        return;
    }
    // The order matters: the caret goes to the match's end first and that spot is scrolled into
    // view, and only then is the whole match selected.
    editTextView_->setSelectedRange({found.end(), 0});
    scrollSelectionToVisible();
    editTextView_->setSelectedRange(found);
    // Next goes on past this match even when the counting selects none.
    shared().searchStep = qint32(found.length);
    // The overlay stays up until countDidEnd or endSearchWithAlert removes it. The replace bar
    // slides in while the counting is scheduled.
    ORVALoadingView::showLoadingView(this, loadingTag, localized("Please wait"), QString(), loadingViewType);
    showReplaceView();
    const QPointer<TextEditViewController> self(this);
    ns::Scheduler::performAfterDelay(countDelay, [self, text] {
        if (self)
            self->showAllResult(text);
    });
}

// The expression runs on its own thread behind the overlay; the first match is selected
// as long after the counting as it was after the search.
void TextEditViewController::showAllResult(const QString& text)
{
    const QPointer<TextEditViewController> self(this);
    // The text is copied into the lambda, so edits made during the count do not affect it. Asking
    // for one range beyond tooManyMatches is enough to detect too many without counting them all.
    // For example, with a limit of 500, reaching 501 ranges triggers the alert.
    backgroundSearch_.start([self, text, source = editTextView_->text()](const std::atomic<bool>& cancelled) {
        const TextSearch::Matches matches = TextSearch::matchRanges(text, source, tooManyMatches + 1, &cancelled);
        // The work returns a closure that passes the matches on only while the controller still
        // exists.
        return [self, matches] {
            if (self)
                self->countDidEnd(matches);
        };
    });
}

void TextEditViewController::countDidEnd(const TextSearch::Matches& matches)
{
    // A search that ran too long ends with its own alert, whatever ranges it did return.
    if (matches.tooLong) {
        tellSearchTooLong();
        return;
    }
    if (matches.ranges.size() > tooManyMatches) {
        tellTooManyMatches();
        return;
    }
    // With no match, the flag is false and the old range stays but goes unused.
    bool_needShowFirstItem_ = !matches.ranges.isEmpty();
    if (!matches.ranges.isEmpty())
        range_needShowFirstItem_ = matches.ranges.first();
    // The overlay is removed here only on success; both alert paths remove it in
    // endSearchWithAlert.
    ORVALoadingView::removeLoadingView(this);
    const QPointer<TextEditViewController> self(this);
    ns::Scheduler::performAfterDelay(firstItemDelay - countDelay, [self] {
        if (self)
            self->showFirstItem();
    });
}

void TextEditViewController::tellTooManyMatches()
{
    endSearchWithAlert("ResultTooMuch");
}

void TextEditViewController::tellSearchTooLong()
{
    endSearchWithAlert("SearchTookTooLong");
}

void TextEditViewController::endSearchWithAlert(const char* messageKey)
{
    // Clearing the pending flag turns any first-match selection already scheduled into a no-op.
    bool_needShowFirstItem_ = false;
    auto* alert = new ui::AlertView(QString(), localized(messageKey), nullptr, localized("OK"));
    alert->show();
    ORVALoadingView::removeLoadingView(this);
    shared().currentSearchText = QString();
    if (searchViewController_)
        searchViewController_->searchBarView()->setText(QString());
    hideReplaceView();
}

void TextEditViewController::showFirstItem()
{
    // The flag is cleared after use, so each count selects its first match at most once.
    if (!bool_needShowFirstItem_)
        return;
    selectMatch(range_needShowFirstItem_);
    bool_needShowFirstItem_ = false;
}

void TextEditViewController::searchNext(const QString&)
{
    removeNoResultLabel();
    // The stored key is used; the parameter is ignored.
    const QString key = shared().currentSearchText;
    if (key.isEmpty())
        return;
    const QString text = editTextView_->text();
    // For example, a selection at 40 with a step of 5 starts at 45. A start past the text's end,
    // as after the text shrank, stops without showing a label.
    const qsizetype start = editTextView_->selectedRange().location + shared().searchStep;
    if (start > text.size())
        return;
    const ns::Range found = TextSearch::findNext(key, text, start);
    // While a first match is still pending, no "nothing further" label is shown.
    if (found.length)
        selectMatch(found);
    else if (!bool_needShowFirstItem_)
        showNoResultLabel(localized("No Search Next"), noStepWidth);
}

void TextEditViewController::searchPrevious(const QString&)
{
    removeNoResultLabel();
    const QString key = shared().currentSearchText;
    if (key.isEmpty())
        return;
    // The backward search starts from the selection's start, so the current match itself is not
    // found again.
    const ns::Range found = TextSearch::findPrevious(key, editTextView_->text(), editTextView_->selectedRange().location);
    if (found.length)
        selectMatch(found);
    else if (!bool_needShowFirstItem_)
        showNoResultLabel(localized("No Search Previous"), noStepWidth);
}

void TextEditViewController::searchFirst(ui::Control*)
{
    // This runs the same backward search as searchPrevious, but it neither removes nor shows a
    // label and does not check for an empty key.
    const ns::Range found = TextSearch::findPrevious(shared().currentSearchText, editTextView_->text(),
                                                     editTextView_->selectedRange().location);
    if (found.length)
        selectMatch(found);
}

// The no-result label.

void TextEditViewController::showNoResultLabel(const QString& text, qreal width)
{
    // The label is the given width by 50 high and centred on the text view. If Cochin-Bold is not
    // available, value_or falls back to the bold system font at 15. The label removes itself after
    // one second unless it is already gone.
    auto* label = new ui::Label(QRectF(0, 0, width, noResultHeight));
    label->setTag(noResultLabelTag);
    label->setCenter(editTextView_->frame().center());
    label->setFont(ui::FontRegistry::fontWithName(QStringLiteral("Cochin-Bold"), 15)
                       .value_or(ui::FontRegistry::boldSystemFont(15)));
    label->setTextColor(Qt::red);
    label->setBackgroundColor(Qt::lightGray);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(text);
    view()->addSubview(label);
    const QPointer<ui::Label> guarded(label);
    ns::Scheduler::performAfterDelay(noResultShowTime, [guarded] {
        if (!guarded)
            return;
        guarded->removeFromSuperview();
        guarded->deleteLater();
    });
}

void TextEditViewController::removeNoResultLabel()
{
    // The check keeps the controller's own view from being removed should the tag lookup return
    // it. Only one tagged label goes per call.
    ui::View* label = view()->viewWithTag(noResultLabelTag);
    if (!label || label == view())
        return;
    label->removeFromSuperview();
    label->deleteLater();
}

// The replace bar.

void TextEditViewController::doReplaceFunction()
{
    showReplaceView();
}

// The bar rests above the editor's top and slides down onto the text, which makes room.
void TextEditViewController::showReplaceView()
{
    const bool phone = AppDelegateBiz::isRunningOniPhone();
    // On a phone the text starts lower by what the screen's top band takes.
    const qreal inset = phone ? savedEditFrame_.top() - replaceBarTop : 0;
    // The text view's top moves down by this shift while its bottom stays, so its height shrinks
    // by the same amount. For example, a bar height of 44 with an inset of 24 gives 68.
    const qreal shift = ReplaceTextViewController::barHeight + inset;
    // The flag is set even when the bar already shows.
    isSearchReplaceText_ = true;
    if (replaceViewController_ && replaceViewController_->isShow())
        return;
    QString nibName = QStringLiteral("ReplaceTextViewController");
    if (!phone)
        nibName += isFullScreen_ ? QStringLiteral("_iPad_Full") : QStringLiteral("_iPad");
    auto* bar = new ReplaceTextViewController(nibName, this);
    bar->setDelegate(this);
    replaceViewController_ = bar;
    const qreal navigationWidth =
        navigationController() ? navigationController()->navigationBar()->frame().width() : view()->frame().width();
    // The rest centre is centred across the navigation bar's width, or the view's width without
    // one.
    shared().replaceBarRestCentre = QPointF(navigationWidth / 2, -replaceBarHalfHeight);
    view()->addSubview(bar->view());
    bar->view()->setCenter(shared().replaceBarRestCentre);
    // The frame before the bar is stored so that hideReplaceView can restore it exactly.
    shared().frameBeforeReplaceBar = editTextView_->frame();
    QRectF barFrame = bar->view()->frame();
    // Only the bar's top changes; its height and x stay as loaded.
    barFrame.moveTop(savedEditFrame_.top());  // where the text starts
    const QRectF textFrame = editTextView_->frame().adjusted(0, shift, 0, 0);
    const QPointer<ReplaceTextViewController> guarded(bar);
    const QPointer<OrvaTextEditView> text(editTextView_);
    // isShow is set before the slide, so a second call during the animation returns early.
    bar->setIsShow(true);
    ui::View::animate(replaceBarSlide, [guarded, text, barFrame, textFrame] {
        if (guarded)
            guarded->view()->setFrame(barFrame);
        if (text)
            text->setFrame(textFrame);
    });
}

void TextEditViewController::hideReplaceView()
{
    hideReplaceView(true);
}

void TextEditViewController::hideReplaceView_animationNO()
{
    hideReplaceView(false);
}

void TextEditViewController::hideReplaceView(bool animated)
{
    isSearchReplaceText_ = false;
    // The flag is cleared even when there is no bar to hide.
    const QPointer<ReplaceTextViewController> bar = replaceViewController_;
    if (!bar || !bar->isShow())
        return;
    // The member is cleared at once, so a new showReplaceView builds a fresh bar while this one
    // slides out. The old bar is deleted only in the completion block.
    replaceViewController_ = nullptr;
    bar->setIsShow(false);
    const QPointer<OrvaTextEditView> text(editTextView_);
    const QPointF rest = shared().replaceBarRestCentre;
    const QRectF before = shared().frameBeforeReplaceBar;
    ui::View::animate(
        animated ? replaceBarSlide : 0,
        [bar, text, rest, before] {
            if (bar)
                bar->view()->setCenter(rest);
            if (text)
                text->setFrame(before);
        },
        [bar](bool) {
            if (!bar)
                return;
            bar->view()->removeFromSuperview();
            bar->deleteLater();
        });
}

void TextEditViewController::replaceSelectedResultDidFinish()
{
    hideReplaceView();
}

// Replacing.

void TextEditViewController::replaceCurrentSelectedResult(const QString& replacement)
{
    // A replace happens only when the selection equals the key ignoring case and differs from the
    // replacement. For example, with key "cat", a selection "Cat" and replacement "dog" is
    // replaced, while a replacement of "Cat" changes nothing.
    const ns::Range selection = editTextView_->selectedRange();
    const QString selected = editTextView_->text().mid(selection.location, selection.length);
    const QString key = shared().currentSearchText;
    if (selected == replacement || key.isEmpty() || selected.compare(key, Qt::CaseInsensitive) != 0)
        return;
    editTextView_->replace(selection, replacement);
    // The selection then covers the inserted text, and the controller's change handling is run by
    // hand after the edit.
    editTextView_->setSelectedRange({selection.location, replacement.size()});
    textViewDidChange(*editTextView_);
    const QPointer<TextEditViewController> self(this);
    // The selection is scrolled into view after the delay, and the indicator is then dismissed in
    // scrollTextView.
    ns::Scheduler::performAfterDelay(scrollDelay, [self] {
        if (self)
            self->scrollTextView();
    });
}

void TextEditViewController::replaceAllSelectedResults(const QString& replacement)
{
    const QString key = shared().currentSearchText;
    // The method stops on a null key or on a replacement exactly equal to the key.
    if (key.isNull() || replacement == key)
        return;
    ORVALoadingView::showLoadingView(this, loadingTag, localized("Please wait"), QString(), loadingViewType);
    const QPointer<TextEditViewController> self(this);
    backgroundSearch_.start(
        [self, key, replacement, before = editTextView_->text()](const std::atomic<bool>& cancelled) {
            const TextSearch::Replaced replaced = TextSearch::replaceAll(key, before, replacement, &cancelled);
            return [self, before, replaced, replacement] {
                if (self)
                    self->replaceAllDidEnd(before, replaced, replacement);
            };
        });
}

// A text that changed while the replacement ran keeps the change: the replacement is
// dropped.
void TextEditViewController::replaceAllDidEnd(const QString& before, const TextSearch::Replaced& replaced,
                                              const QString& replacement)
{
    ORVALoadingView::removeLoadingView(this);
    // The overlay is removed before any outcome is checked, so every path leaves it gone.
    if (replaced.tooLong) {
        tellSearchTooLong();
        return;
    }
    const std::optional<QString>& after = replaced.text;
    // No text back, or a view that no longer holds the text from before, leaves the view as it is.
    if (!after || editTextView_->text() != before)
        return;
    // Nothing matched: no change, so no snapshot that would count as one.
    if (*after != before) {
        editTextView_->setText(*after);
        textViewDidChange(*editTextView_);
    }
    // The key is cleared, so Next and Previous stop until a new search.
    shared().currentSearchText = QString();
    bool_needShowFirstItem_ = true;
    // The range from the last count is reused with its location clamped to the new length and its
    // length set to the replacement's size. For example, {10, 3} with replacement "dogs" in a
    // 100-long text gives {10, 4}, and a location of 120 in a 100-long text gives {100, 0}.
    const qsizetype location = qMin(range_needShowFirstItem_.location, after->size());
    range_needShowFirstItem_ = {location, qMin(replacement.size(), after->size() - location)};
    const QPointer<TextEditViewController> self(this);
    ns::Scheduler::performAfterDelay(firstItemDelay, [self] {
        if (self)
            self->showFirstItem();
    });
}

void TextEditViewController::scrollTextView()
{
    scrollSelectionToVisible();
    ORVABiz::dismissIndicating();
}

// Statistics.

void TextEditViewController::statistics(ui::Control* sender)
{
    // The toolbar action is finished first, then the overlay shows and the statistics follow after
    // 0.05 s.
    finishToolBarAction(sender);
    ORVALoadingView::showLoadingView(this, loadingTag, localized("Please wait"), QString(), loadingViewType);
    const QPointer<TextEditViewController> self(this);
    ns::Scheduler::performAfterDelay(statisticsDelay, [self] {
        if (self)
            self->showStatisticsResults();
    });
}

void TextEditViewController::showStatisticsResults()
{
    const QString text = editTextView_->text();
    const quint64 characters = TextStatistics::characters(text);
    // Lines are counted by wrapping the text in the view's font; characters and paragraphs ignore
    // layout.
    const quint64 lines =
        TextStatistics::lines(text, editTextView_->font(), editTextView_->frame().width() - layoutWidthAllowance);
    ORVALoadingView::removeLoadingView(this);
    const quint64 paragraphs = TextStatistics::paragraphs(text);
    // A statistics page already showing is taken down before the new one is built.
    if (showStatisticsView_)
        hideShowSubView();
    auto* page = new ShowSubViewController(this);
    page->setNumber_char(characters);
    page->setNumber_line(lines);
    page->setNumber_paragragh(paragraphs);
    page->setSubViewType(ShowSubViewController::statisticsPageType);
    page->setDelegate(this);
    page->view();
    page->statisticsView()->setBackgroundColor(Qt::transparent);
    showStatisticsView_ = page;
    // The keyboard would cover the pop-up.
    editTextView_->resignFirstResponder();
    // On a phone the page goes into this controller's view; on a tablet it goes to MainViewBiz.
    if (AppDelegateBiz::isRunningOniPhone())
        view()->addSubview(page->view());
    else
        MainViewBiz::showiPadViewController(page->view());
    // The navigation bar takes no input while the page shows; hideShowSubView turns it back on.
    if (ui::NavigationController* navigation = navigationController())
        navigation->navigationBar()->setUserInteractionEnabled(false);
    StaticObjects::shareCurrentStaticObjects()->setStaticStatisticsPage(page);
}

void TextEditViewController::hideShowSubView()
{
    const QPointer<ShowSubViewController> page = showStatisticsView_;
    showStatisticsView_ = nullptr;
    if (page) {
        ui::View* shown = page->view();
        // On a tablet the view holding the page is removed and deleted too; on a phone only the
        // page's own view leaves.
        ui::View* container = AppDelegateBiz::isRunningOniPhone() ? nullptr : shown->superview();
        shown->removeFromSuperview();
        if (container) {
            container->removeFromSuperview();
            container->deleteLater();
        }
        page->setDelegate(nullptr);
        page->deleteLater();
    }
    // Input is re-enabled even when no page was showing.
    if (ui::NavigationController* navigation = navigationController())
        navigation->navigationBar()->setUserInteractionEnabled(true);
}
