/*
 * Tests touch delivery to a multi-touch view and to a tap gesture recogniser by sending real touch
 * and mouse events to the window through QTest. RecordingTouchView turns each touch callback into
 * one line of text, so a test can compare the phases, identities, view-relative positions, tap
 * counts and the number of touches on the view, in order. The multi-touch fixture puts its view at
 * (100, 200), so a window point maps into the view by subtracting that origin. The tap fixture is
 * its recogniser's delegate: it refuses touches inside a rectangle the test sets, and it collects
 * each recognised tap's location in the view.
 */
#include "UiTestSupport.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/MultiTouchView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTest>
#include <QWindow>

namespace {

// Writes each callback as "phase:identity@x,y/taps ..." of the changed touches, then
// "| n" with the number of touches on the view.
class RecordingTouchView : public ui::MultiTouchView {
public:
    using ui::MultiTouchView::MultiTouchView;
    // One line per callback, in the order the callbacks arrived.
    QStringList heard;

protected:
    void touchesBegan(const QList<ui::Touch>& touches, const QList<ui::Touch>& all) override { note("began", touches, all); }
    void touchesMoved(const QList<ui::Touch>& touches, const QList<ui::Touch>& all) override { note("moved", touches, all); }
    void touchesEnded(const QList<ui::Touch>& touches, const QList<ui::Touch>& all) override { note("ended", touches, all); }
    void touchesCancelled(const QList<ui::Touch>& touches, const QList<ui::Touch>& all) override
    {
        note("cancelled", touches, all);
    }

private:
    // Example: a began callback for touch 3 at view point (10, 10) with one tap, while two touches
    // are on the view, writes "began:3@10,10/1 | 2". The count comes from all, so it includes
    // touches that did not change.
    void note(const char* phase, const QList<ui::Touch>& touches, const QList<ui::Touch>& all)
    {
        QString line = QString::fromLatin1(phase);
        for (const ui::Touch& touch : touches) {
            const QPointF at = touch.locationInView(this);
            line += QStringLiteral(":%1@%2,%3/%4").arg(touch.identity()).arg(at.x()).arg(at.y()).arg(touch.tapCount());
        }
        heard.append(line + QStringLiteral(" | %1").arg(all.size()));
    }
};

// Created once and shared by every test, because QTest needs a registered touch device before it
// can send touch events.
QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

class MultiTouchViewTest : public ::testing::Test {
protected:
    // Every finger counts: a view takes one at a time unless it enables multiple touch.
    void SetUp() override
    {
        // Without this the view takes only one finger, and finger 5 would not be reported.
        view->setMultipleTouchEnabled(true);
        window->addSubview(view);
    }

    std::unique_ptr<ui::Window> window = shownWindow();
    // With the frame at (100, 200), window point (110, 210) is (10, 10) in the view.
    RecordingTouchView* view = new RecordingTouchView(QRectF(100, 200, 100, 100));
};

TEST_F(MultiTouchViewTest, EachFingerIsATouchOfItsOwnAndTheViewSeesThemAll)
{
    // Each QTest touch sequence is sent when its temporary is destroyed at the end of the
    // statement. Finger 3 goes down, then finger 5 goes down while 3 stays, then 5 moves, then 3
    // lifts while 5 stays.
    QTest::touchEvent(window->windowHandle(), touchScreen()).press(3, QPoint(110, 210));
    QTest::touchEvent(window->windowHandle(), touchScreen()).stationary(3).press(5, QPoint(150, 260));
    QTest::touchEvent(window->windowHandle(), touchScreen()).stationary(3).move(5, QPoint(160, 270));
    QTest::touchEvent(window->windowHandle(), touchScreen()).release(3, QPoint(110, 210)).stationary(5);
    // Four lines: stationary touches produce no callback of their own.
    ASSERT_EQ(view->heard.size(), 4);
    EXPECT_TRUE(view->heard.at(0).startsWith(QStringLiteral("began:3@"))) << view->heard.at(0).toStdString();
    EXPECT_TRUE(view->heard.at(1).startsWith(QStringLiteral("began:5@"))) << view->heard.at(1).toStdString();
    EXPECT_TRUE(view->heard.at(1).endsWith(QStringLiteral("| 2")));
    EXPECT_TRUE(view->heard.at(2).startsWith(QStringLiteral("moved:5@"))) << view->heard.at(2).toStdString();
    EXPECT_TRUE(view->heard.at(3).startsWith(QStringLiteral("ended:3@")));
    EXPECT_TRUE(view->heard.at(3).endsWith(QStringLiteral("| 2"))) << "an ending touch is still on the view";
}

TEST_F(MultiTouchViewTest, TheMouseIsOneTouchAndQuickTapsAtOnePlaceCountUp)
{
    // Window (120, 230) is view (20, 30); the mouse reports identity -1.
    clickWindow(*window, QPointF(120, 230));
    // Moving the clock on by a second separates this click from the double click, so the double
    // click's first press reports a tap count of 1 and only its second press reports 2.
    ns::Scheduler::advance(1);
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(120, 230));
    // A different place, (90, 90) in the view, starts again at a tap count of 1.
    clickWindow(*window, QPointF(190, 290));
    EXPECT_EQ(view->heard, (QStringList{"began:-1@20,30/1 | 1", "ended:-1@20,30/1 | 1", "began:-1@20,30/1 | 1",
                                        "ended:-1@20,30/1 | 1", "began:-1@20,30/2 | 1", "ended:-1@20,30/2 | 1",
                                        "began:-1@90,90/1 | 1", "ended:-1@90,90/1 | 1"}));
}

// A view with a recogniser and a button inside it; the delegate refuses touches in the
// refused rectangle.
class TapGestureRecognizerTest : public ::testing::Test, public ui::GestureRecognizerDelegate {
protected:
    void SetUp() override
    {
        window->addSubview(view);
        view->addSubview(button);
        recognizer->setDelegate(this);
    }

    // While refused is the default zero-size rectangle it contains no point, so every touch is
    // accepted.
    bool gestureRecognizerShouldReceiveTouch(ui::TapGestureRecognizer&, const ui::Touch& touch) override
    {
        return !refused.contains(touch.locationInView(view));
    }

    // One press, one move and one release; toPoint rounds each window point to whole pixels.
    void drag(const QPointF& from, const QPointF& to)
    {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from.toPoint());
        QTest::mouseMove(window->windowHandle(), to.toPoint());
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to.toPoint());
    }

    std::unique_ptr<ui::Window> window = shownWindow();
    ui::View* view = new ui::View(QRectF(100, 200, 200, 200));
    ui::Button* button = new ui::Button(QRectF(0, 0, 50, 50));
    QObject target;
    QList<QPointF> taps;
    ui::TapGestureRecognizer* recognizer = new ui::TapGestureRecognizer(
        view, &target, [this](ui::TapGestureRecognizer& sender) { taps.append(sender.locationInView(view)); });
    QRectF refused;
};

TEST_F(TapGestureRecognizerTest, ATapIsAPressThatLiftsNearWhereItLanded)
{
    struct Case {
        QPointF from, to;
        bool tap;
    };
    // A lift 7 points from the landing point still counts as a tap and one 12 points away does
    // not, so the recogniser's limit lies between them. (120, 220) is view point (20, 20), inside
    // the button's 50 by 50 frame.
    const Case cases[] = {{{150, 250}, {150, 250}, true},
                          {{150, 250}, {157, 250}, true},
                          {{150, 250}, {162, 250}, false},
                          {{120, 220}, {120, 220}, true},   // on the button: the button gets it too
                          {{350, 250}, {350, 250}, false}}; // outside the view
    for (const Case& each : cases) {
        taps.clear();
        drag(each.from, each.to);
        // The tap is reported at the release point in view coordinates; for example, release (157,
        // 250) gives (57, 50).
        EXPECT_EQ(taps, each.tap ? QList<QPointF>{each.to - QPointF(100, 200)} : QList<QPointF>())
            << each.from.x() << " " << each.to.x();
        // Moves the clock on a second between cases, so each drag is separated in time from the
        // one before it.
        ns::Scheduler::advance(1);
    }
}

TEST_F(TapGestureRecognizerTest, ADisabledRecogniserOrARefusedTouchMakesNoTap)
{
    bool buttonTapped = false;
    button->addTarget(&target, [&buttonTapped](ui::Control*) { buttonTapped = true; }, ui::Control::TouchUpInside);
    // The button's frame is in the view's coordinates, as locationInView(view) is, so the click at
    // view point (20, 20) is refused.
    refused = button->frame();
    clickWindow(*window, QPointF(120, 220));
    EXPECT_TRUE(taps.isEmpty());
    EXPECT_TRUE(buttonTapped) << "the touch still reaches the button";

    recognizer->setEnabled(false);
    // Window (200, 300) is view (100, 100), outside the button and the refused rectangle.
    clickWindow(*window, QPointF(200, 300));
    EXPECT_TRUE(taps.isEmpty());
    recognizer->setEnabled(true);
    clickWindow(*window, QPointF(200, 300));
    EXPECT_EQ(taps, QList<QPointF>{QPointF(100, 100)});
}

} // namespace
