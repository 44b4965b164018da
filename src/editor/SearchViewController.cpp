/*
 * Builds the search bar's view in code, picking its buttons from the interface file's name, and
 * slides it into and out of a parent view. loadView lays out a background, a row of fixed-width
 * buttons and a search field; viewDidLoad sets the field's delegate and placeholder and parks the
 * view above the top edge. Typed text is kept in searchString_, and the keys and buttons go to the
 * delegate. The done button, the cancel key, and a search with a delegate that has no search
 * handler all close the bar.
 */
#include "editor/SearchViewController.h"

#include "app/AppDelegateBiz.h"
#include "editor/BarButtonRow.h"
#include "editor/SearchViewControllerDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"

namespace {

constexpr qreal fieldTop = 0;
constexpr qreal arrowWidth = 36;
constexpr qreal doneWidth = 56;
constexpr qreal wordButtonWidth = 68;

} // namespace

SearchViewController::SearchViewController(const QString& nibName, ui::View* targetView, QObject* parent)
    : ViewController(parent), nibName_(nibName), viewParent_(targetView)
{
}

SearchViewController::SearchViewController(const QString& nibName, QObject* parent)
    : SearchViewController(nibName, nullptr, parent)
{
}

SearchViewController::~SearchViewController() = default;

bool SearchViewController::isEditorVariant() const
{
    // The "SearchViewController_edit" prefix holds for all three editor names but not for the file
    // list's plain name, which gets only the field and done.
    return nibName_.startsWith(QLatin1String("SearchViewController_edit"));
}

bool SearchViewController::isTabletVariant() const
{
    return nibName_.contains(QLatin1String("_iPad"));
}

qreal SearchViewController::barWidth() const
{
    const qreal screen = ui::DeviceProfile::current().bounds().width();
    // Only a text search on a tablet that is not full screen is narrowed by the list columns'
    // width; every other case spans the whole screen width.
    const bool besideTheList = isTextSearch_ && !AppDelegateBiz::isRunningOniPhone() && !isFullScreen_;
    return besideTheList ? screen - ui::ScreenGeometry::tabletColumnsWidth : screen;
}

void SearchViewController::loadView()
{
    const qreal width = barWidth();
    setView(new ui::View(QRectF(0, 0, width, barHeight)));
    imageViewBG_ = new ui::ImageView(view()->bounds());
    imageViewBG_->setImage(ui::Image::named(QStringLiteral("ios7_pad_icon_bg")));
    view()->addSubview(imageViewBG_);

    // The field's width is read from the row only after every button has been added.
    BarButtonRow row(view(), fieldTop, ui::SearchBar::defaultHeight, this);
    buttonDone_ = row.add(doneWidth, [this](ui::Control* sender) { event_cancelClicked(sender); });
    buttonDone_->setTitle(ns::localized("Done"));
    if (isEditorVariant()) {
        replaceButton_ = row.add(wordButtonWidth, [this](ui::Control* sender) { replace(sender); });
        replaceButton_->setTitle(ns::localized("replace"));
        if (isTabletVariant())
            row.add(wordButtonWidth, [this](ui::Control* sender) { search(sender); })->setTag(searchButtonTag);
        nextButton_ = row.add(arrowWidth, [this](ui::Control* sender) { next(sender); });
        nextButton_->setImage(ui::Image::named(QStringLiteral("ios7_next")));
        nextButton_->setImage(ui::Image::named(QStringLiteral("ios7_next_c")), ui::Control::Highlighted);
        lastButton_ = row.add(arrowWidth, [this](ui::Control* sender) { last(sender); });
        lastButton_->setImage(ui::Image::named(QStringLiteral("ios7_previous")));
        lastButton_->setImage(ui::Image::named(QStringLiteral("ios7_previous_c")), ui::Control::Highlighted);
    }
    searchBarView_ = new ui::SearchBar(QRectF(0, fieldTop, row.freeWidth(), ui::SearchBar::defaultHeight));
    searchBarView_->setBackgroundColor(Qt::transparent);
    view()->addSubview(searchBarView_);
}

void SearchViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    searchBarView_->setDelegate(this);
    searchBarView_->setPlaceholder(ns::localized("Name"));
    searchBarView_->searchTextField()->setAutocapitalizes(false);
    // A text search replaces the "Name" placeholder set just above.
    if (isTextSearch_)
        searchBarView_->setPlaceholder(ns::localized("Search"));
    // Parks the bar above the top edge at hiddenY, where showSearchBar starts its slide; the width
    // is worked out again here.
    view()->setFrame(QRectF(0, hiddenY, barWidth(), barHeight));
    if (auto* button = qobject_cast<ui::Button*>(view()->viewWithTag(searchButtonTag)))
        button->setTitle(ns::localized("Search"));
}

int SearchViewController::supportedInterfaceOrientations() const
{
    return AppDelegateBiz::isRunningOniPhone() ? ui::DeviceProfile::portraitMask : ui::DeviceProfile::landscapeMask;
}

void SearchViewController::showSearchBar()
{
    ui::View* bar = view();
    if (viewParent_)
        viewParent_->addSubview(bar);
    // On a phone with a parent, the bar stops under the parent's top safe-area inset; otherwise it
    // stops at zero.
    const qreal top = AppDelegateBiz::isRunningOniPhone() && viewParent_ ? ui::SafeArea::insetsOf(viewParent_).top() : 0;
    const QRectF shown(0, top, bar->frame().width(), bar->frame().height());
    // The animation block holds only a guarded pointer, so it does nothing if the view is gone by
    // the time it runs.
    const QPointer<ui::View> guarded(bar);
    ui::View::animate(slideInDuration, [guarded, shown] {
        if (guarded)
            guarded->setFrame(shown);
    });
    // The bar is unhidden and its field focused at once, not when the slide ends.
    bar->setHidden(false);
    searchBarView_->becomeFirstResponder();
}

void SearchViewController::didFinishedSearch()
{
    ui::View* bar = view();
    // The bar keeps its size, returns to hiddenY, and leaves its parent only when the slide-out
    // completes.
    const QRectF hidden(0, hiddenY, bar->frame().width(), bar->frame().height());
    const QPointer<ui::View> guarded(bar);
    ui::View::animate(
        slideOutDuration,
        [guarded, hidden] {
            if (guarded)
                guarded->setFrame(hidden);
        },
        [guarded](bool) {
            if (guarded)
                guarded->removeFromSuperview();
        });
    // The delegate hears of the close as the slide starts, before the field gives up focus.
    if (delegate_)
        delegate_->didFinishSearch();
    if (searchBarView_)
        searchBarView_->resignFirstResponder();
}

void SearchViewController::search(ui::Control*)
{
    if (!delegate_)
        return;
    // With a delegate that has no search handler, the search key or button closes the bar instead.
    if (!delegate_->implementsSearchText()) {
        didFinishedSearch();
        return;
    }
    delegate_->searchText(searchString_);
}

void SearchViewController::next(ui::Control*)
{
    // With no text typed yet, next does nothing, and previous does the same below.
    if (!searchString_.isEmpty() && delegate_)
        delegate_->searchNext(searchString_);
}

void SearchViewController::last(ui::Control*)
{
    if (!searchString_.isEmpty() && delegate_)
        delegate_->searchPrevious(searchString_);
}

void SearchViewController::event_cancelClicked(ui::Control*)
{
    didFinishedSearch();
}

// The editor's replace button asks its user to open the replace bar.
void SearchViewController::replace(ui::Control*)
{
    if (delegate_)
        delegate_->doReplaceFunction();
}

void SearchViewController::textDidChange(ui::SearchBar&, const QString& text)
{
    // The text is stored before the delegate is told, so searchString() already holds it during
    // didSearchText.
    searchString_ = text;
    if (delegate_)
        delegate_->didSearchText(text);
}

void SearchViewController::searchBarSearchButtonClicked(ui::SearchBar&)
{
    // The keyboard's search key takes the same path as the tablet's search button, with no sender.
    search(nullptr);
}

void SearchViewController::searchBarCancelButtonClicked(ui::SearchBar&)
{
    didFinishedSearch();
}
