/*
 * Tests the scroll view through a table of file rows. It covers pulling past the top, where an
 * end-of-drag handler opens a refresh band, wheel turns as drags, flings and their glide, the
 * scroll indicator, animated and inset-bounded offsets, scrolling a row into place, and
 * ScrollMomentum's spring and glide on their own. FileRows logs each delegate callback as a text
 * line. withoutScrolls and scrolledOffsets split that log into event lines and didScroll offsets.
 * Animations and glides advance with the scheduler, so each one is checked at a chosen moment.
 */
#include "TableTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/ScrollMomentum.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// Removes the didScroll lines and leaves the begin and end events, whose exact order the tests
// compare.
QStringList withoutScrolls(const QStringList& log)
{
    QStringList lines;
    for (const QString& line : log) {
        if (!line.startsWith(QStringLiteral("didScroll")))
            lines.append(line);
    }
    return lines;
}

// Keeps everything after the first space of each didScroll line, so "didScroll -20" gives -20.
QList<qreal> scrolledOffsets(const FileRows& rows)
{
    QList<qreal> offsets;
    for (const QString& line : rows.logged(QStringLiteral("didScroll ")))
        offsets.append(line.section(QLatin1Char(' '), 1).toDouble());
    return offsets;
}

// Like the file list: a release past -50 keeps a 40-point band open at the top.
void openRefreshBandPastFifty(FileRows& rows)
{
    // Setting the top inset while the release is handled lets the bounce that follows stop at -40
    // instead of 0.
    rows.onEndDragging = [](ui::ScrollView& view) {
        if (view.contentOffset().y() < -50)
            view.setContentInset(ui::EdgeInsets{40, 0, 0, 0});
    };
}

} // namespace

TEST(PullToRefresh, APullPastTheTopReportsNegativeOffsetsThenTheReleaseAndTheBounce)
{
    FileRows rows(30);
    openRefreshBandPastFifty(rows);
    TableWindow screen(rows);
    // Clearing the log drops the lines logged while the table was built, leaving only the drag's
    // callbacks.
    rows.log.clear();

    // This 200-point pull starts with the table at the top, so every offset reported during it is
    // negative.
    drag(*screen.window, QPointF(150, 100), QPointF(150, 300));

    const QList<qreal> offsets = scrolledOffsets(rows);
    ASSERT_FALSE(offsets.isEmpty());
    EXPECT_TRUE(std::all_of(offsets.cbegin(), offsets.cend(), [](qreal y) { return y < 0; }));
    EXPECT_EQ(offsets.last(), -100) << "past the edge the content moves half as far as the mouse";
    // The band opens in the didEndDragging handler, before deceleration begins at -100.
    EXPECT_EQ(withoutScrolls(rows.log), (QStringList{QStringLiteral("willBeginDragging 0"),
                                                    QStringLiteral("didEndDragging -100 1"),
                                                    QStringLiteral("willBeginDecelerating -100")}));

    rows.log.clear();
    // 1.5 seconds is long enough for the bounce to finish at -40, the band's inset, with a single
    // end of deceleration.
    ns::Scheduler::advance(1.5);
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, -40)) << "the bounce stops at the band";
    EXPECT_EQ(rows.logged(QStringLiteral("didEndDecelerating")), QStringList{QStringLiteral("didEndDecelerating -40")});
    const QList<qreal> bounce = scrolledOffsets(rows);
    // Sorted ascending means each offset is at least the one before, so the content moves up from
    // -100 toward -40 without dipping back.
    EXPECT_TRUE(std::is_sorted(bounce.cbegin(), bounce.cend())) << "the content springs back without overshooting";

    // Removing the band at rest moves the offset from -40 up to the new minimum of 0.
    screen.table->setContentInset(ui::EdgeInsets{0, 0, 100, 0});
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 0)) << "closing the band at rest brings the rows back up";
}

// The distance pulled, the offset at release (half that distance) and the offset once the bounce
// ends.
struct PullCase {
    qreal distance;
    qreal releasedAt;
    qreal restsAt;
};

class PullDistance : public ::testing::TestWithParam<PullCase> {};

TEST_P(PullDistance, TheReleaseOffsetIsHalfThePullAndDecidesTheBand)
{
    FileRows rows(30);
    openRefreshBandPastFifty(rows);
    TableWindow screen(rows);
    // 1 is not a release offset any pull down can give, so a handler that never ran fails the
    // check.
    qreal released = 1;
    // This handler replaces the one set just above, so it repeats the band rule as well as
    // recording the release offset.
    rows.onEndDragging = [&](ui::ScrollView& view) {
        released = view.contentOffset().y();
        if (released < -50)
            view.setContentInset(ui::EdgeInsets{40, 0, 0, 0});
    };

    drag(*screen.window, QPointF(150, 100), QPointF(150, 100 + GetParam().distance));
    ns::Scheduler::advance(1.5);

    EXPECT_EQ(released, GetParam().releasedAt);
    EXPECT_EQ(screen.table->contentOffset().y(), GetParam().restsAt);
}

// 100 points releases at exactly -50, which is not below -50, so the content springs back to 0.
// 102 points releases at -51 and comes to rest on the band at -40.
INSTANTIATE_TEST_SUITE_P(Distances, PullDistance,
                         ::testing::Values(PullCase{40, -20, 0}, PullCase{100, -50, 0}, PullCase{102, -51, -40},
                                           PullCase{300, -150, -40}));

TEST(PullToRefresh, WheelTurnsPastTheTopAreOneDragThatEndsWhenTheWheelRests)
{
    FileRows rows(30);
    openRefreshBandPastFifty(rows);
    TableWindow screen(rows);
    rows.log.clear();

    // Three wheel steps up from the top move 20 points each, to -60, and count as one drag still
    // under way.
    wheel(*screen.window, QPointF(150, 300), 3);
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, -60));
    EXPECT_TRUE(screen.table->isDragging());
    EXPECT_EQ(scrolledOffsets(rows), (QList<qreal>{-20, -40, -60}));

    // Once wheelRestSeconds pass without a turn, the drag ends as a drag does. -60 is past -50, so
    // the band opens and the bounce stops at -40.
    ns::Scheduler::advance(ui::ScrollView::wheelRestSeconds + 0.01);
    EXPECT_EQ(withoutScrolls(rows.log), (QStringList{QStringLiteral("willBeginDragging 0"),
                                                    QStringLiteral("didEndDragging -60 1"),
                                                    QStringLiteral("willBeginDecelerating -60")}));
    ns::Scheduler::advance(1.5);
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, -40));
}

TEST(ScrollViewWheel, TheWheelScrollsWithinTheContentWithoutBouncing)
{
    FileRows rows(300);
    TableWindow screen(rows);
    // With 300 rows there is room below, so five steps down move 40 points each, twice the 20 per
    // step seen past the top. The content stays at 200, and the drag ends with 0.
    wheel(*screen.window, QPointF(150, 300), -5);
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 200));
    ns::Scheduler::advance(1);
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 200));
    EXPECT_EQ(rows.logged(QStringLiteral("didEndDragging")), QStringList{QStringLiteral("didEndDragging 200 0")});
}

TEST(ScrollViewDragging, AFlingGlidesOnAndComesToRestInsideTheContent)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    // A 300-point drag released with no pause is a fling: the drag ends at 300 and deceleration
    // begins.
    press(*screen.window, QPointF(150, 600));
    moveTo(*screen.window, QPointF(150, 600), QPointF(150, 300));
    release(*screen.window, QPointF(150, 300));  // straight after the last move
    EXPECT_EQ(rows.logged(QStringLiteral("didEndDragging")), QStringList{QStringLiteral("didEndDragging 300 1")});
    EXPECT_TRUE(screen.table->isDecelerating());

    // Five seconds let the glide run on past 1000 and stop within the maximum offset, with a
    // single end of deceleration.
    ns::Scheduler::advance(5);
    EXPECT_FALSE(screen.table->isDecelerating());
    const qreal rest = screen.table->contentOffset().y();
    EXPECT_GT(rest, 1000);
    EXPECT_LE(rest, screen.table->maximumContentOffset().y());
    EXPECT_EQ(rows.logged(QStringLiteral("didEndDecelerating")).size(), 1);
}

TEST(ScrollViewDragging, APressStopsAGlideWithoutSelectingARow)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    press(*screen.window, QPointF(150, 600));
    moveTo(*screen.window, QPointF(150, 600), QPointF(150, 300));
    release(*screen.window, QPointF(150, 300));
    // 0.1 seconds into the glide, a click stops the content where it is and selects no row. A
    // second later, the offset has not moved.
    ns::Scheduler::advance(0.1);

    click(*screen.window, QPointF(150, 300));
    const qreal stopped = screen.table->contentOffset().y();
    ns::Scheduler::advance(1);

    EXPECT_EQ(screen.table->contentOffset().y(), stopped);
    EXPECT_TRUE(rows.logged(QStringLiteral("didSelect")).isEmpty());
}

TEST(ScrollViewDragging, TheIndicatorShowsWhileMovingAndFadesAfterwards)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    ui::View* indicator = screen.table->verticalScrollIndicator();
    // The indicator shows fully, inside the table's bounds, while the drag moves the content.
    // After a release 500 ms late, which is no fling, it has faded to alpha 0 within a second.
    press(*screen.window, QPointF(150, 600));
    moveTo(*screen.window, QPointF(150, 600), QPointF(150, 300));
    EXPECT_EQ(indicator->alpha(), 1);
    EXPECT_FALSE(indicator->isHidden());
    EXPECT_TRUE(indicator->frame().intersects(screen.table->bounds()));
    release(*screen.window, QPointF(150, 300), 500);
    ns::Scheduler::advance(1);
    EXPECT_EQ(indicator->alpha(), 0);
}

TEST(ScrollViewOffset, AnAnimatedScrollMovesOnTheClockAndReportsItsEnd)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    rows.log.clear();
    // An animated setContentOffset does not move the content at once; the offset changes only as
    // the scheduler advances.
    screen.table->setContentOffset(QPointF(0, 1000), true);
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 0));

    ns::Scheduler::advance(ui::ScrollView::scrollAnimationDuration / 2);
    const qreal halfway = screen.table->contentOffset().y();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1000);
    EXPECT_TRUE(rows.logged(QStringLiteral("didEndScrollingAnimation")).isEmpty());

    ns::Scheduler::advance(ui::ScrollView::scrollAnimationDuration);
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 1000));
    EXPECT_EQ(rows.logged(QStringLiteral("didEndScrollingAnimation")),
              QStringList{QStringLiteral("didEndScrollingAnimation 1000")});
    // Offset 1000 puts row 20 first, which fits rows 50 points tall; with the same height, row 100
    // starts at 5000.
    EXPECT_EQ(screen.table->indexPathsForVisibleRows().first(), ui::IndexPath(20, 0));
}

TEST(ScrollViewOffset, InsetsWidenTheRangeAndARestingOffsetFollowsThem)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    screen.table->setContentInset(ui::EdgeInsets{40, 0, 100, 0});
    // The top inset gives the minimum of -40. The maximum is 1000 rows of 50 points (50000), plus
    // the bottom inset of 100, less 647, the shown height these sums use.
    EXPECT_EQ(screen.table->minimumContentOffset(), QPointF(0, -40));
    EXPECT_EQ(screen.table->maximumContentOffset(), QPointF(0, 50000 + 100 - 647));

    screen.table->setContentOffset(QPointF(0, -40));
    // At -40 the 647-point view shows content from -40 to 607, so row 12, which spans 600 to 650,
    // is the last one visible.
    EXPECT_EQ(screen.table->indexPathsForVisibleRows().last(), ui::IndexPath(12, 0));
    screen.table->setContentInset(ui::EdgeInsets{0, 0, 100, 0});
    // Dropping the top inset while at rest on -40 moves the offset to the new minimum of 0.
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, 0));

    screen.table->setContentOffset(QPointF(0, -300));
    // Placing the content from code is not held to the range, unlike the resting adjustment after
    // an inset change.
    EXPECT_EQ(screen.table->contentOffset(), QPointF(0, -300)) << "code may place the content anywhere";
}

struct ScrollToCase {
    int row;
    ui::TableView::ScrollPosition position;
    qreal topInset;
    qreal startOffset;
    qreal offset;
};

class ScrollToRow : public ::testing::TestWithParam<ScrollToCase> {};

TEST_P(ScrollToRow, PlacesTheRowAsAsked)
{
    FileRows rows(1000);
    TableWindow screen(rows);
    screen.table->setContentInset(ui::EdgeInsets{GetParam().topInset, 0, 0, 0});
    screen.table->setContentOffset(QPointF(0, GetParam().startOffset));
    screen.table->scrollToRowAtIndexPath(ui::IndexPath(GetParam().row, 0), GetParam().position, false);
    EXPECT_EQ(screen.table->contentOffset().y(), GetParam().offset);
    // After the scroll, the row must also have a cell.
    EXPECT_NE(screen.table->cellForRowAtIndexPath(ui::IndexPath(GetParam().row, 0)), nullptr);
}

using Position = ui::TableView::ScrollPosition;
// Row 100 spans 5000 to 5050. Top puts 5000 at the top, Bottom puts 5050 at the bottom of the
// 647-point view, and Middle centres 5025. None acts as Bottom from offset 0 and as Top from 9000,
// and it leaves row 5, already shown, at 0. Row 999 at Top is held to the maximum, 50000 − 647. A
// 40-point top inset moves row 100's Top position to 4960 and row 0's to -40.
INSTANTIATE_TEST_SUITE_P(Positions, ScrollToRow,
                         ::testing::Values(ScrollToCase{100, Position::Top, 0, 0, 5000},
                                           ScrollToCase{100, Position::Bottom, 0, 0, 5050 - 647},
                                           ScrollToCase{100, Position::Middle, 0, 0, 5025 - 323.5},
                                           ScrollToCase{100, Position::None, 0, 0, 5050 - 647},
                                           ScrollToCase{100, Position::None, 0, 9000, 5000},
                                           ScrollToCase{5, Position::None, 0, 0, 0},
                                           ScrollToCase{999, Position::Top, 0, 0, 50000 - 647},
                                           ScrollToCase{100, Position::Top, 40, 0, 4960},
                                           ScrollToCase{0, Position::Top, 40, 500, -40}));

TEST(ScrollMomentum, TheSpringReturnsToTheEdgeWithoutCrossingIt)
{
    // The spring starts 120 points above the edge at 0 and at rest. Each 1/60-second step, with 0
    // and 500 as the limits, must move toward 0 without passing it, and the spring must finish
    // within 120 frames.
    ui::ScrollMomentum motion(-120, 0);
    qreal previous = -120;
    for (int frame = 0; frame < 120 && !motion.isFinished(); ++frame) {
        const qreal now = motion.step(1.0 / 60, 0, 500);
        ASSERT_GE(now, previous);
        ASSERT_LE(now, 0);
        previous = now;
    }
    EXPECT_TRUE(motion.isFinished());
    EXPECT_EQ(motion.offset(), 0);
}

TEST(ScrollMomentum, AGlideSlowsDownAndAFastOneBouncesOffTheFarEdge)
{
    ui::ScrollMomentum slow(100, 1000);
    while (!slow.isFinished())
        slow.step(1.0 / 60, 0, 10000);
    // If the speed is multiplied by decelerationRate every millisecond, a glide of 1000 points per
    // second covers 1000 / (1000 · ln(1 / rate)) beyond its start. The 15-point tolerance allows
    // for stepping in 1/60-second frames.
    EXPECT_NEAR(slow.offset(), 100 + 1000 / (1000 * std::log(1 / ui::ScrollMomentum::decelerationRate)), 15);

    // Starting 100 points short of the 10000 limit at 4000 points per second, the glide passes
    // 10000, then springs back and rests exactly on it.
    ui::ScrollMomentum fast(9900, 4000);
    qreal furthest = 0;
    for (int frame = 0; frame < 600 && !fast.isFinished(); ++frame)
        furthest = qMax(furthest, fast.step(1.0 / 60, 0, 10000));
    EXPECT_GT(furthest, 10000);
    EXPECT_EQ(fast.offset(), 10000);
}
