/*
 * Tests CharlesStatisticsView's layout. configureView keeps the given y and size but centres the
 * box across its superview. It fills the box with a translucent black back view and puts the
 * labels on top. A second call reuses the existing subviews. configureNewView makes the background
 * fully transparent.
 */
#include "editor/CharlesStatisticsView.h"

#include <gtest/gtest.h>

namespace {

TEST(CharlesStatisticsView, ABoxCentredAcrossItsSuperviewWithTheTwoCountsOnTop)
{
    ui::View parent(QRectF(0, 0, 375, 667));
    auto* box = new CharlesStatisticsView;
    parent.addSubview(box);
    box->configureView(QRectF(0, 200, 220, 100));

    // Centred across the 375-wide parent: (375 - 220) / 2 = 77.5, with y kept at 200.
    EXPECT_EQ(box->frame(), QRectF(77.5, 200, 220, 100));
    EXPECT_EQ(box->backView()->frame(), QRectF(0, 0, 220, 100));
    EXPECT_EQ(box->backView()->backgroundColor(), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(box->backView()->alpha(), 0.7);
    EXPECT_EQ(box->lineNumberLabel()->frame(), QRectF(10, 10, 100, 34));
    EXPECT_EQ(box->charlesNumberLabel()->frame(), QRectF(100, 10, 100, 34));
    EXPECT_EQ(box->paragraghNumberLabel()->textAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(box->cornerRadius(), CharlesStatisticsView::boxCornerRadius);

    // The subview count is kept so a second layout can be shown to add no more subviews.
    const qsizetype children = box->subviews().size();
    box->configureView(QRectF(0, 10, 300, 80));
    EXPECT_EQ(box->subviews().size(), children) << "laying out again adds nothing";
    // (375 - 300) / 2 = 37.5, so the new width is centred again.
    EXPECT_EQ(box->frame(), QRectF(37.5, 10, 300, 80));
}

TEST(CharlesStatisticsView, TheNewLookIsClear)
{
    CharlesStatisticsView box(QRectF(0, 0, 100, 50));
    // The grey background is set first so the test can show that configureNewView clears an opaque
    // colour.
    box.setBackgroundColor(Qt::gray);
    box.configureNewView();
    EXPECT_EQ(box.backgroundColor().alpha(), 0);
}

} // namespace
