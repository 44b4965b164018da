/*
 * Checks zooming of a ui::ScrollView through its delegate. The fixture puts one 50x40 content view
 * inside a 100x100 scroll view, gives that view to a recording delegate as the view to zoom, and
 * limits the scale to between 1 and 4. Each test zooms either with setZoomScale or with a
 * synthetic wheel event, then checks the scale, the content frame and size, and the strings the
 * delegate logged. The logs show that code-driven zooms report only "zoom", while wheel zooms also
 * report "end".
 */
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QWheelEvent>

namespace {

// Zooms one content view and records what the scroll view tells.
class ZoomingDelegate : public ui::ScrollViewDelegate {
public:
    // Null makes viewForZoomingInScrollView report nothing to zoom;
    // NothingZoomsWithoutAViewForZooming relies on that.
    ui::View* content = nullptr;
    QStringList log;

    ui::View* viewForZoomingInScrollView(ui::ScrollView&) override { return content; }
    // Logs the scale read back from the view, so the log shows the clamped value, e.g. "zoom 4"
    // after asking for 10.
    void scrollViewDidZoom(ui::ScrollView& view) override { log << QStringLiteral("zoom %1").arg(view.zoomScale()); }
    void scrollViewDidEndZooming(ui::ScrollView&, ui::View* view, qreal scale) override
    {
        // The first argument is the comparison with the delegate's content view, which the
        // expected logs show as 1 when it is the same view.
        log << QStringLiteral("end %1 %2").arg(view == content).arg(scale);
    }
};

class ScrollViewZoom : public ::testing::Test {
protected:
    // Content sits at (10,20) inside the scroll view, so a zoom about its origin must keep those
    // two numbers unchanged.
    ScrollViewZoom() : scrollView(QRectF(0, 0, 100, 100)), content(new ui::View(QRectF(10, 20, 50, 40)))
    {
        scrollView.addSubview(content);
        delegate.content = content;
        scrollView.setDelegate(&delegate);
        scrollView.setMinimumZoomScale(1);
        scrollView.setMaximumZoomScale(4);
    }

    // Each notch is 120 units of vertical angle delta at the centre (50,50). sendEvent delivers
    // synchronously, so the zoom has already happened when this returns.
    void wheel(int notches, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&scrollView, &event);
    }

    ui::ScrollView scrollView;
    ui::View* content;
    ZoomingDelegate delegate;
};

TEST_F(ScrollViewZoom, ScalesTheContentViewAboutItsOrigin)
{
    // At scale 2 the 50x40 frame becomes 100x80 with its origin still at (10,20), and the content
    // size follows the scaled frame.
    scrollView.setZoomScale(2);
    EXPECT_EQ(scrollView.zoomScale(), 2);
    EXPECT_EQ(content->frame(), QRectF(10, 20, 100, 80));
    EXPECT_EQ(scrollView.contentSize(), QSizeF(100, 80));
    scrollView.setZoomScale(1);
    EXPECT_EQ(content->frame(), QRectF(10, 20, 50, 40));
    // Setting the scale from code reports only scrollViewDidZoom; no end-of-zoom entry appears.
    EXPECT_EQ(delegate.log, (QStringList{"zoom 2", "zoom 1"}));
}

TEST_F(ScrollViewZoom, StaysWithinTheLimits)
{
    // 10 is clamped to the maximum 4, and 0.1 to the minimum 1.
    scrollView.setZoomScale(10);
    EXPECT_EQ(scrollView.zoomScale(), 4);
    scrollView.setZoomScale(0.1);
    EXPECT_EQ(scrollView.zoomScale(), 1);
    // The scale is already 1 here, so this call adds nothing to the log, which keeps it at two
    // entries.
    scrollView.setZoomScale(1);
    EXPECT_EQ(delegate.log, (QStringList{"zoom 4", "zoom 1"}));
}

TEST_F(ScrollViewZoom, NothingZoomsWithoutAViewForZooming)
{
    // With no view to zoom, the scale stays 1 and no callback fires.
    delegate.content = nullptr;
    scrollView.setZoomScale(2);
    EXPECT_EQ(scrollView.zoomScale(), 1);
    EXPECT_TRUE(delegate.log.isEmpty());
}

TEST_F(ScrollViewZoom, ControlWheelZoomsANotchAtATime)
{
    // Each notch multiplies the scale by 1.25: two notches give 1.25 × 1.25 = 1.5625, and one
    // notch back divides it to 1.25.
    wheel(2, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(scrollView.zoomScale(), 1.5625);
    wheel(-1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(scrollView.zoomScale(), 1.25);
    EXPECT_EQ(delegate.log, (QStringList{"zoom 1.5625", "end 1 1.5625", "zoom 1.25", "end 1 1.25"}));
    // Without Control the wheel leaves the zoom alone.
    wheel(1, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(scrollView.zoomScale(), 1.25);
}

} // namespace
