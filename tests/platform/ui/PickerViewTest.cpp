/*
 * Tests a one-column picker in a shown window, fed and watched by a data source that is also the
 * delegate and records each row it is told was chosen. A choice made from code moves the wheel
 * without telling the delegate. Clicks, wheel notches and drags turn the wheel over the
 * scheduler's clock, and report one choice only once it rests. After a reload the choice is kept
 * where a row remains, and an empty column chooses nothing. A second suite checks that row views
 * are drawn centred and are made again only on a reload.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>

namespace {

using ui::PickerView;

// A column of encoding names that writes down every choice it hears of.
class Encodings : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    // Ten names, so the rows run from 0 to 9.
    QStringList names{"ASCII", "Big5", "EUC-JP", "GB18030", "ISO-8859-1", "KOI8-R", "Shift_JIS", "UTF-8", "UTF-16", "windows-1251"};
    QList<int> chosen;

    int numberOfRows(PickerView&) override { return int(names.size()); }
    // QList::value gives an empty string for a row past the end.
    QString titleForRow(PickerView&, int row) override { return names.value(row); }
    void didSelectRow(PickerView&, int row) override { chosen.append(row); }
};

class PickerViewTest : public ::testing::Test {
protected:
    std::unique_ptr<ui::Window> window = shownWindow();
    PickerView* picker = new PickerView(QRectF(0, 300, 375, PickerView::defaultHeight));
    Encodings encodings;

    void SetUp() override
    {
        window->addSubview(picker);
        picker->setDelegate(&encodings);
        picker->setDataSource(&encodings);
    }

    // The middle of the row `offset` rows below the band, in the window.
    QPointF rowInWindow(int offset) const
    {
        // The x of 187 is about the middle of the 375-wide picker; offset 0 is the row in the
        // band, and negative offsets are above it.
        return picker->frame().topLeft() + QPointF(187, PickerView::defaultHeight / 2 + offset * PickerView::rowHeight);
    }

    void turnWheel(int angle)
    {
        const QPointF inside(100, 100);
        // Only the vertical angle delta is set; 120 is one standard wheel notch, and a negative
        // angle moves towards higher rows.
        QWheelEvent event(inside, picker->mapToGlobal(inside), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picker, &event);
    }
};

TEST_F(PickerViewTest, StartsOnTheFirstRowAndTellsNobody)
{
    EXPECT_EQ(picker->numberOfRows(), 10);
    EXPECT_EQ(picker->selectedRow(), 0);
    // The selection changes at once, but the animated wheel only reaches row 7 as the clock
    // advances.
    picker->selectRow(7, true);
    EXPECT_EQ(picker->selectedRow(), 7);
    ns::Scheduler::advance(1);
    EXPECT_DOUBLE_EQ(picker->position(), 7);
    EXPECT_TRUE(encodings.chosen.isEmpty()) << "a choice from code is not the user's";
}

TEST_F(PickerViewTest, ClickedRowTurnsIntoTheBandAndIsChosen)
{
    EXPECT_EQ(picker->rowAtPoint(picker->convertPointFromView(rowInWindow(2), nullptr)), 2);
    clickWindow(*window, rowInWindow(2));
    EXPECT_TRUE(encodings.chosen.isEmpty()) << "told once the wheel rests";
    // Halfway through settling, the wheel sits between the rows it turns from and to.
    ns::Scheduler::advance(PickerView::settleDuration / 2);
    EXPECT_GT(picker->position(), 0);
    EXPECT_LT(picker->position(), 2);
    ns::Scheduler::advance(PickerView::settleDuration);
    EXPECT_EQ(picker->selectedRow(), 2);
    EXPECT_DOUBLE_EQ(picker->position(), 2);
    EXPECT_EQ(encodings.chosen, (QList<int>{2}));

    // One row above the band is row 1, so the wheel turns back from 2.
    clickWindow(*window, rowInWindow(-1));
    ns::Scheduler::advance(1);
    EXPECT_EQ(encodings.chosen, (QList<int>{2, 1}));
    clickWindow(*window, rowInWindow(0));
    ns::Scheduler::advance(1);
    EXPECT_EQ(encodings.chosen, (QList<int>{2, 1})) << "the row in the band is chosen already";
}

TEST_F(PickerViewTest, WheelTurnsARowANotchAndStopsAtTheEnds)
{
    turnWheel(-120);
    turnWheel(-120);
    ns::Scheduler::advance(1);
    EXPECT_EQ(picker->selectedRow(), 2);
    EXPECT_EQ(encodings.chosen, (QList<int>{2})) << "one choice when the wheel comes to rest";
    // Half notches add up: the first one moves nothing, and the second completes the notch and
    // moves to row 3.
    turnWheel(-60);
    ns::Scheduler::advance(1);
    EXPECT_EQ(picker->selectedRow(), 2) << "half a notch turns nothing yet";
    turnWheel(-60);
    ns::Scheduler::advance(1);
    EXPECT_EQ(picker->selectedRow(), 3);
    // Twenty notches back would pass row 0, and the wheel stops there.
    for (int notch = 0; notch < 20; ++notch)
        turnWheel(120);
    ns::Scheduler::advance(1);
    EXPECT_EQ(picker->selectedRow(), 0);
}

TEST_F(PickerViewTest, DragTurnsWithThePointerAndRestsOnTheNearestRow)
{
    pressWindow(*window, rowInWindow(0));
    // Dragging up 3.4 rows rests on row 3, the nearest whole row.
    QTest::mouseMove(window->windowHandle(), (rowInWindow(0) - QPointF(0, 3.4 * PickerView::rowHeight)).toPoint());
    releaseWindow(*window, rowInWindow(0) - QPointF(0, 3.4 * PickerView::rowHeight));
    ns::Scheduler::advance(1);
    EXPECT_EQ(picker->selectedRow(), 3);
    EXPECT_EQ(encodings.chosen, (QList<int>{3}));
}

TEST_F(PickerViewTest, ReloadKeepsTheChoiceWhereItCan)
{
    // The row names UTF-16 is chosen; the new list has only three rows, and the choice becomes the
    // last one, row 2.
    picker->selectRow(8, false);
    encodings.names = {"UTF-8", "UTF-16", "UTF-32"};
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRow(), 2);
    encodings.names.clear();
    picker->reloadAllComponents();
    // With no rows both the selection and hit testing give -1, and the wheel turn and click below
    // choose nothing.
    EXPECT_EQ(picker->selectedRow(), -1);
    EXPECT_EQ(picker->rowAtPoint(QPointF(100, 100)), -1);
    turnWheel(-120);
    clickWindow(*window, rowInWindow(1));
    ns::Scheduler::advance(1);
    EXPECT_TRUE(encodings.chosen.isEmpty());
}

} // namespace

namespace {

// Rows drawn as swatches: a view of its own colour for every row, counted as made.
class Swatches : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
public:
    QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    QList<int> made;

    int numberOfRows(PickerView&) override { return int(colours.size()); }
    // Each swatch starts at x 40 and is 120 by 24; made records each request, so repeat requests
    // can be counted.
    ui::View* viewForRow(PickerView&, int row) override
    {
        made.append(row);
        auto* swatch = new ui::View(QRectF(40, 0, 120, 24));
        swatch->setBackgroundColor(colours.value(row));
        return swatch;
    }
};

TEST(PickerViewRowViews, TheRowsViewsAreDrawnCentredAndMadeOncePerReload)
{
    std::unique_ptr<ui::Window> window = shownWindow();
    auto* picker = new PickerView(QRectF(0, 300, 375, PickerView::defaultHeight));
    window->addSubview(picker);
    Swatches swatches;
    picker->setDelegate(&swatches);
    picker->setDataSource(&swatches);
    // Row 2 is blue, so the band's middle must show blue.
    picker->selectRow(2, false);
    const QImage first = picker->grab().toImage();
    const QPointF middle(375.0 / 2, PickerView::defaultHeight / 2);
    // The grab is in device pixels, so every point in view coordinates is scaled before it is
    // sampled.
    const qreal scale = first.devicePixelRatio();
    EXPECT_EQ(first.pixelColor((middle * scale).toPoint()), QColor(Qt::blue)) << "the band shows the third row";
    // Centred, the 120-wide swatch reaches 60 points either side of the middle: 55 points left is
    // still blue, and 70 points left is past its edge.
    EXPECT_EQ(first.pixelColor((QPointF(375.0 / 2 - 55, middle.y()) * scale).toPoint()), QColor(Qt::blue))
        << "centred, whatever the view's own origin";
    EXPECT_NE(first.pixelColor((QPointF(375.0 / 2 - 70, middle.y()) * scale).toPoint()), QColor(Qt::blue));
    // The request count after the first grab; a second grab must not raise it.
    const qsizetype madeOnce = swatches.made.size();
    picker->grab();
    EXPECT_EQ(swatches.made.size(), madeOnce) << "drawn again from the kept pictures";
    picker->reloadAllComponents();
    picker->grab();
    EXPECT_GT(swatches.made.size(), madeOnce) << "a reload asks for the views again";
}

} // namespace
