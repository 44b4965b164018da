/*
 * Tests ListRowState, which holds a directory listing and derives from it the visible rows, the
 * open-row mark and the ticked selection. Each test builds DirectoryElement entries through small
 * helpers, hands a listing to setListing, then changes the filter text or the marks and reads back
 * rows, openRow, selectedRows or the name lookups. The cases pin down the state that must carry
 * across calls: a filter and an open-row mark set on one listing stay in force for the next one.
 * They also cover how each lookup answers when a name is missing or no listing was ever set.
 */
#include "library/ListRowState.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// With no path given, the path is /lib/ plus the name, so entry("a.txt") gets /lib/a.txt, and two
// entries built from the same name are found by rowOf as the same entry.
DirectoryElementPtr entry(const QString& name, const QString& path = QString())
{
    auto element = std::make_shared<DirectoryElement>();
    element->name = name;
    element->path = path.isEmpty() ? QStringLiteral("/lib/") + name : path;
    return element;
}

// Keeps the given order, so row i of the listing is names[i].
DirectoryElementList listingOf(const QStringList& names)
{
    DirectoryElementList listing;
    for (const QString& name : names)
        listing.append(entry(name));
    return listing;
}

// Reduces rows to their names so expectations can be plain string lists in row order.
QStringList namesOf(const DirectoryElementList& elements)
{
    QStringList names;
    for (const DirectoryElementPtr& element : elements)
        names.append(element->name);
    return names;
}

// Names mix case and kind so that one filter letter such as t or o hits several entries.
const QStringList fixtureNames = {QStringLiteral("notes.txt"), QStringLiteral("Text.md"), QStringLiteral("photo.png"),
                                  QStringLiteral("Projects")};

// One filter text and the names expected to remain, in listing order.
struct FilterCase {
    const char* text;
    QStringList rows;
};

class RowFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(RowFilter, RowsAreTheListingsEntriesWhoseNameHoldsTheTextInAnyCase)
{
    ListRowState state;
    state.setListing(listingOf(fixtureNames));
    state.setFilterText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(namesOf(state.rows()), GetParam().rows);
    EXPECT_EQ(namesOf(state.listing()), fixtureNames) << "the listing itself stays whole";
}

// The empty text keeps all four; TXT finds notes.txt despite case; t occurs in every name,
// including the capital T of Text.md; pro finds only Projects; zzz leaves no rows.
INSTANTIATE_TEST_SUITE_P(
    Texts, RowFilter,
    ::testing::Values(FilterCase{"", fixtureNames}, FilterCase{"TXT", {QStringLiteral("notes.txt")}},
                      FilterCase{"t", {QStringLiteral("notes.txt"), QStringLiteral("Text.md"),
                                       QStringLiteral("photo.png"), QStringLiteral("Projects")}},
                      FilterCase{"pro", {QStringLiteral("Projects")}}, FilterCase{"zzz", {}}));

TEST(ListRowState, AFilterStaysForTheNextListingUntilItIsDropped)
{
    ListRowState state;
    state.setListing(listingOf(fixtureNames));
    state.setFilterText(QStringLiteral("o"));
    // The o filter still applies to the new listing: moved.txt holds an o and new.md does not.
    state.setListing(listingOf({QStringLiteral("moved.txt"), QStringLiteral("new.md")}));
    EXPECT_EQ(namesOf(state.rows()), QStringList{QStringLiteral("moved.txt")});
    EXPECT_FALSE(state.showListingWhenNoRows()) << "some rows are left";
    // zzz matches neither new entry, so rows falls back to both entries of the listing, hence size
    // 2, while the filter text itself is kept.
    state.setFilterText(QStringLiteral("zzz"));
    EXPECT_TRUE(state.showListingWhenNoRows());
    EXPECT_EQ(state.rows().size(), 2);
    EXPECT_EQ(state.filterText(), QStringLiteral("zzz")) << "only the rows came back";
    state.dropFilter();
    // Dropping the filter leaves a null QString, not merely an empty one, and the rows are the
    // listing again.
    EXPECT_TRUE(state.filterText().isNull());
    EXPECT_EQ(state.rows(), state.listing());
}

TEST(ListRowState, TheOpenRowFollowsItsEntryAndIsNoneWhileTheFilterHidesIt)
{
    ListRowState state;
    state.setListing(listingOf(fixtureNames));
    // The mark takes an unfiltered row index; row 2 is photo.png.
    state.markOpenRow(2);
    EXPECT_EQ(state.openElement()->name, QStringLiteral("photo.png"));
    // Under p only photo.png and Projects remain, so the same entry now sits at row 0.
    state.setFilterText(QStringLiteral("p"));
    EXPECT_EQ(state.openRow(), 0) << "photo.png is the first row that holds a p";
    // txt keeps only notes.txt, so the marked entry is hidden and openRow gives noOpenRow instead
    // of a stale index.
    state.setFilterText(QStringLiteral("txt"));
    EXPECT_EQ(state.openRow(), ListRowState::noOpenRow);
    state.dropFilter();
    // The mark returns to row 2, so it follows the entry rather than the index.
    EXPECT_EQ(state.openRow(), 2);
    // A new listing has new entries: the mark finds the one of the same name and path.
    state.setListing(listingOf({QStringLiteral("photo.png"), QStringLiteral("a.txt")}));
    EXPECT_EQ(state.openRow(), 0);
    // With photo.png gone from the new listing the mark finds nothing.
    state.setListing(listingOf({QStringLiteral("a.txt")}));
    EXPECT_EQ(state.openRow(), ListRowState::noOpenRow);
}

TEST(ListRowState, ClearedMarksAreNotFoundAgain)
{
    ListRowState state;
    state.setListing(listingOf(fixtureNames));
    state.markOpenRow(1);
    // After clearOpenRowForSort a new listing reports openRowCleared, while after clearOpenRow
    // below it reports noOpenRow, so the two kinds of clearing stay distinguishable.
    state.clearOpenRowForSort();
    state.setListing(listingOf(fixtureNames));
    EXPECT_EQ(state.openRow(), ListRowState::openRowCleared);
    state.markOpenRow(1);
    state.clearOpenRow();
    state.setListing(listingOf(fixtureNames));
    EXPECT_EQ(state.openRow(), ListRowState::noOpenRow);
}

TEST(ListRowState, TheSelectionIsTheTickedRowsInRowOrderWithoutWhatTheFilterHides)
{
    ListRowState state;
    state.setListing(listingOf(fixtureNames));
    // Ticks are set on the entries through rows() in the order 3, 0, 1, which shows that
    // selectedRows returns them in row order, not in tick order.
    for (int row : {3, 0, 1})
        state.rows().at(row)->selected = true;
    EXPECT_EQ(namesOf(state.selectedRows()),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("Text.md"), QStringLiteral("Projects")}));
    state.setFilterText(QStringLiteral("t"));
    // o hides Text.md, which has no o, so only notes.txt and Projects stay in the selection.
    state.setFilterText(QStringLiteral("o"));
    EXPECT_EQ(namesOf(state.selectedRows()), (QStringList{QStringLiteral("notes.txt"), QStringLiteral("Projects")}));
    state.keepTicksForNextListing();
    // The kept ticks are the visible selection, the same two names; forgetTicksToRestore then
    // empties them.
    EXPECT_EQ(namesOf(state.ticksToRestore()), namesOf(state.selectedRows()));
    state.forgetTicksToRestore();
    EXPECT_TRUE(state.ticksToRestore().isEmpty());
}

// A name to look up and the row that rowNamed should return for it.
struct NamedCase {
    QString name;
    qint64 row;
};

class RowNamed : public ::testing::TestWithParam<NamedCase> {};

// Two entries may show the same name (bytes that are no UTF-8 show as U+FFFD): a name
// is looked up by its bytes on disk, so each finds its own row.
TEST_P(RowNamed, TheFirstRowOfTheNameOnDiskElseTheLastRow)
{
    ListRowState state;
    // Rows 1 and 2 show the same name; row 1's path ends in a different name on disk, while row 2
    // keeps the default /lib/ path of its shown name.
    state.setListing({entry(QStringLiteral("a.txt")), entry(QStringLiteral("caf\uFFFD.txt"), QStringLiteral("/lib/caf") + QChar(0xDCE9) + QStringLiteral(".txt")),
                      entry(QStringLiteral("caf\uFFFD.txt")), entry(QStringLiteral("z.md"))});
    EXPECT_EQ(state.rowNamed(GetParam().name), GetParam().row);
}

// What opens a file by name finds its row or nothing, never the last row instead.
TEST(ListRowState, TheExactLookUpFindsNoRowForANameNoRowHas)
{
    ListRowState state;
    state.setListing({entry(QStringLiteral("a.txt")), entry(QStringLiteral("z.md"))});
    EXPECT_EQ(state.rowWithName(QStringLiteral("z.md")), 1);
    // rowWithName gives noOpenRow for an absent name, while rowNamed falls back to the last row,
    // here 1.
    EXPECT_EQ(state.rowWithName(QStringLiteral("missing")), ListRowState::noOpenRow);
    EXPECT_EQ(state.rowNamed(QStringLiteral("missing")), 1);
}

// The on-disk name of row 1 finds row 1 and the shown name finds row 2; missing and A.TXT both
// fall back to the last row, 3, so the lookup does not ignore case.
INSTANTIATE_TEST_SUITE_P(
    Names, RowNamed,
    ::testing::Values(NamedCase{QStringLiteral("a.txt"), 0},
                      NamedCase{QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".txt"), 1},
                      NamedCase{QStringLiteral("caf\uFFFD.txt"), 2}, NamedCase{QStringLiteral("z.md"), 3},
                      NamedCase{QStringLiteral("missing"), 3}, NamedCase{QStringLiteral("A.TXT"), 3}));

TEST(ListRowState, WithoutRowsNoNameHasARowAndNoEntryIsFound)
{
    ListRowState state;
    // With no listing there is no last row to fall back to, so rowNamed also returns noOpenRow.
    EXPECT_EQ(state.rowNamed(QStringLiteral("a.txt")), ListRowState::noOpenRow);
    EXPECT_EQ(state.rowOf(*entry(QStringLiteral("a.txt"))), ListRowState::noOpenRow);
    state.setListing(listingOf({QStringLiteral("a.txt")}));
    // rowOf compares the path as well, so a.txt at /elsewhere does not match the /lib/a.txt entry.
    EXPECT_EQ(state.rowOf(*entry(QStringLiteral("a.txt"), QStringLiteral("/elsewhere/a.txt"))), ListRowState::noOpenRow)
        << "an entry of the same name in another place is another entry";
}

} // namespace
