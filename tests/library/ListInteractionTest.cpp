#include "ListHookFakes.h"
#include "ListTestSupport.h"

#include "app/StaticObjects.h"
#include "kit/ORVALoadingView.h"
#include "kit/ORVAToolBarItem.h"
#include "library/CellForList.h"
#include "library/ListViewControllerHooks.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "support/SpecialFiles.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class ListInteraction : public ListScreenTest {
protected:
    // The fakes are registered after the base SetUp but before the root list shows, so anything
    // the list asks during its first showing already reaches the log.
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ListHookFakes::registerAll(log);
        showRoot(ui::DeviceProfile::phone());
    }

    // Gives -1 when no row has that name, which the refresh tests use to check that a file is not
    // listed yet.
    int rowOf(const char* name, ListViewController* shown = nullptr) const
    {
        return int(rowNames(shown).indexOf(QString::fromLatin1(name)));
    }
    // Searches arrayOfOrignal, not the shown rows; a name that is not found there counts as
    // unticked.
    bool isTicked(const char* name) const
    {
        for (const DirectoryElementPtr& element : list()->arrayOfOrignal()) {
            if (element->name == QLatin1String(name))
                return element->selected;
        }
        return false;
    }
    // The order is that of getSelectElements: InEditModeATapOnlyTicks expects Projects before
    // notes.txt even though notes.txt was ticked first.
    QStringList tickedNames() const
    {
        QStringList names;
        for (const DirectoryElementPtr& element : list()->getSelectElements())
            names.append(element->name);
        return names;
    }
    // Imitates a drag let go at this offset by calling the two scroll delegate methods in the
    // order a real drag would; a negative offset is a pull down past the top.
    void pullTo(qreal offset)
    {
        table()->setContentOffset(QPointF(0, offset));
        list()->scrollViewDidScroll(*table());
        list()->scrollViewDidEndDragging(*table(), false);
    }

    // A fixture member, so it lives as long as the list whose hooks write into it.
    ListHookFakes::Log log;
};

TEST_F(ListInteraction, AFolderPushesItsOwnListAndBackPopsIt)
{
    // A folder tap pushes a new ListViewController for that folder; the viewer hooks are never
    // asked, so the log stays empty.
    tap(rowOf("Projects"));
    settle();
    ListViewController* inner = topList();
    ASSERT_NE(inner, list());
    EXPECT_EQ(inner->title(), QStringLiteral("Projects"));
    EXPECT_EQ(inner->folderPath(), ListFixtures::pathOf(QStringLiteral("Projects")));
    EXPECT_EQ(rowNames(inner), (QStringList{QStringLiteral("inner.txt"), QStringLiteral("Deep")}));
    EXPECT_TRUE(log.lines.isEmpty()) << "a folder opens no viewer";
    navigation->popViewControllerAnimated(true);
    settle();
    EXPECT_EQ(topList(), list());
}

TEST_F(ListInteraction, ASubFolderNamedDocumentsIsTitledAsTheRoot)
{
    ListFixtures::makeFolder(QStringLiteral("Projects/Documents"));
    tap(rowOf("Projects"));
    settle();
    // The pushed list is passed so that the row is looked up and tapped in it rather than in the
    // root list.
    tap(rowOf("Documents", topList()), topList());
    settle();
    EXPECT_EQ(topList()->title(), QStringLiteral("Quilmet Pro"));
}

TEST_F(ListInteraction, TheCheckBoxAreaTicksWithoutOpening)
{
    const int row = rowOf("notes.txt");
    // (25, 25) lies in the check-box area and ticks the row; (65, 25) in the same row toggles the
    // tick back, and neither opens anything.
    clickRow(row, QPointF(25, 25));
    EXPECT_TRUE(isTicked("notes.txt"));
    EXPECT_EQ(cellAt(row)->imageViewCheckbox()->image(), ui::Image::named(QStringLiteral("ios7_cell_selected_c")));
    clickRow(row, QPointF(65, 25));
    EXPECT_FALSE(isTicked("notes.txt"));
    settle();
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(topList(), list());
}

TEST_F(ListInteraction, ATapOnAFileShowsTheOverlayAndPushesTheViewerATenthLater)
{
    const int row = rowOf("notes.txt");
    // Right after the tap the review count and the viewer's creation are already logged, yet the
    // viewer is not pushed: the overlay shows and the row is marked as loading until the scheduler
    // advances.
    tap(row);
    EXPECT_TRUE(StaticObjects::shareCurrentStaticObjects()->isSelectedFileToOpen());
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("review count"), QStringLiteral("viewer:notes.txt")}));
    EXPECT_NE(ORVALoadingView::currentLoadingView(), nullptr);
    EXPECT_EQ(navigation->topViewController(), list());
    EXPECT_EQ(list()->loadingRowIndex(), row);
    EXPECT_EQ(list()->elementShowing()->name, QStringLiteral("notes.txt"));
    // Exactly 0.1 of scheduler time brings the push; nothing else runs in between.
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(navigation->topViewController(), log.lastViewer.data());
}

// Taps that come while the viewer of a tap waits to be pushed, on its row or another,
// open nothing; once it is pushed and popped again, a tap opens as before.
TEST_F(ListInteraction, TapsWhileAViewerWaitsToBePushedAreIgnored)
{
    // Each click lands in the middle of the cell, outside the check-box point the tick tests use,
    // so every click is an attempt to open.
    const auto clickMiddle = [this](int row) { clickRow(row, cellAt(row)->bounds().center()); };
    clickMiddle(rowOf("notes.txt"));
    for (const char* second : {"notes.txt", "Text.md", "Projects"}) {
        // The three further clicks land 0.03, 0.06 and 0.09 after the first, all before the push
        // at 0.1: one on the same file, one on another file and one on a folder.
        ns::Scheduler::advance(0.03);
        clickMiddle(rowOf(second));
    }
    // Now 0.19 has passed in all, well after the first viewer's push.
    ns::Scheduler::advance(0.1);
    settle();
    EXPECT_EQ(log.lines.filter(QStringLiteral("viewer:")), QStringList{QStringLiteral("viewer:notes.txt")});
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(navigation->topViewController(), log.lastViewer.data());

    // Once the viewer is popped and the list is at rest, a tap must open again and create a second
    // viewer.
    navigation->popViewControllerAnimated(false);
    settle();
    clickMiddle(rowOf("Text.md"));
    ns::Scheduler::advance(0.1);
    settle();
    EXPECT_EQ(log.lines.filter(QStringLiteral("viewer:")).size(), 2);
    EXPECT_EQ(navigation->topViewController(), log.lastViewer.data());
}

// The viewer waits a tenth, then slides in; a second tap in either stretch opens nothing.
TEST_F(ListInteraction, ASecondTapWhileTheViewerSlidesInOpensNoSecondViewer)
{
    // Points are taken in window coordinates before anything moves, and clicks go through real
    // mouse events, so later clicks land wherever the sliding views then are.
    const auto middleOf = [this](const char* name) {
        CellForList* cell = cellAt(rowOf(name));
        return cell->convertPointToView(cell->bounds().center(), nullptr).toPoint();
    };
    const auto click = [this](const QPoint& point) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
    };
    const QPoint notes = middleOf("notes.txt");
    const QPoint text = middleOf("Text.md");
    click(notes);
    // The gaps put the rounds at 0.03, 0.13, 0.18 and 0.28 after the first click: the first falls
    // inside the 0.1 wait, the rest after the push has begun; each round clicks Text.md and then
    // notes.txt again.
    for (const double gap : {0.03, 0.1, 0.05, 0.1}) {
        ns::Scheduler::advance(gap);
        click(text);
        click(notes);
    }
    settle();
    EXPECT_EQ(log.lines.filter(QStringLiteral("viewer:")), QStringList{QStringLiteral("viewer:notes.txt")});
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(navigation->topViewController(), log.lastViewer.data());
}

TEST_F(ListInteraction, APictureFromAFilteredListPlaysAmongAllTheFoldersPictures)
{
    // Under the filter "tall" row 0 is tall.jpg, yet the viewer receives all four pictures of the
    // folder, and index 1 is tall.jpg's place among them.
    list()->textDidChange(*list()->searchBar(), QStringLiteral("tall"));
    tap(0);
    ASSERT_TRUE(log.lastViewer);
    EXPECT_EQ(log.lastViewer->photos, (QStringList{QStringLiteral("photo.png"), QStringLiteral("tall.jpg"),
                                                   QStringLiteral("turned.jpg"), QStringLiteral("scan.tif")}));
    EXPECT_EQ(log.lastViewer->photoIndex, 1);
}

// Both rows show "bad\uFFFD.txt"; each must hand over the path of its own file.
TEST_F(ListInteraction, RowsWhoseNamesAreNotUtf8OpenTheirOwnFiles)
{
    ListFixtures::makeFolder(QStringLiteral("odd"));
    // Two files whose raw names differ but show alike; each file's content names its source, so
    // the test can tell which file a row opened.
    SpecialFiles::writeRawName(ListFixtures::pathOf(QStringLiteral("odd")), "bad\xff.txt", "from the invalid name");
    SpecialFiles::writeRawName(ListFixtures::pathOf(QStringLiteral("odd")), "bad\xef\xbf\xbd.txt", "from U+FFFD");
    showRoot(ui::DeviceProfile::phone(), QStringLiteral("odd"));
    ListViewController* inner = list();
    ASSERT_EQ(rowNames(inner), (QStringList{QStringLiteral("bad\uFFFD.txt"), QStringLiteral("bad\uFFFD.txt")}));
    QStringList opened;
    for (int row = 0; row < 2; ++row) {
        tap(row, inner);
        settle();
        ASSERT_TRUE(log.lastViewer);
        // The viewer's element path is read back; a path that cannot be read yields "unreadable",
        // which fails the final comparison.
        opened.append(QString::fromUtf8(ns::RegularFile::readAll(log.lastViewer->element->path).value_or("unreadable")));
        // Popping to inner itself, not just one level, leaves the folder list on top for the next
        // row.
        navigation->popToViewController(inner, false);
        settle();
    }
    // Sorted because the order of the two like-named rows is not relied on.
    opened.sort();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("from U+FFFD"), QStringLiteral("from the invalid name")}));
    SpecialFiles::emptyFolder(ListFixtures::pathOf(QStringLiteral("odd")));
}

TEST_F(ListInteraction, TheViewerHearsOfAChangedSortOrder)
{
    tap(rowOf("notes.txt"));
    // The posted notification must reach the viewer the list made through switchSortType, which
    // the fake counts as one change.
    ns::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("NotificationName_sortlist_playingPhotos"));
    ASSERT_TRUE(log.lastViewer);
    EXPECT_EQ(log.lastViewer->sortChanges, 1);
}

TEST_F(ListInteraction, WithoutAViewerATappedFileOpensNothing)
{
    // With no viewer hook the tap creates nothing: no overlay appears and nothing is pushed.
    ListViewerHooks::setCurrent(nullptr);
    tap(rowOf("notes.txt"));
    settle();
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    EXPECT_EQ(navigation->topViewController(), list());
}

TEST_F(ListInteraction, EditShowsTheEditBarAndDoneHidesIt)
{
    ORVAToolBar* mainBar = list()->orvaToolBar();
    list()->edit();
    ASSERT_TRUE(list()->isEditing());
    ORVAToolBar* editBar = list()->editToolBar();
    ASSERT_NE(editBar, nullptr);
    // Right after edit the edit bar's animated frame still lies below the main bar; only after
    // settle do the two frames match.
    EXPECT_GT(editBar->presentationFrame().top(), mainBar->frame().top()) << "it starts below the edge";
    EXPECT_TRUE(list()->navigationItem()->leftBarButtonItems().isEmpty());
    EXPECT_EQ(list()->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("Done"));
    EXPECT_EQ(list()->navigationItem()->rightBarButtonItem()->style(), ui::BarButtonItem::Style::Done);
    EXPECT_EQ(list()->navigationItem()->rightBarButtonItem()->tintColor(), QColor(Qt::white));
    // Cells drop their accessory view while editing and get it back once editing ends.
    EXPECT_EQ(cellAt(0)->accessoryView(), nullptr);
    settle();
    EXPECT_EQ(editBar->frame(), mainBar->frame());
    QStringList titles;
    for (ui::View* view : editBar->subviews()) {
        if (auto* item = qobject_cast<ORVAToolBarItem*>(view)) {
            titles.append(item->labelBottomTitle()->text());
            // Six items share the bar equally, so each one is a sixth of its width.
            EXPECT_DOUBLE_EQ(item->frame().width(), editBar->frame().width() / 6);
        }
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Add Folder"), QStringLiteral("Rename"), QStringLiteral("Sort"),
                                   QStringLiteral("Move"), QStringLiteral("Zip"), QStringLiteral("Delete")}));

    // A second edit call leaves edit mode, like Done: the edit bar slides back below the main bar
    // and the left and right items return.
    list()->edit();
    settle();
    EXPECT_FALSE(list()->isEditing());
    EXPECT_GT(editBar->frame().top(), list()->orvaToolBar()->frame().top());
    EXPECT_EQ(list()->navigationItem()->leftBarButtonItems(), QList<ui::BarButtonItem*>{list()->leftItem()});
    EXPECT_EQ(list()->navigationItem()->rightBarButtonItem(), list()->editItem());
    EXPECT_NE(cellAt(0)->accessoryView(), nullptr);
}

TEST_F(ListInteraction, ASecondEditWhileTheBarSlidesIsIgnored)
{
    list()->edit();
    // At 0.2 the bar is still sliding, so the next edit call is ignored and editing stays on;
    // after settle the same call ends it.
    ns::Scheduler::advance(0.2);
    list()->edit();
    EXPECT_TRUE(list()->isEditing());
    settle();
    list()->edit();
    EXPECT_FALSE(list()->isEditing());
}

TEST_F(ListInteraction, InEditModeATapOnlyTicks)
{
    list()->edit();
    settle();
    // In edit mode taps only tick, and the third tap on notes.txt unticks it.
    tap(rowOf("notes.txt"));
    tap(rowOf("Projects"));
    settle();
    EXPECT_EQ(tickedNames(), (QStringList{QStringLiteral("Projects"), QStringLiteral("notes.txt")}));
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(topList(), list());
    tap(rowOf("notes.txt"));
    EXPECT_EQ(tickedNames(), QStringList{QStringLiteral("Projects")});
}

TEST_F(ListInteraction, TheFilterNarrowsTheRowsAndClearingItRestoresThemWithTheirTicks)
{
    clickRow(rowOf("photo.png"), QPointF(25, 25));
    list()->textDidChange(*list()->searchBar(), QStringLiteral("TE"));
    EXPECT_EQ(rowNames(), (QStringList{QStringLiteral("notes.txt"), QStringLiteral("Text.md")}));
    clickRow(0, QPointF(25, 25));
    // The reload keeps the filter but clears every tick, both photo.png's and the notes.txt tick
    // just made; the next click ticks notes.txt again, which is the only tick left after
    // cancelling.
    list()->reloadFolderContents();
    EXPECT_EQ(rowNames(), (QStringList{QStringLiteral("notes.txt"), QStringLiteral("Text.md")}))
        << "the filter holds over a reload";
    clickRow(0, QPointF(25, 25));
    list()->textDidChange(*list()->searchBar(), QStringLiteral("TE"));
    // Cancelling empties both the stored filter string and the bar's text, and the full listing
    // returns in creation order.
    list()->searchBarCancelButtonClicked(*list()->searchBar());
    EXPECT_EQ(rowNames(), ListFixtures::rootEntriesInCreationOrder());
    EXPECT_EQ(list()->tmpSearchString(), QString());
    EXPECT_EQ(list()->searchBar()->text(), QString());
    EXPECT_EQ(tickedNames(), QStringList{QStringLiteral("notes.txt")});
}

TEST_F(ListInteraction, AReloadClearsEveryTick)
{
    clickRow(rowOf("notes.txt"), QPointF(25, 25));
    list()->reloadFolderContents();
    EXPECT_TRUE(tickedNames().isEmpty());
}

TEST_F(ListInteraction, APullPastFiftyReloadsTwoSecondsLaterAndKeepsTheTicks)
{
    clickRow(rowOf("notes.txt"), QPointF(25, 25));
    ListFixtures::write(QStringLiteral("new.txt"), "new");
    // -51 is one past the threshold of 50, so the release starts a refresh: the header shows
    // Refreshing and the table's top inset grows by the header's height.
    pullTo(-51);
    EXPECT_TRUE(list()->threading());
    EXPECT_EQ(table()->headerView()->currentState(), StateView::Refreshing);
    EXPECT_DOUBLE_EQ(table()->contentInset().top, StateView::height);
    // At 1.9 the listing has not run, so new.txt is absent; the further 0.1 reaches two seconds
    // and the new file appears last, with the earlier tick kept.
    ns::Scheduler::advance(1.9);
    waitForWorkers();
    EXPECT_EQ(rowOf("new.txt"), -1);
    ns::Scheduler::advance(0.1);
    waitForWorkers();
    EXPECT_EQ(rowNames().last(), QStringLiteral("new.txt"));
    EXPECT_EQ(tickedNames(), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(table()->headerView()->currentState(), StateView::PullToRefresh);
    // After the refresh the top inset is back to zero and only the bottom inset remains.
    EXPECT_EQ(table()->contentInset(), (ui::EdgeInsets{0, 0, PullToRefreshTableView::bottomInset, 0}));
    EXPECT_TRUE(table()->headerView()->timeLabel()->text().startsWith(QStringLiteral("Last update:")));
    EXPECT_FALSE(list()->threading());
}

TEST_F(ListInteraction, ATickChangedDuringTheWaitCounts)
{
    clickRow(rowOf("notes.txt"), QPointF(25, 25));
    pullTo(-60);
    ns::Scheduler::advance(2);
    // This tick is made once the two seconds are up but before the worker is waited on; the final
    // ticks show the listing keeps it as well as the earlier one.
    clickRow(rowOf("photo.png"), QPointF(25, 25));
    waitForWorkers();
    EXPECT_EQ(tickedNames(), (QStringList{QStringLiteral("notes.txt"), QStringLiteral("photo.png")}));
}

TEST_F(ListInteraction, AReleaseAtFiftyExactlyDoesNotRefresh)
{
    // Exactly 50 is not past the threshold, so no refresh starts and the header stays put.
    pullTo(-50);
    EXPECT_FALSE(list()->threading());
    EXPECT_EQ(table()->headerView()->currentState(), StateView::PullToRefresh);
}

TEST_F(ListInteraction, ASecondPullWhileRefreshingOnlyResetsTheHeader)
{
    pullTo(-60);
    ListFixtures::write(QStringLiteral("late.txt"), "late");
    table()->headerView()->changeState(StateView::ReleaseToReload);
    // The header is forced to ReleaseToReload while the first refresh is still pending; a second
    // release then only resets the header, with a time shown, and starts no listing of its own.
    pullTo(-60);
    EXPECT_EQ(table()->headerView()->currentState(), StateView::PullToRefresh);
    EXPECT_NE(table()->headerView()->timeLabel()->text(), QStringLiteral("---"));
    EXPECT_EQ(rowOf("late.txt"), -1) << "no listing at once";
    ns::Scheduler::advance(2);
    waitForWorkers();
    EXPECT_NE(rowOf("late.txt"), -1) << "the first refresh still comes";
}

TEST_F(ListInteraction, APoppedListIsNotTouchedByItsRefresh)
{
    tap(rowOf("Projects"));
    settle();
    QPointer<ListViewController> inner = topList();
    ASSERT_NE(inner, list());
    // The pull is made on the pushed list's own table, so the refresh belongs to that list and not
    // to the root.
    inner->tableViewCenter()->setContentOffset(QPointF(0, -60));
    inner->scrollViewDidEndDragging(*inner->tableViewCenter(), false);
    ASSERT_TRUE(inner->threading());
    navigation->popViewControllerAnimated(false);
    // Queued main-thread work runs first so that the pop has finished before deferred deletions
    // are processed.
    ns::MainThread::drain();
    // The run loop lets go of the popped list long before its refresh is due.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(inner.isNull()) << "the waiting refresh does not keep the popped list alive";
    ::testing::internal::CaptureStdout();
    ns::Scheduler::advance(2);
    waitForWorkers();
    const std::string written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(written.find("k_RETURN_REFRESH"), std::string::npos) << "no listing for a list that is gone";
    EXPECT_EQ(table()->headerView()->timeLabel()->text(), QStringLiteral("---")) << "nor for the list below it";
    EXPECT_FALSE(list()->threading());
    EXPECT_EQ(rowNames(), ListFixtures::rootEntriesInCreationOrder());
}

TEST_F(ListInteraction, TheMoreMenuOpensAndARowTapHidesIt)
{
    ui::View* menu = list()->viewMore_Pro();
    ASSERT_NE(menu, nullptr);
    // The more menu exists from the start at its hidden frame; showing it moves it to the shown
    // frame, and a row tap moves it back at once, without settle.
    EXPECT_EQ(menu->frame(), ListViewController::moreMenuHiddenFrame);
    list()->showMoreView();
    settle();
    EXPECT_EQ(menu->frame(), ListViewController::moreMenuShownFrame);
    tap(rowOf("Projects"));
    EXPECT_EQ(menu->frame(), ListViewController::moreMenuHiddenFrame);
}

TEST_F(ListInteraction, TheCoreReachesTheHighlightThroughItsHook)
{
    // A separately made ListViewControllerHooks object is enough to reach the list and move its
    // loading row index to photo.png's row.
    ListViewControllerHooks().highlightSpeciaCell(list(), QStringLiteral("photo.png"));
    EXPECT_EQ(list()->loadingRowIndex(), rowOf("photo.png"));
}

TEST_F(ListInteraction, TheHighlightMarksTheNamedRowOrTheLastOne)
{
    // Highlighting marks the row index and swaps the row's background image; at 0.35 the cell is
    // fully faded out, and after settle it is fully back.
    list()->highlightSpeciaCell(QStringLiteral("photo.png"));
    EXPECT_EQ(list()->loadingRowIndex(), rowOf("photo.png"));
    EXPECT_EQ(cellAt(rowOf("photo.png"))->imageViewBackground()->image(),
              ui::Image::named(QStringLiteral("ios7_cell_bg_c")));
    ns::Scheduler::advance(0.35);
    EXPECT_DOUBLE_EQ(cellAt(rowOf("photo.png"))->presentationAlpha(), 0);
    settle();
    EXPECT_DOUBLE_EQ(cellAt(rowOf("photo.png"))->presentationAlpha(), 1);
    // An unknown name falls back to the last row, and photo.png's background returns to the plain
    // image.
    list()->changeToCell(QStringLiteral("no such file"));
    EXPECT_EQ(list()->loadingRowIndex(), rowNames().size() - 1);
    EXPECT_EQ(cellAt(rowOf("photo.png"))->imageViewBackground()->image(), ui::Image::named(QStringLiteral("ios7_cell_bg")));
}

TEST_F(ListInteraction, TheOpenRowMarkFollowsItsEntryWhenTheRowsChange)
{
    // The mark follows the entry: row 0 while the filter "photo" shows only photo.png, and its
    // full-list row again after cancelling.
    list()->highlightSpeciaCell(QStringLiteral("photo.png"));
    list()->textDidChange(*list()->searchBar(), QStringLiteral("photo"));
    EXPECT_EQ(list()->loadingRowIndex(), 0);
    list()->searchBarCancelButtonClicked(*list()->searchBar());
    EXPECT_EQ(list()->loadingRowIndex(), rowOf("photo.png"));
}

} // namespace

namespace {

// A filter typed, a file opened and left again (the list reads its folder anew), the
// filter cancelled: the pictures the filter hid show their thumbnails, not the type icon.
TEST_F(ListInteraction, ThumbnailsComeBackWhenTheFilterIsCancelledAfterAReload)
{
    // Clicks through real mouse events at the view's centre, so the search field and its cancel
    // button take input as they would from a user.
    const auto clickOn = [this](ui::View* view) {
        const QPointF middle = view->convertPointToView(view->bounds().center(), nullptr);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, middle.toPoint());
    };
    // Background work from the first showing is finished before the filter is typed.
    waitForWorkers();
    ui::SearchBar* search = list()->searchBar();
    clickOn(search->searchTextField());
    QTest::keyClicks(search->searchTextField()->lineEdit(), QStringLiteral("notes"));
    ASSERT_EQ(rowNames(), QStringList{QStringLiteral("notes.txt")});
    clickRow(0, cellAt(0)->bounds().center());
    settle();
    ASSERT_NE(navigation->topViewController(), list());
    navigation->popViewControllerAnimated(true);
    settle();
    waitForWorkers();
    ASSERT_EQ(rowNames(), QStringList{QStringLiteral("notes.txt")}) << "the filter stays over the new listing";

    clickOn(search->cancelButton());
    waitForWorkers();
    settle();
    grab(QStringLiteral("phone-filter-cancelled"));
    // Each picture the filter hid must show an image no wider than 70, its thumbnail, rather than
    // the generic pic icon.
    for (const char* name : {"photo.png", "tall.jpg"}) {
        CellForList* cell = cellAt(rowOf(name));
        ASSERT_NE(cell, nullptr) << name;
        EXPECT_NE(cell->imageViewLogo()->image(), ui::Image::named(QStringLiteral("pic"))) << name;
        EXPECT_LE(cell->imageViewLogo()->image().toImage().width(), 70) << name << " shows its thumbnail";
    }
}

TEST_F(ListInteraction, PicturesOfEditModeAndTheMoreMenu)
{
    // A ticked row, a highlighted row, edit mode and then the shown more menu are each captured in
    // a picture.
    clickRow(rowOf("notes.txt"), QPointF(25, 25));
    list()->highlightSpeciaCell(QStringLiteral("photo.png"));
    list()->edit();
    settle();
    grab(QStringLiteral("phone-edit"));
    list()->edit();
    settle();
    list()->showMoreView();
    settle();
    grab(QStringLiteral("phone-more"));
    EXPECT_EQ(list()->viewMore_Pro()->frame(), ListViewController::moreMenuShownFrame);
}

} // namespace

namespace {

// The navigation stack takes no taps while a push slides, on either device.
class ListTransition : public ListScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ListHookFakes::registerAll(log);
        // The parameter picks the device: true runs on the tablet profile, false on the phone.
        showRoot(GetParam() ? ui::DeviceProfile::tablet() : ui::DeviceProfile::phone());
    }

    // The middle of the row in the window, taken while the root list shows at rest.
    QPoint pointOfRow(const char* name) const
    {
        const int row = int(rowNames().indexOf(QString::fromLatin1(name)));
        CellForList* cell = cellAt(row);
        return cell->convertPointToView(cell->bounds().center(), nullptr).toPoint();
    }
    void click(const QPoint& point) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point); }
    QString device() const { return GetParam() ? QStringLiteral("tablet") : QStringLiteral("phone"); }

    ListHookFakes::Log log;
};

TEST_P(ListTransition, TapsOnTheOutgoingListWhileAPushSlidesAreIgnored)
{
    const QPoint projects = pointOfRow("Projects");
    const QPoint empty = pointOfRow("Empty");
    click(projects);
    // A fifth of the way into the transition the push is still sliding, and clicks on Empty and
    // Projects must not push a second list.
    ns::Scheduler::advance(ui::NavigationController::transitionDuration / 5);
    grab(QStringLiteral("push-sliding-") + device());
    click(empty);
    click(projects);
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2) << "one folder pushed";
    EXPECT_EQ(topList()->title(), QStringLiteral("Projects"));

    navigation->popViewControllerAnimated(true);
    // Likewise a fifth into the pop: the stack already counts one controller, yet a click on
    // Projects pushes nothing.
    ns::Scheduler::advance(ui::NavigationController::transitionDuration / 5);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    click(projects);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "a tap while the pop slides pushes nothing";

    // Only after settle, with the list at rest, does a click push a folder again.
    click(empty);
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2) << "at rest the list takes taps again";
    EXPECT_EQ(topList()->title(), QStringLiteral("Empty"));
}

// The bool parameter names each instance Tablet or Phone.
INSTANTIATE_TEST_SUITE_P(Devices, ListTransition, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tablet" : "Phone"; });

} // namespace
