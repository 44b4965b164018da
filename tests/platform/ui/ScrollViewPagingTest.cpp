// A drag on a page inside a pager: the page moves sideways as far as it can, the pager
// takes the rest and comes to rest on a page.
#include "ZoomPagesSupport.h"

#include "platform/foundation/Scheduler.h"
#include "support/PointerGestures.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// One drag scenario on a pager of 200-point pages. The fling flag is passed to dragAcross, so the
// same distance can be tried as a fling and as a slow drag.
struct PagingCase {
    const char* name;
    int startPage;
    qreal zoom;          // of the page the drag lands on
    qreal pageOffset;    // its sideways offset before the drag
    qreal fromX, toX;    // along the pager, at mid height
    bool fling;
    qreal pageOffsetAfter;
    int pageAfter;
};

class NestedPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(NestedPaging, ThePageMovesUpToItsEdgeAndThePagerTakesTheRest)
{
    const PagingCase& c = GetParam();
    ZoomPagesWindow screen;
    // The pager is placed at startPage × pageWidth so the drag begins on that page.
    screen.pager->setContentOffset(QPointF(c.startPage * ZoomPagesWindow::pageWidth, 0));
    ZoomPage* page = screen.pages.at(c.startPage);
    page->setZoomScale(c.zoom);
    page->setContentOffset(QPointF(c.pageOffset, 0));

    gestures::dragAcross(screen.window.get(), ZoomPagesWindow::inWindow(c.fromX, 100),
                         ZoomPagesWindow::inWindow(c.toX, 100), c.fling);

    // A 60-point slow drag on a page at zoom 2 and offset 0 pans the page to 60 and leaves the
    // pager on page 0. From offset 150, a 130-point fling spends 50 reaching the page's edge at
    // 200, and the rest moves the pager on to page 1. At zoom 1, a 60-point slow drag snaps back
    // while a 140-point one pages.
    EXPECT_EQ(c.pageOffsetAfter, page->contentOffset().x());
    EXPECT_EQ(c.pageAfter, screen.shownPage());
    // The pager must come to rest on an exact multiple of the page width.
    EXPECT_EQ(c.pageAfter * ZoomPagesWindow::pageWidth, screen.pager->contentOffset().x()) << "rests on a page";
    EXPECT_FALSE(screen.pager->isDragging());
    EXPECT_FALSE(screen.pager->isDecelerating());
    EXPECT_TRUE(page->log.isEmpty()) << "a drag is no tap";
}

// Pages of 200 points; zoom 2 lets a page move 200 points sideways.
INSTANTIATE_TEST_SUITE_P(
    Drags, NestedPaging,
    ::testing::Values(PagingCase{"FlingLeftAtZoomOnePages", 0, 1, 0, 150, 90, true, 0, 1},
                      PagingCase{"ShortSlowDragAtZoomOneSnapsBack", 0, 1, 0, 150, 90, false, 0, 0},
                      PagingCase{"LongSlowDragAtZoomOnePages", 0, 1, 0, 180, 40, false, 0, 1},
                      PagingCase{"FlingRightOnTheFirstPageBouncesBack", 0, 1, 0, 40, 150, true, 0, 0},
                      PagingCase{"FlingRightPagesBack", 1, 1, 0, 40, 150, true, 0, 0},
                      PagingCase{"ZoomedPageIsPannedFirst", 0, 2, 0, 150, 90, false, 60, 0},
                      PagingCase{"ZoomedPagePansToItsEdgeThenPages", 0, 2, 150, 150, 20, true, 200, 1},
                      PagingCase{"ZoomedPageAtItsEdgePages", 0, 2, 200, 150, 90, true, 200, 1},
                      PagingCase{"ZoomedPageAtItsLeftEdgePagesBack", 1, 2, 0, 40, 150, true, 0, 0},
                      PagingCase{"FlingLeftOnTheLastPageBouncesBack", 2, 1, 0, 150, 90, true, 0, 2}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

TEST(NestedPaging, DraggingBackTakesBackFromThePagerFirst)
{
    ZoomPagesWindow screen;
    ZoomPage* page = screen.pages.first();
    page->setZoomScale(2);
    page->setContentOffset(QPointF(200, 0));
    QWindow* window = screen.window->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, ZoomPagesWindow::inWindow(150, 100).toPoint());
    // The page is already at its edge, so moving left to 60 gives the pager 90 points. Moving back
    // right to 180 first returns those 90 to the pager, and the last 30 pan the page from 200 to
    // 170.
    for (const qreal x : {120, 90, 60, 90, 120, 150, 180})
        QTest::mouseMove(window, ZoomPagesWindow::inWindow(x, 100).toPoint(), 10);
    EXPECT_EQ(170, page->contentOffset().x()) << "the pager is back, the rest moves the page";
    EXPECT_EQ(0, screen.pager->contentOffset().x());
    // The release comes 500 ms after the last move, so it is no fling. The pager settles on page 0
    // and logs a single rest at 0.
    QTest::mouseRelease(window, Qt::LeftButton, {}, ZoomPagesWindow::inWindow(180, 100).toPoint(), 500);
    ns::Scheduler::advance(2);
    EXPECT_EQ(0, screen.shownPage());
    EXPECT_EQ(QStringList{QStringLiteral("rest 0")}, screen.pagerLog.log) << "the pager's drag ends too";
}

TEST(NestedPaging, AZoomedPageDraggedUpAtItsEdgeDoesNotPage)
{
    ZoomPagesWindow screen;
    ZoomPage* page = screen.pages.first();
    page->setZoomScale(2);
    page->setContentOffset(QPointF(200, 0));
    // The drag moves 30 points left and 120 up. The zoomed page scrolls vertically, stays on its
    // sideways edge at 200, and the pager never moves.
    gestures::dragAcross(screen.window.get(), ZoomPagesWindow::inWindow(150, 180), ZoomPagesWindow::inWindow(120, 60),
                         true);
    EXPECT_GT(page->contentOffset().y(), 100);
    EXPECT_EQ(200, page->contentOffset().x()) << "back on its edge";
    EXPECT_EQ(0, screen.pager->contentOffset().x());
    EXPECT_TRUE(screen.pagerLog.log.isEmpty()) << "the pager never moved";
}

TEST(NestedPaging, OneFingerOnATouchScreenPagesAsTheMouseDoes)
{
    ZoomPagesWindow screen;
    // A one-finger touch swipe from 180 to 30 pages forward, as a mouse drag does. The pager rests
    // at 200, one page width.
    gestures::fingerSwipe(screen.window.get(), ZoomPagesWindow::inWindow(180, 100), ZoomPagesWindow::inWindow(30, 100));
    EXPECT_EQ(1, screen.shownPage());
    EXPECT_EQ(QStringList{QStringLiteral("rest 200")}, screen.pagerLog.log);
}

} // namespace
