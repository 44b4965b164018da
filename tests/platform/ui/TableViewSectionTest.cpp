/*
 * Checks how a table lays out and shows section headers. The cases cover plain headers between
 * sections, headers pinned while scrolling, capitalised and inset grouped sections, and a table
 * header view above everything. threeSections builds the shared data: three titled sections of
 * twenty 50-point rows. headerText reads a header's title only while its view exists. Header views
 * exist only for sections on screen, so tests scroll with setContentOffset before asking for them.
 */
#include "TableTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewHeaderFooterView.h"

#include <gtest/gtest.h>

using namespace tabletest;
using ui::IndexPath;

namespace {

// Three sections of twenty rows, titled.
FileRows threeSections()
{
    FileRows rows(20);
    // Three copies of the first section give three sections with the same twenty rows.
    rows.names = {rows.names.first(), rows.names.first(), rows.names.first()};
    rows.headerTitles = {QStringLiteral("Documents"), QStringLiteral("Pictures"), QStringLiteral("Music")};
    return rows;
}

QString headerText(const ui::TableView& table, int section)
{
    // qobject_cast yields null both when no header view exists and when the view is of another
    // kind, and the helper then returns an empty string.
    auto* header = qobject_cast<ui::TableViewHeaderFooterView*>(table.headerViewForSection(section));
    return header ? header->textLabel()->text() : QString();
}

} // namespace

TEST(TableViewSections, TitledHeadersLieAboveTheirRows)
{
    FileRows rows = threeSections();
    TableWindow screen(rows);
    const qreal header = ui::TableView::plainHeaderHeight;

    EXPECT_EQ(screen.table->numberOfSections(), 3);
    // Section 0 takes one header plus twenty rows of 50, so section 1's header starts at header +
    // 1000.
    EXPECT_EQ(screen.table->rectForHeaderInSection(1), QRectF(0, header + 1000, 375, header));
    EXPECT_EQ(screen.table->rectForRowAtIndexPath(IndexPath(0, 1)), QRectF(0, 2 * header + 1000, 375, 50));
    EXPECT_EQ(screen.table->contentSize().height(), 3 * (header + 1000));
    EXPECT_EQ(screen.table->indexPathForRowAtPoint(QPointF(10, header + 1000 + 5)), std::nullopt) << "a header is no row";
    EXPECT_EQ(headerText(*screen.table, 0), QStringLiteral("Documents"));
    EXPECT_EQ(screen.table->headerViewForSection(1), nullptr) << "only sections on screen have header views";

    screen.table->setContentOffset(QPointF(0, 1500));
    EXPECT_EQ(headerText(*screen.table, 1), QStringLiteral("Pictures"));
    EXPECT_EQ(screen.table->headerViewForSection(0), nullptr);
    // Section 1's rows start at 2 * header + 1000, which is 1056 with the 28-point header the
    // sticky cases imply. At offset 1500 that makes (1500 - 1056) / 50 fall in row 8.
    EXPECT_EQ(screen.table->indexPathsForVisibleRows().first(), IndexPath(8, 1));
}

// A plain table's header stays at the top while its section scrolls under it, until
// the next section pushes it up.
struct StickyCase {
    qreal offset;
    qreal headerTop;
};

class StickyHeader : public ::testing::TestWithParam<StickyCase> {};

TEST_P(StickyHeader, HeaderOfTheSecondSection)
{
    FileRows rows = threeSections();
    TableWindow screen(rows);
    screen.table->setContentOffset(QPointF(0, GetParam().offset));
    const ui::View* header = screen.table->headerViewForSection(1);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->frame().top(), GetParam().headerTop);
}

// Section 1's header sits naturally at 1028, one 28-point header plus twenty rows. Offsets 500 and
// 1028 leave it there, and at 1100 it is pinned so its top equals the offset. Section 2's header
// starts at 2056, so at 2028 the pinned header's bottom just meets it, and at 2040 it is pushed
// back to 2028.
INSTANTIATE_TEST_SUITE_P(Offsets, StickyHeader,
                         ::testing::Values(StickyCase{500, 1028}, StickyCase{1028, 1028}, StickyCase{1100, 1100},
                                           StickyCase{2028, 2028}, StickyCase{2040, 2028}));

TEST(TableViewSections, AGroupedTableInsetsItsRowsUnderCapitalisedHeaders)
{
    FileRows rows = threeSections();
    TableWindow screen(rows, ui::TableView::Style::Grouped);

    // Grouped headers show their titles upper-cased.
    EXPECT_EQ(headerText(*screen.table, 0), QStringLiteral("DOCUMENTS"));
    const QRectF first = screen.table->rectForRowAtIndexPath(IndexPath(0, 0));
    // Grouped rows are inset by groupedInset on each side and start below a grouped header.
    EXPECT_EQ(first, QRectF(ui::TableView::groupedInset, ui::TableView::groupedHeaderHeight,
                            375 - 2 * ui::TableView::groupedInset, 50));
    EXPECT_EQ(screen.table->cellForRowAtIndexPath(IndexPath(0, 0))->frame(), first);
    screen.table->setContentOffset(QPointF(0, 500));
    EXPECT_EQ(screen.table->headerViewForSection(0), nullptr) << "grouped headers scroll away with their rows";
}

TEST(TableViewSections, TheTableHeaderViewSitsAboveTheFirstSection)
{
    FileRows rows(30);
    TableWindow screen(rows);
    // The header view is given a width of 10, but the table stretches it to its own 375 and keeps
    // its height of 44.
    auto* header = new ui::View(QRectF(0, 0, 10, 44));
    screen.table->setTableHeaderView(header);

    EXPECT_EQ(header->frame(), QRectF(0, 0, 375, 44));
    EXPECT_EQ(screen.table->rectForRowAtIndexPath(IndexPath(0, 0)).top(), 44);
    EXPECT_EQ(screen.table->cellForRowAtIndexPath(IndexPath(0, 0))->frame().top(), 44);
    // The content is thirty rows of 50 plus the 44-point header.
    EXPECT_EQ(screen.table->contentSize().height(), 44 + 1500);
}

TEST(TableViewSections, AClickOnAHeaderOverARowSelectsNothing)
{
    FileRows rows = threeSections();
    TableWindow screen(rows);
    screen.table->setContentOffset(QPointF(0, 1100));  // the header of section 1 lies over its rows
    // Content y 1110 lies on section 1's header, which is pinned from 1100 to 1128 and covers row
    // 1 of that section (1106 to 1156).
    click(*screen.window, screen.inWindow(QPointF(100, 1110)));
    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty());

    // Content y 1140 is below the pinned header but still in row 1, so the click reaches that row
    // and logs section 1, row 1.
    click(*screen.window, screen.inWindow(QPointF(100, 1140)));
    EXPECT_EQ(rows.logged(QStringLiteral("didSelect")), QStringList{QStringLiteral("didSelect 1.1")});
}
