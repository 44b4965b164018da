/*
 * Checks the core of a table of many rows: which rows get cells for a scroll offset, what
 * reloadData asks of its row source, and how cells are reused. It also covers how clicks, drags
 * and code select or deselect rows. FileRows gives rows 50 points high unless heightOf says
 * otherwise, and it logs and counts the table's calls. Tests clear that log or those counters
 * after the first load, so they read back only what their own action caused. The table is 375 wide
 * and 647 high, 20 points down the window, and the offsets and click positions below are worked
 * out from that.
 */
#include "TableTestSupport.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

using namespace tabletest;
using ui::IndexPath;

namespace {

constexpr qreal tableHeight = 647;  // the phone's screen less the status bar

// Only row numbers are kept; every test using this helper has one section.
QList<int> visibleRowNumbers(const ui::TableView& table)
{
    QList<int> rows;
    for (const IndexPath& path : table.indexPathsForVisibleRows())
        rows.append(path.row());
    return rows;
}

// Both ends are included, so range(0, 12) holds thirteen numbers.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

int cellObjects(const ui::TableView& table)
{
    // Cells let go may still be waiting on deleteLater. Flushing DeferredDelete first means only
    // live cells are counted, and only direct children of the table.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(table.findChildren<ui::TableViewCell*>(Qt::FindDirectChildrenOnly).size());
}

} // namespace

// Which rows get cells for an offset, with rows of 50 points.
struct VisibleCase {
    qreal offset;
    int first;
    int last;
};

class TableViewVisibleRows : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(TableViewVisibleRows, CellsExistExactlyForTheRowsOnScreen)
{
    FileRows rows(10000);
    TableWindow screen(rows);
    screen.table->setContentOffset(QPointF(0, GetParam().offset));

    EXPECT_EQ(visibleRowNumbers(*screen.table), range(GetParam().first, GetParam().last));
    for (int row = GetParam().first; row <= GetParam().last; ++row) {
        ui::TableViewCell* cell = screen.table->cellForRowAtIndexPath(IndexPath(row, 0));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("file %1.txt").arg(row));
        EXPECT_EQ(cell->frame(), QRectF(0, row * 50, 375, 50));
    }
    // The row just past the last one on screen has no cell.
    EXPECT_EQ(screen.table->cellForRowAtIndexPath(IndexPath(GetParam().last + 1, 0)), nullptr);
}

// Offset 0 shows content 0 to 646, so row 12 (600 to 650) is last. Offset 25 reaches 671 and row
// 13, and offset -100 reaches only 546, row 10. The last case scrolls to the very end, 499353,
// whose top row is 9987.
INSTANTIATE_TEST_SUITE_P(Offsets, TableViewVisibleRows,
                         ::testing::Values(VisibleCase{0, 0, 12}, VisibleCase{25, 0, 13}, VisibleCase{50, 1, 13},
                                           VisibleCase{-100, 0, 10}, VisibleCase{250000, 5000, 5012},
                                           VisibleCase{500000 - tableHeight, 9987, 9999}));

TEST(TableViewLoading, ReloadAsksEveryHeightButOnlyTheVisibleCells)
{
    FileRows rows(10000);
    TableWindow screen(rows);
    // What the first load logged is cleared, so only the explicit reload is counted.
    rows.log.clear();
    rows.heightQuestions = 0;
    rows.cellQuestions = 0;

    screen.table->reloadData();

    EXPECT_EQ(rows.logged(QStringLiteral("sections")).size(), 1);
    EXPECT_EQ(rows.logged(QStringLiteral("rows ")), QStringList{QStringLiteral("rows 0")});
    // The height of every row is asked in order to lay out the content, but cells are asked only
    // for the thirteen rows on screen.
    EXPECT_EQ(rows.heightQuestions, 10000);
    EXPECT_EQ(rows.cellQuestions, 13);
    EXPECT_EQ(screen.table->contentSize(), QSizeF(375, 500000));
    EXPECT_EQ(rows.cellsMade, 13) << "the second load reuses the cells of the first";
}

TEST(TableViewLoading, RowsOfDifferentHeightsLieWhereTheirHeightsAddUp)
{
    FileRows rows(300);
    // Every third row from row 0 is 80 high and the rest are 30, so each group of three spans 140
    // and the 300 rows total 14000.
    rows.heightOf = [](const IndexPath& path) { return path.row() % 3 == 0 ? 80.0 : 30.0; };
    TableWindow screen(rows);

    qreal top = 0;
    for (int row = 0; row < 300; ++row) {
        const qreal height = row % 3 == 0 ? 80 : 30;
        ASSERT_EQ(screen.table->rectForRowAtIndexPath(IndexPath(row, 0)), QRectF(0, top, 375, height)) << row;
        // A point half a point above a row's bottom must still hit that row, which checks the
        // boundaries between rows.
        ASSERT_EQ(screen.table->indexPathForRowAtPoint(QPointF(10, top + height - 0.5)), IndexPath(row, 0)) << row;
        top += height;
    }
    EXPECT_EQ(screen.table->contentSize().height(), top);
    // A point below the last row hits nothing.
    EXPECT_FALSE(screen.table->indexPathForRowAtPoint(QPointF(10, top + 1)).has_value());
}

TEST(TableViewLoading, AFolderGoneEmptyLeavesNoCellsAndTheOffsetAtTheTop)
{
    FileRows rows(10000);
    TableWindow screen(rows);
    screen.table->setContentOffset(QPointF(0, 300000));

    // The rows become one empty section, so the table must drop all its cells and bring the offset
    // back from 300000 to 0.
    rows.names = {QStringList()};
    screen.table->reloadData();

    EXPECT_TRUE(screen.table->visibleCells().isEmpty());
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 0));
}

TEST(TableViewReuse, LiveCellsStayBoundedWhileScrollingThroughTenThousandRows)
{
    FileRows rows(10000);
    TableWindow screen(rows);
    const qreal end = screen.table->maximumContentOffset().y();
    int mostCells = 0;
    // Steps of 37 never line up with the 50-point rows, so the offsets cut the rows at many
    // different positions.
    for (qreal y = 0; y <= end; y += 37) {
        screen.table->setContentOffset(QPointF(0, y));
        mostCells = qMax(mostCells, screen.table->liveCellCount());
    }
    screen.table->setContentOffset(QPointF(0, 0));

    // A 647-point view can touch at most 14 rows of 50, and the bound allows four spare cells
    // beyond those.
    EXPECT_LE(mostCells, 14 + 4);
    EXPECT_LE(rows.cellsMade, 14 + 4);
    EXPECT_LE(cellObjects(*screen.table), 14 + 4);
    // After scrolling back to offset 0, the rows shown are again 0 to 12.
    EXPECT_EQ(visibleRowNumbers(*screen.table), range(0, 12));
}

TEST(TableViewReuse, DequeuedCellsComeBackCleared)
{
    FileRows rows(100);
    TableWindow screen(rows);
    // The selection is made by code, so the delegate is not consulted.
    screen.table->selectRowAtIndexPath(IndexPath(0, 0), false, ui::TableView::ScrollPosition::None);
    ui::TableViewCell* first = screen.table->cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(first->isSelected());

    // At offset 2000 row 0 is off screen, and its cell is reused for a row now showing.
    screen.table->setContentOffset(QPointF(0, 2000));

    const QList<ui::TableViewCell*> cells = screen.table->visibleCells();
    ASSERT_TRUE(cells.contains(first)) << "the cell of row 0 serves another row";
    // The reused cell shows no selection, yet the table still holds row 0 as selected.
    EXPECT_FALSE(first->isSelected());
    EXPECT_EQ(screen.table->indexPathForSelectedRow(), IndexPath(0, 0));
}

// A real click on a row selects that row, wherever the table is scrolled to.
struct ClickCase {
    qreal offset;
    qreal windowY;
    int row;
};

class TableViewClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(TableViewClick, SelectsTheRowUnderTheMouse)
{
    FileRows rows(10000);
    TableWindow screen(rows);
    screen.table->setContentOffset(QPointF(0, GetParam().offset));
    rows.log.clear();

    click(*screen.window, QPointF(200, GetParam().windowY));

    // The log writes a path as section.row.
    const QString path = QStringLiteral("0.%1").arg(GetParam().row);
    EXPECT_EQ(rows.logged(QStringLiteral("willSelect")), QStringList{QStringLiteral("willSelect ") + path});
    EXPECT_EQ(rows.logged(QStringLiteral("didSelect")), QStringList{QStringLiteral("didSelect ") + path});
    EXPECT_EQ(screen.table->indexPathForSelectedRow(), IndexPath(GetParam().row, 0));
    EXPECT_TRUE(screen.table->cellForRowAtIndexPath(IndexPath(GetParam().row, 0))->isSelected());
    // A click without movement must not scroll the table.
    EXPECT_TRUE(rows.logged(QStringLiteral("didScroll")).isEmpty());
}

// Window y minus 20 gives the table's y, and adding the offset gives the content y. At offset 0,
// window 195 is content 175, row 3, and window 21 is content 1, row 0. Window 660 is content 640,
// row 12, and offset 1025 with window 50 gives content 1055, row 21.
INSTANTIATE_TEST_SUITE_P(Rows, TableViewClick,
                         ::testing::Values(ClickCase{0, 20 + 175, 3}, ClickCase{0, 21, 0}, ClickCase{0, 20 + 640, 12},
                                           ClickCase{1000, 20 + 10, 20}, ClickCase{1025, 20 + 30, 21}));

TEST(TableViewSelection, ASecondRowTakesTheSelectionAndTheFirstIsDeselected)
{
    FileRows rows(20);
    TableWindow screen(rows);
    // Content y 25 falls in row 0 and 125 in row 2.
    click(*screen.window, screen.inWindow(QPointF(100, 25)));
    click(*screen.window, screen.inWindow(QPointF(100, 125)));

    // Filtering on "did" keeps the select and deselect lines in their order, showing that the old
    // row is deselected before the new one is selected.
    EXPECT_EQ(rows.logged(QStringLiteral("did")),
              (QStringList{QStringLiteral("didSelect 0.0"), QStringLiteral("didDeselect 0.0"),
                           QStringLiteral("didSelect 0.2")}));
    EXPECT_EQ(screen.table->indexPathsForSelectedRows(), QList<IndexPath>{IndexPath(2, 0)});
    EXPECT_FALSE(screen.table->cellForRowAtIndexPath(IndexPath(0, 0))->isSelected());
}

TEST(TableViewSelection, TheDelegateRedirectsOrRefusesASelection)
{
    FileRows rows(20);
    // Row 1 is refused, and any other row is redirected to the row five further down.
    rows.redirectSelection = [](const IndexPath& path) -> std::optional<IndexPath> {
        if (path.row() == 1)
            return std::nullopt;
        return IndexPath(path.row() + 5, 0);
    };
    TableWindow screen(rows);

    // Content y 75 is row 1, which the delegate refuses, so nothing is selected. The later click
    // at 125 is row 2, which is redirected to row 7.
    click(*screen.window, screen.inWindow(QPointF(100, 75)));
    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty());
    EXPECT_FALSE(screen.table->indexPathForSelectedRow().has_value());

    click(*screen.window, screen.inWindow(QPointF(100, 125)));
    EXPECT_EQ(rows.logged(QStringLiteral("didSelect")), QStringList{QStringLiteral("didSelect 0.7")});
}

TEST(TableViewSelection, APressHighlightsAndADragCancelsWithoutSelecting)
{
    FileRows rows(100);
    TableWindow screen(rows);
    // Content y 325 lies in row 6, which spans 300 to 350.
    const QPointF start = screen.inWindow(QPointF(100, 325));
    ui::TableViewCell* cell = screen.table->cellForRowAtIndexPath(IndexPath(6, 0));

    press(*screen.window, start);
    EXPECT_TRUE(cell->isHighlighted());
    // Moving 200 points up turns the press into a scroll, which clears the highlight and moves the
    // content by the same 200.
    moveTo(*screen.window, start, start - QPointF(0, 200));
    EXPECT_FALSE(cell->isHighlighted());
    release(*screen.window, start - QPointF(0, 200), 500);

    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty());
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 200));
}

TEST(TableViewSelection, ReloadDataDropsTheSelection)
{
    FileRows rows(20);
    TableWindow screen(rows);
    click(*screen.window, screen.inWindow(QPointF(100, 25)));
    screen.table->reloadData();
    EXPECT_FALSE(screen.table->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(screen.table->cellForRowAtIndexPath(IndexPath(0, 0))->isSelected());
}

TEST(TableViewSelection, SelectingFromCodeScrollsButTellsTheDelegateNothing)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    rows.log.clear();
    // Row 500 starts at 500 * 50 = 25000, and ScrollPosition::Top brings that to the top of the
    // view.
    screen.table->selectRowAtIndexPath(IndexPath(500, 0), false, ui::TableView::ScrollPosition::Top);

    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 25000));
    EXPECT_TRUE(screen.table->cellForRowAtIndexPath(IndexPath(500, 0))->isSelected());
    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty());
    EXPECT_TRUE(rows.logged(QStringLiteral("willSelect")).isEmpty());
}

TEST(TableViewScrolling, ADragGoesOnWhenTheRowsChangeUnderIt)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    const QPointF start(100, 600);
    press(*screen.window, start);
    // Dragging from window y 600 to 400 moves 200 points, and the later move adds 300. The offset
    // ends at 500 only if the drag survives both reloads.
    moveTo(*screen.window, start, QPointF(100, 400));
    rows.names = {QStringList{QStringLiteral("a"), QStringLiteral("b")}};
    screen.table->reloadData();  // the pressed row's cell goes back to the reuse queue
    rows.names = {QStringList(1000, QStringLiteral("c"))};
    // The rows go back to 1000, so there is room to scroll further.
    screen.table->reloadData();
    moveTo(*screen.window, QPointF(100, 400), QPointF(100, 100));
    release(*screen.window, QPointF(100, 100), 500);

    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 500));
    EXPECT_FALSE(screen.table->isDragging());
    EXPECT_FALSE(screen.table->isTracking());
}

TEST(TableViewLoading, ANarrowerTableNarrowsItsCellsAndStillOnlyScrollsDown)
{
    FileRows rows(100);
    TableWindow screen(rows);
    // A height of 400 shows eight rows of 50, rows 0 to 7.
    screen.table->setFrame(QRectF(0, 20, 320, 400));

    EXPECT_EQ(screen.table->cellForRowAtIndexPath(IndexPath(0, 0))->frame(), QRectF(0, 0, 320, 50));
    EXPECT_EQ(visibleRowNumbers(*screen.table), range(0, 7));
    // The content is no wider than the table, so the table never scrolls sideways.
    EXPECT_EQ(screen.table->maximumContentOffset().x(), 0);
}
