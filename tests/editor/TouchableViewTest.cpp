/*
 * Drives a draggable TouchableView inside a test window with synthetic mouse and touch input. Each
 * test checks where the view ends up, what its delegate hears, and how the view shares touches
 * with a neighbouring view. The fixture's SetUp places one 100 x 100 view; useTablet places a
 * second one on a tablet-profile window and repoints view at it. Fingers turns one finger's step
 * into a whole touch event that also reports every other held finger as stationary. drag turns a
 * mouse gesture into press, two moves and release, so one drag yields begin, move, move, end.
 */
#include "editor/TouchableView.h"
#include "editor/TouchableViewDelegate.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"
#include "support/ScreenTestSupport.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QSet>
#include <QTest>
#include <QTouchEvent>
#include <QWindow>

namespace {

// Fingers on the window's touch screen; those not named in a step stay where they are.
class Fingers {
public:
    explicit Fingers(ui::Window& window) : window_(window) {}

    // The finger joins held_ only after its own press has been sent; from then on, steps of other
    // fingers list it as stationary.
    void press(int finger, const QPointF& point) { step(finger, point, &Sequence::press); held_.insert(finger); }
    void move(int finger, const QPointF& point) { step(finger, point, &Sequence::move); }
    void release(int finger, const QPointF& point)
    {
        step(finger, point, &Sequence::release);
        // The finger leaves held_ after its release is sent, so later events no longer mention the
        // lifted finger.
        held_.remove(finger);
    }

private:
    using Sequence = QTest::QTouchEventSequence;

    // One touch device, created on first use and kept for the whole run, so every event comes from
    // the same device.
    static QPointingDevice* device()
    {
        static QPointingDevice* screen = QTest::createTouchDevice();
        return screen;
    }

    // Builds one touch event in which every held finger except finger is stationary and finger
    // gets the given change at point, rounded to whole pixels. The sequence sends the event when
    // it goes out of scope at the end of the function.
    void step(int finger, const QPointF& point, Sequence& (Sequence::*change)(int, const QPoint&, QWindow*))
    {
        Sequence sequence = QTest::touchEvent(window_.windowHandle(), device());
        for (const int other : std::as_const(held_)) {
            if (other != finger)
                sequence.stationary(other);
        }
        (sequence.*change)(finger, point.toPoint(), nullptr);
    }

    ui::Window& window_;
    QSet<int> held_;
};

// Keeps the delegate calls in arrival order, so tests can compare the exact sequence.
class RecordingDragDelegate : public TouchableViewDelegate {
public:
    void touchDragBegin() override { heard.append(QStringLiteral("begin")); }
    void touchDragEnd() override { heard.append(QStringLiteral("end")); }
    void touchDragMove() override { heard.append(QStringLiteral("move")); }
    void touchDragCancel() override { heard.append(QStringLiteral("cancel")); }
    QStringList heard;
};

// A 100 x 100 view at (100, 200) of the window, centred at (150, 250).
class TouchableViewTest : public ScreenTest {
protected:
    // view is reassigned on every call; the view is added to the window as a subview.
    void place()
    {
        view = new TouchableView(QRectF(100, 200, 100, 100));
        view->setDelegate(&delegate);
        window().addSubview(view);
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        place();
    }

    // Shows the window with the tablet profile and places a fresh view on it; view then points at
    // the new one.
    void useTablet()
    {
        showWindow(ui::DeviceProfile::tablet());
        place();
    }

    // Press at from, a move to the midpoint, a move to to, then release, so the delegate hears
    // begin, move, move, end; points are rounded to whole pixels.
    void drag(const QPointF& from, const QPointF& to)
    {
        QTest::mousePress(window().windowHandle(), Qt::LeftButton, {}, from.toPoint());
        QTest::mouseMove(window().windowHandle(), ((from + to) / 2).toPoint());
        QTest::mouseMove(window().windowHandle(), to.toPoint());
        QTest::mouseRelease(window().windowHandle(), Qt::LeftButton, {}, to.toPoint());
    }

    TouchableView* view = nullptr;
    RecordingDragDelegate delegate;
};

TEST_F(TouchableViewTest, OneFingerDragMovesTheViewByExactlyTheFingersWay)
{
    // The offsets add up and each drag starts at the current centre: (37, -12) takes (150, 250) to
    // (187, 238), (-80, 140) takes it to (107, 378), and (0, 0) leaves it there.
    const QPointF offsets[] = {{37, -12}, {-80, 140}, {0, 0}};
    QPointF centre(150, 250);
    for (const QPointF& offset : offsets) {
        drag(centre, centre + offset);
        centre += offset;
        EXPECT_EQ(view->center(), centre) << offset.x() << " " << offset.y();
        EXPECT_EQ(view->transform(), QTransform::fromTranslate(centre.x() - 150, centre.y() - 250));
        EXPECT_EQ(view->originalTransform(), view->transform()) << "the drag is folded in when it ends";
    }
    // Only the first drag's four calls are checked; the later drags append their own.
    EXPECT_EQ(delegate.heard.mid(0, 4), (QStringList{"begin", "move", "move", "end"}));
}

TEST_F(TouchableViewTest, TwoFingersHoldTheViewAndTheOneLeftDragsOnFromWhereItIs)
{
    Fingers fingers(window());
    // Finger 0 lands at (120, 220) and moves 20 to the right, so the centre goes from (150, 250)
    // to (170, 250).
    fingers.press(0, {120, 220});
    fingers.move(0, {140, 220});
    EXPECT_EQ(view->center(), QPointF(170, 250));

    // While two fingers are down, moves of either finger change neither the position nor the size.
    fingers.press(1, {170, 270});
    fingers.move(0, {170, 250});
    fingers.move(1, {200, 300});
    EXPECT_EQ(view->center(), QPointF(170, 250)) << "two fingers neither move nor scale it";
    EXPECT_EQ(view->frame().size(), QSizeF(100, 100));

    fingers.release(1, {200, 300});
    EXPECT_EQ(view->center(), QPointF(170, 250));
    // The drag resumes from where finger 0 was when finger 1 lifted, (170, 250), so the move to
    // (180, 260) adds (10, 10). Measured from the first press at (120, 220), it would give (210,
    // 290) instead.
    fingers.move(0, {180, 260});
    EXPECT_EQ(view->center(), QPointF(180, 260)) << "the finger left drags on from its own place";
    fingers.release(0, {180, 260});
    EXPECT_EQ(view->center(), QPointF(180, 260));
}

// tablet picks the device profile, toX is the x the finger is dragged to from the centre, and
// centreX is the expected centre x afterwards.
struct LeftLimitCase {
    bool tablet;
    qreal toX;
    qreal centreX;
};

class TouchableViewLeftLimit : public TouchableViewTest, public ::testing::WithParamInterface<LeftLimitCase> {};

TEST_P(TouchableViewLeftLimit, OnATabletTheFingerCannotTakeTheViewLeftOfFifty)
{
    if (GetParam().tablet)
        useTablet();
    drag({150, 250}, {GetParam().toX, 250});
    EXPECT_EQ(view->center().x(), GetParam().centreX);
}

// On the tablet, a drag to 30 stops at 50, while 50 and 51 are reached as asked; the default
// profile lets the centre go to 30 and to 10.
INSTANTIATE_TEST_SUITE_P(Devices, TouchableViewLeftLimit,
                         ::testing::Values(LeftLimitCase{true, 30, 50}, LeftLimitCase{true, 50, 50},
                                           LeftLimitCase{true, 51, 51}, LeftLimitCase{false, 30, 30},
                                           LeftLimitCase{false, 10, 10}));

TEST_F(TouchableViewTest, ADoubleTapBringsTheViewToTheFrontAndASingleOneDoesNot)
{
    // cover is added after view, so it starts in front; inFront treats a later index in the
    // window's subviews as nearer the front.
    auto* cover = new ui::View(QRectF(0, 0, 50, 50));
    window().addSubview(cover);
    const QPointF inside(150, 250);
    const auto inFront = [this, cover] { return window().subviews().indexOf(view) > window().subviews().indexOf(cover); };
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, inside.toPoint());
    EXPECT_FALSE(inFront());
    ns::Scheduler::advance(1);
    QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, {}, inside.toPoint());
    EXPECT_TRUE(inFront());
}

// A plain touch view beside the draggable one: it takes one finger at a time, and
// nothing while the exclusive draggable view is held.
class TouchCounter : public ui::MultiTouchView {
public:
    using MultiTouchView::MultiTouchView;
    // Adds the number of touches in each touchesBegan call, so two fingers arriving in one call
    // would count as two.
    int began = 0;

protected:
    void touchesBegan(const QList<ui::Touch>& touches, const QList<ui::Touch>&) override { began += int(touches.size()); }
};

TEST_F(TouchableViewTest, TheDraggableViewTakesManyFingersAndTouchesExclusively)
{
    EXPECT_TRUE(view->isMultipleTouchEnabled());
    EXPECT_TRUE(view->isExclusiveTouch());
    EXPECT_TRUE(view->isUserInteractionEnabled());

    // other spans x 250 to 350 and y 200 to 300, so fingers at (300, 250) and (320, 270) land on
    // it, while fingers at (150, 250) land on view.
    auto* other = new TouchCounter(QRectF(250, 200, 100, 100));
    window().addSubview(other);
    EXPECT_FALSE(other->isMultipleTouchEnabled());
    EXPECT_FALSE(other->isExclusiveTouch());

    Fingers fingers(window());
    fingers.press(0, {300, 250});
    fingers.press(1, {320, 270});
    EXPECT_EQ(other->began, 1) << "one finger at a time without multiple touch";
    fingers.release(1, {320, 270});
    fingers.release(0, {300, 250});

    fingers.press(2, {150, 250});
    fingers.press(3, {300, 250});
    EXPECT_EQ(other->began, 1) << "no touch begins beside the held exclusive view";
    fingers.release(3, {300, 250});
    fingers.release(2, {150, 250});

    // With finger 4 held on other, finger 5 on the exclusive view starts no drag; the single begin
    // counted comes from finger 2's earlier press.
    fingers.press(4, {300, 250});
    EXPECT_EQ(other->began, 2);
    fingers.press(5, {150, 250});
    EXPECT_EQ(delegate.heard.count(QStringLiteral("begin")), 1) << "the exclusive view waits while another is held";
    fingers.release(5, {150, 250});
    fingers.release(4, {300, 250});
}

TEST_F(TouchableViewTest, ACancelledTouchEndsTheDragAndIsToldAsCancelled)
{
    Fingers fingers(window());
    fingers.press(0, {150, 250});
    fingers.move(0, {160, 260});
    // After a drag of (10, 10), the cancel is sent straight to the view rather than through the
    // window. The delegate hears end before cancel, and the moved transform stays in
    // originalTransform.
    QTouchEvent cancel(QEvent::TouchCancel);
    QCoreApplication::sendEvent(view, &cancel);
    EXPECT_EQ(delegate.heard, (QStringList{"begin", "move", "end", "cancel"}));
    EXPECT_EQ(view->originalTransform(), QTransform::fromTranslate(10, 10));
}

} // namespace
