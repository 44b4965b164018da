/*
 * Runs one library folder's list screen: it builds the table, filter field, pull header, tool bars
 * and the phone's more menu, and answers the table and search bar as their delegate and data
 * source. Rows come from a FolderListing made on the main thread when the list appears, or on a
 * pool thread after a pull-to-refresh; either way the listing goes into the ListRowState, and
 * doneSearch and afterListingApplied then redraw, close contents whose entry left the rows, and
 * load thumbnails in the background. A tapped folder pushes another instance of this controller; a
 * tapped file opens in a viewer, shown in the contents pane on a tablet, where a changed editor is
 * asked about first, or pushed after a short delay on a phone. Edit mode slides an edit tool bar
 * over the main one, and the shared animating flag keeps taps from flipping it mid-slide. Work
 * started on a pool thread or after a delay comes back through a QPointer guard, so a list gone
 * meanwhile is skipped.
 */
#include "library/ListViewController.h"

#include "app/AppDelegate.h"
#include "app/AppDelegateBiz.h"
#include "app/FileManage.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAToolBarItem.h"
#include "kit/V_BackButton.h"
#include "library/CellForList.h"
#include "library/FilesSortViewController.h"
#include "library/FolderThumbnails.h"
#include "library/ListViewerHooks.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/PoolWork.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScreenGeometry.h"
#include "platform/ui/Window.h"
#include "platform/foundation/Bundle.h"

#include <QThreadPool>

using Geometry = ui::ScreenGeometry;

namespace {

const QColor listGrey = QColor::fromRgbF(247 / 255.0, 247 / 255.0, 247 / 255.0, 1);
// Qt string copies of the sort sheet's notification names, for observing its change and clear
// posts.
const QString sortChangedNotification = QString::fromLatin1(FilesSortViewController::sortChangedNotification);
const QString sortClearedNotification = QString::fromLatin1(FilesSortViewController::sortClearedNotification);
// Posted just before the waiting entry opens, once the unsaved-text alert is answered yes.
const QString unsavedTextNotification = QStringLiteral("Notification_unsave_4_txt");
// The column starts below the status bar: its bar then ends at the screen's foot,
// level with the contents pane's.
constexpr qreal tabletBarLift = 20;

using ns::localized;

QMarginsF rootSafeArea()
{
    // Zero margins when there is no key window or no root controller, so frames then ignore the
    // safe area.
    ui::Window* window = ui::Window::keyWindow();
    ui::ViewController* root = window ? window->rootViewController() : nullptr;
    return root ? ui::SafeArea::insetsOf(root->view()) : QMarginsF();
}

// The column's table: the screen's width, the height below the navigation bar, less the
// tool bar while the list has one.
QRectF centerContentsFrame()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    const bool hasToolBar = StaticObjects::shareCurrentStaticObjects()->isHasToolBar();
    // The tool bar's height is taken off only while the shared flag says the list has one;
    // configureView sets it before building the table.
    const qreal toolBar = hasToolBar ? Geometry::toolBarHeight : 0;
    return QRectF(0, 0, screen.width(), screen.height() - Geometry::navigationBarHeight - toolBar);
}

QRectF centerToolBarFrame()
{
    const QRectF screen = ui::DeviceProfile::current().bounds();
    const QMarginsF insets = rootSafeArea();
    // On a phone the bar spans the screen; its top is the screen height less the top inset, the
    // navigation bar, its own height and the bottom inset.
    if (Geometry::isPhone())
        return QRectF(0, screen.height() - insets.top() - Geometry::navigationBarHeight - Geometry::toolBarHeight
                      - insets.bottom(),
                      screen.width(), Geometry::toolBarHeight);
    // On a tablet the fixed lift stands in for the top inset and the bar is only as wide as the
    // list column.
    return QRectF(0, screen.height() - tabletBarLift - Geometry::navigationBarHeight - Geometry::toolBarHeight
                  - insets.bottom(),
                  Geometry::tabletListColumnWidth, Geometry::toolBarHeight);
}

QRectF centerToolBarHiddenFrame()
{
    // Pushed down by its own height plus the bottom inset so the whole bar sits out of view;
    // slideBar moves bars between this frame and centerToolBarFrame.
    return centerToolBarFrame().translated(0, rootSafeArea().bottom() + Geometry::toolBarHeight);
}

void untouchToolBarItem(ui::Control* sender)
{
    // The sender is the item's inner control and its superview the ORVAToolBarItem, which is told
    // the touch ended so its pressed look goes; a sender outside an item is ignored.
    if (auto* item = sender ? qobject_cast<ORVAToolBarItem*>(sender->superview()) : nullptr)
        item->event_didTouchUpSide(sender);
}

// Equal shares while every caption fits; otherwise each item is its caption's width
// and an equal part of what is left, so that no caption is cut.
void fitCaptions(const QList<ORVAToolBarItem*>& items, qreal barWidth)
{
    QList<qreal> needed;
    qreal total = 0;
    bool allFit = true;
    for (ORVAToolBarItem* item : items) {
        const qreal width = item->labelBottomTitle()->sizeThatFits({}).width();
        needed.append(width);
        total += width;
        allFit = allFit && width <= item->frame().width();
    }
    // Nothing is resized when every caption fits its equal share.
    if (allFit)
        return;
    // Example: a 320-wide bar with captions needing 100, 90 and 70 leaves 60, a spare of 20 each,
    // so the items become 120, 110 and 90 wide at x 0, 120 and 230; captions wider than the bar
    // together leave no spare.
    const qreal spare = qMax<qreal>(0, barWidth - total) / qreal(items.size());
    qreal left = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qreal width = needed.at(i) + spare;
        items.at(i)->resizeFrame(QRectF(left, 0, width, items.at(i)->frame().height()));
        left += width;
    }
}

QPointer<ui::NavigationController>& listNavigationWithoutDelegate()
{
    // Held for the case with no app delegate; QPointer empties itself once the controller is
    // destroyed, so a new one is then built.
    static QPointer<ui::NavigationController> navigation;
    return navigation;
}

} // namespace

ListViewController::ListViewController(QObject* parent) : BasicViewController(parent) {}

ListViewController::~ListViewController()
{
    // Drops every observer registered for this list, the sort-clear one from viewDidLoad included.
    ns::NotificationCenter::defaultCenter().removeObserver(static_cast<const QObject*>(this));
}

// The delegate's navigation when it has one, else the one kept without a delegate, else a new
// stack rooted at a list of the library root, stored in whichever of those two places applies so
// later calls reuse it.
ui::NavigationController* ListViewController::shareListViewController()
{
    AppDelegate* delegate = AppDelegateBiz::shareAppDelegate();
    if (delegate && delegate->navigationController())
        return delegate->navigationController();
    if (!delegate && listNavigationWithoutDelegate())
        return listNavigationWithoutDelegate();
    auto* root = new ListViewController;
    root->setFolderPath(FileManage::getRootQuilFilePath());
    ui::NavigationController* navigation = AppDelegateBiz::initNavigationControllerWithRootViewControler(root);
    // The main bar's image and white tints are set once, when the stack is made.
    navigation->navigationBar()->setBackgroundImage(ui::Image::named(QStringLiteral("ios7_main_bar")));
    navigation->navigationBar()->setTintColor(Qt::white);
    navigation->navigationBar()->setBarTintColor(Qt::white);
    if (delegate)
        delegate->setNavigationController(navigation);
    else
        listNavigationWithoutDelegate() = navigation;
    return navigation;
}

bool ListViewController::isRootFolder() const
{
    // A plain string comparison with the root folder's path.
    return folderPath_ == FileManage::getRootQuilFilePath();
}

// ---- View set-up ----

void ListViewController::viewDidLoad()
{
    BasicViewController::viewDidLoad();
    configureView();
    // Only tablets observe the sort sheet's clear post.
    if (!Geometry::isPhone()) {
        ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
        // Removed before adding, so a second viewDidLoad leaves one observer rather than two.
        center.removeObserver(static_cast<const QObject*>(this), sortClearedNotification);
        center.addObserver(static_cast<const QObject*>(this), sortClearedNotification, nullptr,
                           [this](const ns::Notification&) { clearCellStatus(); });
    }
}

void ListViewController::configureView()
{
    const QString lastComponent = ns::PathString::lastPathComponent(folderPath_);
    // The root folder, named Documents, shows the fixed root title; any other shows the display
    // form of its last path component.
    setTitle(lastComponent == QLatin1String("Documents") ? QString::fromLatin1(rootTitle)
                                                         : ns::PathString::displayName(lastComponent));
    // Set before the table is made: centerContentsFrame reads this flag to leave room for the tool
    // bar.
    StaticObjects::shareCurrentStaticObjects()->setIsHasToolBar(true);

    auto* table = new PullToRefreshTableView(centerContentsFrame());
    view()->addSubview(table);
    table->setDelegate(this);
    table->setDataSource(this);
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setBackgroundColor(Qt::transparent);
    table->setContentInset(ui::EdgeInsets{0, 0, PullToRefreshTableView::bottomInset, 0});
    // A grey view of the table's size behind the rows.
    auto* background = new ui::View(QRectF(QPointF(), table->frame().size()));
    background->setBackgroundColor(listGrey);
    table->setBackgroundView(background);
    // Kept as pullTable_ too, the pointer the scroll, reload and frame code goes through.
    pullTable_ = table;
    setTableViewCenter(table);

    auto* field = new ui::SearchBar;
    field->setPlaceholder(localized("Search"));
    field->setDelegate(this);
    // Sized before it becomes the table's header, so the header takes the bar's height.
    field->sizeToFit();
    table->setTableHeaderView(field);
    searchBar_ = field;

    // The tablet's table is the screen's width but shows through the list's column:
    // the header's centred texts must sit within the column to be seen.
    const qreal headerWidth = Geometry::isPhone() ? table->frame().width() : Geometry::tabletListColumnWidth;
    // Placed at minus its own height above the first row, so it shows only while the table is
    // pulled down.
    auto* header = new StateView(QRectF(0, -StateView::height, headerWidth, StateView::height), 0);
    header->setBackgroundColor(listGrey);
    table->setHeaderView(header);
    table->addSubview(header);

    configureLeftItem();
    configureRightNavItems();
    configureToolBar();
}

ui::BarButtonItem* ListViewController::makeBackItem(const QString& title)
{
    V_BackButton* back = V_BackButton::sharedBackButton();
    back->addTarget(
        this,
        [this](ui::Control*) {
            // Pops this list's own navigation stack; with no navigation controller the tap does
            // nothing.
            if (ui::NavigationController* navigation = navigationController())
                navigation->popViewControllerAnimated(true);
        },
        ui::Control::TouchUpInside, title);
    return new ui::BarButtonItem(back, this);
}

void ListViewController::configureLeftItem()
{
    // On a phone the root list gets the more button and its drop-down menu; on a tablet the root
    // gets no left item at all.
    if (Geometry::isPhone() && isRootFolder()) {
        auto* more = new ui::Button(QRectF(20, 0, 30, 30));
        more->setImage(ui::Image::named(QStringLiteral("ios7_more")));
        more->setImage(ui::Image::named(QStringLiteral("ios7_more_c")), ui::Control::Highlighted);
        more->addTarget(this, [this](ui::Control*) { showMoreView(); }, ui::Control::TouchUpInside);
        leftItem_ = new ui::BarButtonItem(more, this);
        auto* space = ui::BarButtonItem::fixedSpace(7, this);
        navigationItem()->setLeftBarButtonItems({space, leftItem_});
        makeMoreMenu();
        return;
    }
    if (isRootFolder())
        return;
    // Phones show the arrow without text; tablets add the localised Back title.
    leftItem_ = makeBackItem(Geometry::isPhone() ? QString(QLatin1String("")) : localized("  Back"));
    navigationItem()->setBackBarButtonItem(leftItem_);
    // The list's own back button, not one the bar would title after the list below.
    navigationItem()->setLeftBarButtonItems({leftItem_});
}

void ListViewController::makeMoreMenu()
{
    // Starts at the hidden frame; showMoreView toggles it between that and the shown frame.
    auto* menu = new ui::View(moreMenuHiddenFrame);
    menu->setBackgroundColor(QColor(52, 52, 52, 235));
    menu->setCornerRadius(6);
    struct Entry {
        const char* title;
        const char* icon;
        void (ListViewController::*action)();
    };
    const Entry entries[] = {{"Recommend", "ios7_more_recommend", &ListViewController::recommendButtonClick},
                             {"Settings", "ios7_more_settings", &ListViewController::settingsButtonClick},
                             {"Info", "ios7_more_info", &ListViewController::infoButtonClick}};
    // Three buttons share the shown height equally from the top; each caption's top sits 18 points
    // above its button's foot.
    const qreal rowHeight = moreMenuShownFrame.height() / 3;
    qreal top = 0;
    for (const Entry& entry : entries) {
        auto* button = new ui::Button(QRectF(0, top, moreMenuShownFrame.width(), rowHeight));
        button->setImage(ui::Image::named(QString::fromLatin1(entry.icon)));
        button->setImage(ui::Image::named(QString::fromLatin1(entry.icon) + QStringLiteral("_c")),
                         ui::Control::Highlighted);
        auto* caption = new ui::Label(QRectF(0, rowHeight - 18, moreMenuShownFrame.width(), 14));
        caption->setText(localized(entry.title));
        caption->setFont(ui::FontRegistry::systemFont(11));
        caption->setTextColor(Qt::white);
        caption->setBackgroundColor(Qt::transparent);
        caption->setTextAlignment(ui::TextAlignment::Center);
        button->addSubview(caption);
        // The member pointer is copied into the lambda so each button calls its own entry's
        // action.
        const auto action = entry.action;
        button->addTarget(this, [this, action](ui::Control*) { (this->*action)(); }, ui::Control::TouchUpInside);
        menu->addSubview(button);
        top += rowHeight;
    }
    viewMore_Pro_ = menu;
    view()->addSubview(menu);
}

void ListViewController::viewWillAppear(bool animated)
{
    BasicViewController::viewWillAppear(animated);
    AppDelegateBiz::setTitleForNav(this);
    // Ticks kept for a refresh are dropped first, so a listing made on appearing never restores
    // them.
    changeableRowState().forgetTicksToRestore();
    const FolderListing listing = FolderListing::make(listingInputs());
    // Whether the unfiltered listing is empty decides whether doneSearch says the folder has no
    // files or the filter matched none.
    isNoFile_ = listing.orignal.isEmpty();
    applyListing(listing);
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setStaticCurrentListViewController(this);
    state->setIsHasToolBar4CurrentView(true);
    // The main bar is rebuilt only outside edit mode, so the edit bar stays in front while
    // editing.
    if (!isEditing())
        configureToolBar();
    pullTable_->setFrame(AppDelegateBiz::newFrameForCenterViewOfTable(true));
    if (ui::NavigationController* navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(ui::Image::named(QStringLiteral("ios7_main_bar")));
}

void ListViewController::viewWillDisappear(bool animated)
{
    BasicViewController::viewWillDisappear(animated);
    // Any please-wait overlay left from a pending push goes when the list leaves the screen.
    ORVALoadingView::removeLoadingView(this);
}

void ListViewController::configureTableView()
{
    // Both frames are put back to the computed ones; the tool bar only when there is one.
    pullTable_->setFrame(centerContentsFrame());
    if (orvaToolBar())
        orvaToolBar()->setFrame(centerToolBarFrame());
}

// ---- Rows ----

int ListViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // Counted from the filtered rows, so the table shows only what the filter leaves.
    return int(arrayOfSearch().size());
}

qreal ListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return BasicCell::rowHeight;
}

ui::TableViewCell* ListViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto* cell = qobject_cast<CellForList*>(
        tableView.dequeueReusableCellWithIdentifier(QString::fromLatin1(CellForList::reuseIdentifier)));
    if (!cell)
        cell = new CellForList;
    // QList::value gives a null element for an index past the rows rather than failing.
    cell->setElement(arrayOfSearch().value(indexPath.row()));
    cell->setCellValue();
    // Edit mode drops the arrow accessory.
    cell->setAccessoryView(isEditing() ? nullptr : BasicCell::newArrowView());
    // The open row's cell is drawn selected each time it is dequeued, so the highlight survives
    // cell reuse.
    if (indexPath.row() == loadingRowIndex())
        cell->selectCell();
    else
        cell->unselctCell();
    return cell;
}

void ListViewController::commitEditingStyle(ui::TableView&, ui::TableViewCell::EditingStyle, const ui::IndexPath& indexPath)
{
    // A row index no longer among the rows finds no element and deletes nothing.
    if (const DirectoryElementPtr element = arrayOfSearch().value(indexPath.row()))
        deleteSwipedRow(element);
}

BasicCell* ListViewController::cellAtRow(qint64 row) const
{
    // Negative rows, noOpenRow and openRowCleared among them, and a missing table give no cell.
    if (row < 0 || !pullTable_)
        return nullptr;
    return qobject_cast<BasicCell*>(pullTable_->cellForRowAtIndexPath(ui::IndexPath(int(row), 0)));
}

void ListViewController::markOpenRow(qint64 row)
{
    // The previous open row's cell is unselected before the new row is stored and drawn selected.
    if (loadingRowIndex() != noOpenRow) {
        if (BasicCell* previous = cellAtRow(loadingRowIndex()))
            previous->unselctCell();
    }
    changeableRowState().markOpenRow(row);
    if (BasicCell* cell = cellAtRow(row))
        cell->selectCell();
}

void ListViewController::clearCellStatus()
{
    // Answers the sort sheet's clear post with openRowCleared, a value apart from a plain clear's
    // noOpenRow.
    changeableRowState().clearOpenRowForSort();
}

ui::ViewController* ListViewController::contentsTopController() const
{
    ui::ViewController* pane = AppHooks::mainScreen().getCurrentContentsView();
    // The pane may be a navigation controller; then its top controller is what shows.
    if (auto* navigation = qobject_cast<ui::NavigationController*>(pane))
        return navigation->topViewController();
    return pane;
}

// Compared with what the pane shows, not with the open row: a highlight after an
// operation moves the open row while the pane still shows the entry it opened.
bool ListViewController::paneShows(const DirectoryElement& element) const
{
    ui::ViewController* top = contentsTopController();
    // Only a viewer is compared; any other pane counts as not showing the entry.
    if (!AppHooks::viewer().isViewer(top))
        return false;
    const DirectoryElementPtr shown = ListViewerHooks::current().shownElement(top);
    return shown && shown->isEqual(element);
}

bool ListViewController::hasModified()
{
    // More than one save point in the pane's top controller counts as a change.
    return AppHooks::editor().numberOfSavePoints(contentsTopController()) > 1;
}

void ListViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // pendingPush_ is cleared by the delayed block in pushViewerLater, so fast taps cannot push
    // two viewers.
    if (pendingPush_)
        return;  // the viewer of the last tap is on its way
    StaticObjects::shareCurrentStaticObjects()->setIsSelectedFileToOpen(true);
    // The filter field loses focus and the more menu closes before any row action.
    searchBar_->resignFirstResponder();
    hideMoreView();
    const DirectoryElementPtr element = arrayOfSearch().value(indexPath.row());
    if (!element)
        return;
    // In edit mode a tap only toggles the tick, through the cell when the row has one, else on the
    // element itself.
    if (isEditing()) {
        if (auto* cell = qobject_cast<CellForList*>(cellAtRow(indexPath.row())))
            cell->select(nullptr);
        else
            element->selected = !element->selected;
        return;
    }
    if (!Geometry::isPhone()) {
        // On a tablet, tapping the entry the pane already shows closes the pane and clears the
        // open row instead of opening it again.
        if (paneShows(*element)) {
            if (BasicCell* cell = cellAtRow(loadingRowIndex()))
                cell->unselctCell();
            changeableRowState().clearOpenRow();
            AppHooks::mainScreen().dismissContentsView();
            return;
        }
    }
    // Marked before the unsaved-text check, so the row stays highlighted while the alert waits.
    markOpenRow(indexPath.row());
    if (!Geometry::isPhone() && element->elementType != DirectoryElement::Folder) {
        ui::ViewController* top = contentsTopController();
        if (AppHooks::editor().isTextEditViewController(top)) {
            // A changed editor keeps the tapped entry in elementWaitingForAnswer_ and asks;
            // showRightView opens it on yes.
            if (hasModified()) {
                elementWaitingForAnswer_ = element;
                showTextChangeAlertView();
                NSLOG(QStringLiteral("Has Modified"));
                return;
            }
            NSLOG(QStringLiteral("No change"));
        }
    }
    // Remembered so dismissContent keeps the contents while this entry is still among the rows.
    elementShowing_ = element;
    openEntry(element, true);
}

void ListViewController::openEntry(const DirectoryElementPtr& element, bool fromTap)
{
    // Entries that are neither a folder nor a file are ignored.
    if (element->elementType == DirectoryElement::Folder)
        pushFolder(*element);
    else if (element->elementType == DirectoryElement::File)
        openFile(element, fromTap);
}

void ListViewController::pushFolder(const DirectoryElement& element)
{
    auto* next = new ListViewController;
    // The entry's path keeps the name's bytes; the shown name may not.
    next->setFolderPath(element.path);
    if (ui::NavigationController* navigation = navigationController())
        navigation->pushViewController(next, true);
    else
        delete next;
}

void ListViewController::openFile(const DirectoryElementPtr& element, bool fromTap)
{
    // Only a tap counts towards the review counter and observes sort changes; opening after an
    // alert does neither.
    if (fromTap)
        AppHooks::review().setReviewCount();
    ListViewerHooks& viewers = ListViewerHooks::current();
    ui::ViewController* viewer = viewers.createFileContentsViewController(element, false);
    if (!viewer)
        return;
    if (fromTap)
        observeSortChange(viewer);
    // A photo viewer gets every photo of the unfiltered listing and the tapped one's index, found
    // by equality; an entry not among them gives the list's size.
    if (FileManage::isPhotoFile(element->name)) {
        const DirectoryElementList photos = FileManage::filterPhotosFromArray(arrayOfOrignal());
        qint64 index = 0;
        while (index < photos.size() && !photos.at(index)->isEqual(*element))
            ++index;
        viewers.setPhotosPlaying(viewer, photos, index);
    }
    // Tablets show the viewer at once in its own navigation controller in the contents pane.
    if (!Geometry::isPhone()) {
        AppHooks::mainScreen().showContentsView(AppDelegateBiz::initNavigationControllerWithRootViewControler(viewer));
        return;
    }
    // Opening after an answered alert pushes at once; a tap shows a please-wait overlay and pushes
    // after pushDelay.
    if (!fromTap) {
        threadPushView(viewer);
        return;
    }
    ORVALoadingView::showLoadingView(this, openingOverlayTag, localized("Please wait"), QString(), 1);
    pushViewerLater(viewer);
}

void ListViewController::observeSortChange(ui::ViewController* viewer)
{
    const QPointer<ui::ViewController> guard(viewer);
    // The guard keeps a destroyed viewer from being switched when the sort changes later.
    ns::NotificationCenter::defaultCenter().addObserver(static_cast<const QObject*>(viewer), sortChangedNotification,
                                                        nullptr, [guard](const ns::Notification&) {
                                                            if (guard)
                                                                ListViewerHooks::current().switchSortType(guard);
                                                        });
}

void ListViewController::pushViewerLater(ui::ViewController* viewer)
{
    const QPointer<ListViewController> list(this);
    const QPointer<ui::ViewController> guard(viewer);
    // Stored so didSelectRowAtIndexPath ignores taps until the delayed block runs.
    pendingPush_ = viewer;
    ns::Scheduler::performAfterDelay(pushDelay, [list, guard] {
        // Cleared whether or not the viewer survives, so a lost viewer cannot block later taps.
        if (list)
            list->pendingPush_ = nullptr;
        if (list && guard)
            list->threadPushView(guard);
        else if (guard && !guard->parent())
            guard->deleteLater();
    });
}

void ListViewController::threadPushView(ui::ViewController* controller)
{
    if (ui::NavigationController* navigation = navigationController())
        navigation->pushViewController(controller, true);
}

void ListViewController::showTextChangeAlertView()
{
    // Button 0 is NO, the cancel button, and button 1 YES; the tag marks the alert for
    // alertViewClickedButtonAtIndex.
    auto* alert = new ui::AlertView(QString(QLatin1String("")), localized("AlertViewModifiedContentKey"), this,
                                    localized("NO"), {localized("YES")});
    alert->setTag(unsavedEditorAlertTag);
    alert->show();
}

void ListViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, qint64 buttonIndex)
{
    // Alerts raised by the file operations are answered there first; true means handled.
    if (answerOperationAlert(alertView.tag(), buttonIndex))
        return;
    // Only YES on the unsaved-editor alert goes on; NO leaves the tapped row marked but opens
    // nothing.
    if (alertView.tag() != unsavedEditorAlertTag || buttonIndex == 0)
        return;
    ns::NotificationCenter::defaultCenter().postNotificationName(unsavedTextNotification);
    showRightView();
}

void ListViewController::operation(ui::Control* sender, const QString&)
{
    // Only the close and open-kept-row tags act; no sender or any other tag is ignored.
    if (!sender || (sender->tag() != operationCloseTag && sender->tag() != operationOpenKeptRowTag))
        return;
    const qint64 tag = sender->tag();
    // The operation view is removed from the pane's top controller in both cases; the
    // open-kept-row tag then opens the waiting entry.
    AppHooks::editor().removeOperationView(contentsTopController());
    if (tag == operationOpenKeptRowTag)
        showRightView();
}

void ListViewController::showRightView()
{
    // Taken and cleared first, so a second call opens nothing.
    const DirectoryElementPtr element = elementWaitingForAnswer_;
    elementWaitingForAnswer_.reset();
    if (!element)
        return;
    // Found by equality in the current rows; an entry filtered out or gone since the tap opens
    // nothing.
    const qint64 row = rowState().rowOf(*element);
    if (row == noOpenRow)
        return;
    markOpenRow(row);
    // Remembered as the shown entry too, so that the next reload keeps the pane open.
    elementShowing_ = arrayOfSearch().at(row);
    // Opened as not from a tap: on a phone the viewer is pushed at once, with no overlay and no
    // review count.
    openEntry(elementShowing_, false);
}

// ---- Reload and filter ----

FolderListing::Inputs ListViewController::listingInputs() const
{
    // Ticks kept for a refresh go in as paths, with the stored sort key and the current filter
    // text, so the listing comes back sorted, ticked and filtered.
    return {folderPath_, FolderListing::pathsOf(rowState().ticksToRestore()), FolderListing::storedSortKey(),
            tmpSearchString()};
}

void ListViewController::reloadFolderContents()
{
    const FolderListing listing = FolderListing::make(listingInputs());
    // Forgotten once the listing has used them, so no later listing restores them.
    changeableRowState().forgetTicksToRestore();
    applyListing(listing);
}

void ListViewController::reload()
{
    reloadFolderContents();
}

void ListViewController::applyListing(const FolderListing& listing)
{
    // Only the unfiltered listing is passed; the state filters it again by its stored text.
    changeableRowState().setListing(listing.orignal);
    doneSearch();
    afterListingApplied();
}

void ListViewController::afterListingApplied()
{
    // Contents whose entry left the rows are closed, then thumbnails load.
    queueDismissContent();
    loadImgLogo();
}

void ListViewController::didSearchText(const QString& text)
{
    changeableRowState().setFilterText(text);
    doneSearch();
}

ui::Label* ListViewController::emptyListLabel()
{
    // One label for every list, built again if destroyed; its frame is reset on each call to the
    // asking view's width.
    static QPointer<ui::Label> label;
    if (!label) {
        label = new ui::Label;
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setTag(emptyListLabelTag);
    }
    label->setFrame(QRectF(0, 100, view()->bounds().width(), 44));
    return label;
}

void ListViewController::doneSearch()
{
    if (!pullTable_)
        return;
    pullTable_->reloadData();
    // An empty result shows the label: NoFile when the folder had no entries, else NoSeachFiles
    // for a filter that matched nothing.
    if (arrayOfSearch().isEmpty()) {
        ui::Label* label = emptyListLabel();
        label->setText(localized(isNoFile_ ? "NoFile" : "NoSeachFiles"));
        view()->addSubview(label);
        return;
    }
    // Looked up by tag within this view, so the shared label is removed only when this list holds
    // it.
    if (ui::View* label = view()->viewWithTag(emptyListLabelTag))
        label->removeFromSuperview();
}

void ListViewController::didCancelSearch()
{
    // The filter text is cleared and every listed entry becomes a row again.
    changeableRowState().dropFilter();
    pullTable_->reloadData();
}

void ListViewController::didFinishSearch()
{
    if (ui::View* label = view()->viewWithTag(emptyListLabelTag))
        label->removeFromSuperview();
    // Ending a search whose filter left no rows shows the whole listing again.
    changeableRowState().showListingWhenNoRows();
    pullTable_->reloadData();
}

void ListViewController::queueDismissContent()
{
    const QPointer<ListViewController> list(this);
    // Run later on the main thread with a guard, so a list gone meanwhile is skipped.
    ns::onMainThread([list] {
        if (list)
            list->dismissContent();
    });
}

void ListViewController::dismissContent()
{
    // Phones look at the list's own navigation top, tablets at the contents pane.
    ui::ViewController* contents = Geometry::isPhone()
        ? (navigationController() ? navigationController()->topViewController() : nullptr)
        : AppHooks::mainScreen().getCurrentContentsView();
    if (!contents)
        return;
    // Contents stay while their entry is among the filtered rows; an entry the filter now hides
    // counts as gone.
    if (elementShowing_ && rowState().rowOf(*elementShowing_) != noOpenRow)
        return;
    // A changed editor in the pane is asked about, or kept, before the pane goes.
    if (!Geometry::isPhone())
        AppHooks::editor().guardUnsavedText([] { AppHooks::mainScreen().dismissContentsView(); });
    // The open row is cleared on a phone too, where nothing is dismissed.
    changeableRowState().clearOpenRow();
}

// Every listed entry, the ones the filter hides too: they show again when it is cancelled.
void ListViewController::loadImgLogo()
{
    // A copy of the list goes to the thumbnail pool, which stores thumbnails into the entries; the
    // visible cells are refreshed back on the main thread.
    const DirectoryElementList rows = arrayOfOrignal();
    const QPointer<ListViewController> list(this);
    ns::PoolWork::start(FolderThumbnails::pool(), [rows, list] {
        FolderThumbnails::storeInto(rows);
        ns::onMainThread([list] {
            if (list)
                list->setImgLogo();
        });
    });
}

void ListViewController::setImgLogo()
{
    if (pullTable_) {
        for (ui::TableViewCell* cell : pullTable_->visibleCells()) {
            if (auto* row = qobject_cast<CellForList*>(cell))
                row->showThumbnail();
        }
    }
    // threading_ is cleared once any thumbnail pass ends; after a refresh that is the pass
    // applyRefresh starts.
    threading_ = false;
}

// ---- Pull to refresh ----

void ListViewController::scrollViewDidScroll(ui::ScrollView&)
{
    pullTable_->tableViewDidDragging();
}

void ListViewController::scrollViewDidEndDragging(ui::ScrollView&, bool)
{
    // Kind 0 means the drag ended without asking for a refresh or more rows.
    const int kind = pullTable_->tableViewDidEndDragging();
    if (kind == 0)
        return;
    // While a refresh is in flight another pull only reloads the table.
    if (threading_) {
        NSLOG(QStringLiteral("ddddddddddddd"));
        updateTableView();
        return;
    }
    threading_ = true;
    const QPointer<ListViewController> list(this);
    // The kind travels as text; updateThread treats 1 as a refresh and anything else as load-more,
    // which only reloads.
    const QString kindText = QString::number(kind);
    ns::Scheduler::performAfterDelay(refreshWait, [list, kindText] {
        if (list)
            list->updateThread(kindText);
    });
}

void ListViewController::updateThread(const QString& kind)
{
    if (kind != QLatin1String("1")) {
        NSLOG(QStringLiteral("k_RETURN_LOADMORE"));
        updateTableView();
        return;
    }
    // Current ticks are kept so the new listing restores them.
    changeableRowState().keepTicksForNextListing();
    const FolderListing::Inputs inputs = listingInputs();
    const QPointer<ListViewController> list(this);
    // Made on the global pool from plain inputs; the finished listing comes back by value to the
    // main thread.
    ns::PoolWork::start(*QThreadPool::globalInstance(), [inputs, list] {
        FolderListing listing = FolderListing::make(inputs);
        NSLOG(QStringLiteral("k_RETURN_REFRESH"));
        // The inputs' filter text goes along so applyRefresh can tell whether the filtered rows
        // still match.
        ns::onMainThread([list, listing, filterText = inputs.filterText] {
            if (list)
                list->applyRefresh(listing, filterText);
        });
    });
}

// Ticks made or taken while the listing was made count, and so does a filter typed meanwhile.
void ListViewController::applyRefresh(FolderListing listing, const QString& filterText)
{
    // Matched by path, since the new listing holds new entries.
    FolderListing::tickPaths(listing.orignal, FolderListing::pathsOf(getSelectElements()));
    ListRowState& state = changeableRowState();
    state.forgetTicksToRestore();
    // The worker's filtered rows are kept only while the text is unchanged. Example: typing b
    // while the listing for a was made refilters the listing by b.
    if (filterText == state.filterText())
        state.setListing(listing.orignal, listing.search);
    else
        state.setListing(listing.orignal);
    doneSearch();
    afterListingApplied();
    updateTableView();
}

void ListViewController::updateTableView()
{
    // The flag is true only with five or more rows.
    pullTable_->reloadData(arrayOfSearch().size() > 4);
}

// ---- Filter field ----

bool ListViewController::searchBarShouldBeginEditing(ui::SearchBar&)
{
    // Any use of the filter field closes the more menu.
    hideMoreView();
    return true;
}

void ListViewController::searchBarTextDidBeginEditing(ui::SearchBar& searchBar)
{
    hideMoreView();
    // The cancel button shows only while the field is being edited.
    searchBar.setShowsCancelButton(true, true);
}

bool ListViewController::shouldChangeTextInRange(ui::SearchBar&, int, int, const QString&)
{
    hideMoreView();
    return true;
}

void ListViewController::textDidChange(ui::SearchBar&, const QString& text)
{
    hideMoreView();
    // Each change refilters from the whole listing.
    didSearchText(text);
}

void ListViewController::searchBarSearchButtonClicked(ui::SearchBar& searchBar)
{
    // Search hides the keyboard and the cancel button but keeps the filter.
    searchBar.setShowsCancelButton(false, true);
    searchBar.resignFirstResponder();
}

void ListViewController::searchBarCancelButtonClicked(ui::SearchBar& searchBar)
{
    hideMoreView();
    // Cancel drops the filter, removes the empty label and reloads the rows before the field
    // itself is emptied.
    didCancelSearch();
    didFinishSearch();
    searchBar.setText(QString());
    searchBar.setShowsCancelButton(false, true);
    searchBar.resignFirstResponder();
}

// ---- Tool bars and edit mode ----

void ListViewController::configureRightNavItems()
{
    auto* button = new ui::Button(QRectF(0, 0, 45, 30));
    button->setImage(ui::Image::named(QStringLiteral("ios7_Edit")));
    button->setImage(ui::Image::named(QStringLiteral("ios7_Edit_c")), ui::Control::Highlighted);
    button->setTitle(QString(QLatin1String("")));
    button->addTarget(this, [this](ui::Control*) { edit(); }, ui::Control::TouchUpInside);
    buttonEdit_ = button;
    // The previous item is deleted before its replacement, so set-up run again leaves one edit
    // item.
    delete editItem_;
    editItem_ = new ui::BarButtonItem(button, this);
    navigationItem()->setRightBarButtonItems({editItem_});
    // Building the items also leaves edit mode in the state.
    changeableRowState().setEditing(false);
}

ORVAToolBar* ListViewController::makeToolBar(const QRectF& frame, const QList<ToolBarEntry>& entries)
{
    auto* bar = new ORVAToolBar(frame);
    // Equal widths first; fitCaptions widens items only when a caption does not fit.
    const qreal width = frame.width() / entries.size();
    qreal left = 0;
    QList<ORVAToolBarItem*> items;
    for (const ToolBarEntry& entry : entries) {
        auto* item = new ORVAToolBarItem(QRectF(left, 0, width, frame.height()), localized(entry.title), entry.action, this);
        item->setImageItemIcon(ui::Image::named(QString::fromLatin1(entry.icon)));
        item->setImageItemIcon_Select(ui::Image::named(QString::fromLatin1(entry.pressedIcon)));
        // A tag of 0 leaves the item untagged; here only Import has a nonzero tag.
        if (entry.tag != 0)
            item->setTag(entry.tag);
        bar->addSubview(item);
        items.append(item);
        left += width;
    }
    fitCaptions(items, frame.width());
    // Added to this list's view; the caller stores the bar.
    view()->addSubview(bar);
    return bar;
}

void ListViewController::configureToolBar()
{
    // The old main bar is taken off and scheduled for deletion before the new one is made.
    if (orvaToolBar()) {
        orvaToolBar()->removeFromSuperview();
        orvaToolBar()->deleteLater();
    }
    setOrvaToolBar(makeToolBar(
        centerToolBarFrame(),
        {{"Add File", [this](ui::Control* sender) { touchButtonAddFile(sender); }, "ios7_mu_add_files",
          "ios7_mu_add_files_c", 0},
         {"Share", [this](ui::Control* sender) { email(sender); }, "ios7_mu_share", "ios7_mu_share_c", 0},
         {"Import", [this](ui::Control*) { import(); }, "icon7_mu_import", "icon7_mu_import_c", importItemTag}}));
}

void ListViewController::configureToolBarEdit()
{
    if (editToolBar_) {
        editToolBar_->removeFromSuperview();
        editToolBar_->deleteLater();
    }
    // Built in the hidden frame below the view, then slid up over the main bar into its frame.
    editToolBar_ = makeToolBar(
        centerToolBarHiddenFrame(),
        {{"Add Folder", [this](ui::Control* sender) { touchButtonAddFolder(sender); }, "ios7_mu_add_floder",
          "ios7_mu_add_floder_c", 0},
         {"Rename", [this](ui::Control* sender) { touchButtonRename(sender); }, "ios7_mu_renname",
          "ios7_mu_renname_c", 0},
         {"Sort", [this](ui::Control* sender) { touchButtonSort(sender); }, "ios7_mu_sort", "ios7_mu_sort_c", 0},
         {"Move", [this](ui::Control* sender) { touchButtonMoveTo(sender); }, "ios7_mu_move_to", "ios7_mu_move_to_c",
          0},
         {"Zip", [this](ui::Control* sender) { zip(sender); }, "ios7_mu_zip", "ios7_mu_zip_c", 0},
         {"Delete", [this](ui::Control* sender) { touchButtonDelete(sender); }, "ios7_mu_delete", "ios7_mu_delete_c",
          0}});
    slideBar(editToolBar_, centerToolBarFrame(), {});
}

void ListViewController::slideBar(ORVAToolBar* bar, const QRectF& frame, std::function<void()> done)
{
    // Set for the slide's length; edit() ignores taps while it is set.
    StaticObjects::shareCurrentStaticObjects()->setAnimating(true);
    const QPointer<ORVAToolBar> guard(bar);
    ui::View::animate(
        barSlideDuration,
        [guard, frame] {
            if (guard)
                guard->setFrame(frame);
        },
        [done](bool finished) {
            StaticObjects::shareCurrentStaticObjects()->setAnimating(false);
            // A slide cut short belongs to a bar that is going away.
            if (done && finished)
                done();
        });
}

void ListViewController::eventDone_configureToolbar()
{
    // With no edit bar nothing slides and the main bar is not rebuilt.
    if (!editToolBar_)
        return;
    const QPointer<ListViewController> list(this);
    // The edit bar slides out of view; once finished the main bar is rebuilt, which adds it last
    // and so in front.
    slideBar(editToolBar_, centerToolBarHiddenFrame(), [list] {
        if (list)
            list->configureToolBar();
    });
}

void ListViewController::edit()
{
    hideMoreView();
    // Taps during a bar slide are dropped, so edit mode cannot flip mid-animation.
    if (StaticObjects::shareCurrentStaticObjects()->animating())
        return;
    if (isEditing())
        leaveEditMode();
    else
        enterEditMode();
}

void ListViewController::enterEditMode()
{
    changeableRowState().setEditing(true);
    configureToolBarEdit();
    ui::NavigationItem* item = navigationItem();
    // The back and left items go and a Done item takes the edit button's place; it calls edit()
    // again to leave.
    item->setHidesBackButton(true);
    item->setLeftBarButtonItems({});
    auto* done = new ui::BarButtonItem(localized("Done"), this, [this](ui::BarButtonItem*) { edit(); });
    done->setStyle(ui::BarButtonItem::Style::Done);
    done->setTintColor(Qt::white);
    item->setRightBarButtonItem(done);
    // Reloaded so the cells drop their arrows.
    pullTable_->reloadData();
}

void ListViewController::leaveEditMode()
{
    changeableRowState().setEditing(false);
    eventDone_configureToolbar();
    restoreEditButton();
    ui::NavigationItem* item = navigationItem();
    // The left item, when there is one, and the edit item are put back.
    item->setLeftBarButtonItems(leftItem_ ? QList<ui::BarButtonItem*>{leftItem_} : QList<ui::BarButtonItem*>{});
    item->setRightBarButtonItems({editItem_});
    pullTable_->reloadData();
}

void ListViewController::restoreEditButton()
{
    buttonEdit_->setImage(ui::Image::named(QStringLiteral("ios7_Edit")));
    buttonEdit_->setImage(ui::Image::named(QStringLiteral("ios7_Edit_c")), ui::Control::Highlighted);
    buttonEdit_->setTitle(QString(QLatin1String("")));
}

void ListViewController::showMoreView()
{
    if (!viewMore_Pro_)
        return;
    // The shown frame goes to hidden; any other frame goes to shown.
    const QRectF target = viewMore_Pro_->frame() == moreMenuShownFrame ? moreMenuHiddenFrame : moreMenuShownFrame;
    // Brought to the front so the menu sits over the table and tool bars.
    view()->bringSubviewToFront(viewMore_Pro_);
    const QPointer<ui::View> menu(viewMore_Pro_);
    ui::View::animate(moreMenuToggleDuration, [menu, target] {
        if (menu)
            menu->setFrame(target);
    });
}

void ListViewController::hideMoreView()
{
    // Only a menu in the shown frame is hidden; any other frame is left as it is.
    if (!viewMore_Pro_ || viewMore_Pro_->frame() != moreMenuShownFrame)
        return;
    const QPointer<ui::View> menu(viewMore_Pro_);
    ui::View::animate(moreMenuHideDuration, [menu] {
        if (menu)
            menu->setFrame(moreMenuHiddenFrame);
    });
}

void ListViewController::recommendButtonClick()
{
    hideMoreView();
    recommend();
}

void ListViewController::settingsButtonClick()
{
    hideMoreView();
    settings();
}

void ListViewController::infoButtonClick()
{
    hideMoreView();
    info();
}

void ListViewController::settings()
{
    ui::ViewController* screen = AppHooks::menuScreens().createSettingsViewController();
    // Nothing is presented when there is no settings screen.
    if (!screen)
        return;
    ui::NavigationController* navigation = AppDelegateBiz::customNavigation(screen);
    // Presented as a form sheet and recorded as both the current modal and the settings screen.
    navigation->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::FormSheet);
    presentViewController(navigation, true);
    StaticObjects* state = StaticObjects::shareCurrentStaticObjects();
    state->setStaticCurrentModalViewController(navigation);
    state->setViewControllerSetting(screen);
}

void ListViewController::info()
{
    ui::ViewController* screen = AppHooks::infoScreen().createHelpViewController();
    if (!screen)
        return;
    ui::NavigationController* navigation = AppDelegateBiz::customNavigation(screen);
    // Presented over the current context, not as a form sheet like settings.
    navigation->setModalPresentationStyle(ui::ViewController::ModalPresentationStyle::CurrentContext);
    StaticObjects::shareCurrentStaticObjects()->setStaticCurrentModalViewController(navigation);
    presentViewController(navigation, true);
}

void ListViewController::touchButtonAddFile(ui::Control* sender)
{
    // Each tool bar handler first releases the item's pressed look, then runs its action; Add
    // File, Add Folder and Sort also close the more menu.
    hideMoreView();
    untouchToolBarItem(sender);
    addFile();
}

void ListViewController::email(ui::Control* sender)
{
    untouchToolBarItem(sender);
    emailFiles();
}

void ListViewController::touchButtonAddFolder(ui::Control* sender)
{
    hideMoreView();
    untouchToolBarItem(sender);
    addFolder();
}

void ListViewController::touchButtonRename(ui::Control* sender)
{
    untouchToolBarItem(sender);
    rename();
}

void ListViewController::touchButtonSort(ui::Control* sender)
{
    hideMoreView();
    untouchToolBarItem(sender);
    sortFiles();
}

void ListViewController::touchButtonMoveTo(ui::Control* sender)
{
    // Share, Rename, Move, Delete and Zip leave the more menu as it is.
    untouchToolBarItem(sender);
    moveFile();
}

void ListViewController::touchButtonDelete(ui::Control* sender)
{
    untouchToolBarItem(sender);
    deleteFiles();
}

void ListViewController::zip(ui::Control* sender)
{
    untouchToolBarItem(sender);
    zipFiles();
}
