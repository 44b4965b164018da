/*
 * Tests deleting rows from a table, both by swiping left across a row and by the minus control in
 * edit mode. Each test builds 20 or 100 file rows of 50 points in a window. It drives real mouse
 * input through the shared helpers and then checks the delete confirmation, the cell layout and
 * the logged data source calls.
 */
#include "TableTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

using namespace tabletest;
using ui::IndexPath;

namespace {

QPointF centreInWindow(const ui::View* view)
{
    // The centre of the view's own bounds, mapped into window coordinates so it can be clicked.
    return view->convertPointToView(view->bounds().center(), nullptr);
}

// A swipe to the left across a row, released at rest.
void swipeLeft(TableWindow& screen, int row, qreal distance)
{
    // At the default row height of 50, row * 50 + 25 is the middle of the row; row 2 gives y 125
    // in content.
    const QPointF start = screen.inWindow(QPointF(300, row * 50 + 25));
    drag(*screen.window, start, start - QPointF(distance, 0));
    // Half a virtual second passes after the release, so the tests see the row once it has
    // settled.
    ns::Scheduler::advance(0.5);
}

} // namespace

TEST(TableViewSwipe, ASwipeShowsDeleteAndDeleteCommitsTheRow)
{
    FileRows rows(20);
    TableWindow screen(rows);
    swipeLeft(screen, 2, 150);

    // IndexPath(2, 0) is row 2 of section 0; pathText writes section first, which is why the
    // commit below reads "0.2".
    ASSERT_EQ(screen.table->indexPathShowingDeleteConfirmation(), IndexPath(2, 0));
    ui::TableViewCell* cell = screen.table->cellForRowAtIndexPath(IndexPath(2, 0));
    ui::Button* button = cell->deleteConfirmationButton();
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->currentTitle(), QStringLiteral("Delete"));
    EXPECT_EQ(button->frame().right(), cell->bounds().right());
    // The content view moves left by exactly the button's width, so the button sits in the space
    // it frees at the right edge.
    EXPECT_EQ(cell->contentView()->frame().left(), -button->frame().width()) << "the row slides aside";
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 0));

    click(*screen.window, centreInWindow(button));

    EXPECT_EQ(rows.logged(QStringLiteral("commit")), QStringList{QStringLiteral("commit delete 0.2")});
    EXPECT_FALSE(screen.table->indexPathShowingDeleteConfirmation().has_value());
    // A tap on the delete button commits the row but does not select it.
    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty());
}

TEST(TableViewSwipe, AShortSwipeSnapsBackAndAPressElsewhereHidesTheButton)
{
    FileRows rows(20);
    TableWindow screen(rows);
    // A 30-point swipe falls short, so the row returns to its place and no confirmation shows.
    swipeLeft(screen, 2, 30);
    EXPECT_FALSE(screen.table->indexPathShowingDeleteConfirmation().has_value());
    EXPECT_EQ(screen.table->cellForRowAtIndexPath(IndexPath(2, 0))->contentView()->frame().left(), 0);

    swipeLeft(screen, 4, 150);
    ASSERT_TRUE(screen.table->indexPathShowingDeleteConfirmation().has_value());
    // y 425 is the middle of row 8, away from row 4, which shows the button.
    click(*screen.window, screen.inWindow(QPointF(100, 8 * 50 + 25)));

    EXPECT_FALSE(screen.table->indexPathShowingDeleteConfirmation().has_value());
    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty()) << "that press only put the button away";
    EXPECT_TRUE(rows.logged(QStringLiteral("commit")).isEmpty());
}

TEST(TableViewSwipe, ADataSourceThatCannotDeleteGetsNoButton)
{
    FileRows rows(20);
    rows.deletable = false;
    TableWindow screen(rows);
    swipeLeft(screen, 2, 150);

    EXPECT_FALSE(screen.table->indexPathShowingDeleteConfirmation().has_value());
    // When the data source reports it cannot commit edits, the swipe brings up no button at all.
    EXPECT_TRUE(screen.table->cellForRowAtIndexPath(IndexPath(2, 0))->deleteConfirmationButton()->isHidden());
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 0)) << "the table never scrolls sideways";
}

TEST(TableViewEditMode, TheMinusControlBringsUpDeleteWhichCommits)
{
    FileRows rows(20);
    TableWindow screen(rows);
    screen.table->setEditing(true);
    ui::TableViewCell* cell = screen.table->cellForRowAtIndexPath(IndexPath(1, 0));
    ASSERT_NE(cell->editingControl(), nullptr);
    EXPECT_FALSE(cell->editingControl()->isHidden());
    // In edit mode the content moves right by the editing indent to make room for the minus
    // control.
    EXPECT_EQ(cell->contentView()->frame().left(), ui::TableViewCell::editingIndent);
    EXPECT_EQ(cell->displayedAccessoryView(), nullptr) << "the chevron gives way in edit mode";

    click(*screen.window, centreInWindow(cell->editingControl()));
    // The confirmation is checked only after the virtual clock moves on half a second.
    ns::Scheduler::advance(0.5);
    ASSERT_EQ(screen.table->indexPathShowingDeleteConfirmation(), IndexPath(1, 0));
    click(*screen.window, centreInWindow(cell->deleteConfirmationButton()));

    EXPECT_EQ(rows.logged(QStringLiteral("commit")), QStringList{QStringLiteral("commit delete 0.1")});
}

TEST(TableViewEditMode, RowsAreNotSelectedInEditModeAndCellsComingIntoViewAreEditing)
{
    FileRows rows(100);
    TableWindow screen(rows);
    screen.table->setEditing(true);
    // y 125 in content is the middle of row 2.
    click(*screen.window, screen.inWindow(QPointF(200, 125)));
    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty());

    // An offset of 2000 is 40 rows down, so the visible cells come into view after edit mode was
    // turned on and must still be editing.
    screen.table->setContentOffset(QPointF(0, 2000));
    for (ui::TableViewCell* cell : screen.table->visibleCells())
        EXPECT_TRUE(cell->isEditing());

    screen.table->setEditing(false);
    // Leaving edit mode takes visible cells out of editing and puts their content back at the left
    // edge.
    EXPECT_FALSE(screen.table->visibleCells().first()->isEditing());
    EXPECT_EQ(screen.table->visibleCells().first()->contentView()->frame().left(), 0);
}
