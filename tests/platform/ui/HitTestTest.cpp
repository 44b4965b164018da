/*
 * Builds one scene of overlapping views and, for each case, lets the case's configure step change
 * it. It then checks that Window::hitTest and a real click at the same window point reach the same
 * view. TouchView::lastTouched records which view the click reached, and Scene::nameOf turns views
 * into names so that failures read as names. A last test checks that moving a parent's bounds
 * origin shifts where its subviews are hit and how points convert.
 */
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two overlapping siblings in a window: "back" covers the screen below the status bar,
// "front" lies over its middle and holds "child".
struct Scene {
    // In window points, back spans x 0–300 and y 40–440; front spans 50–250 and 100–300; child,
    // placed inside front, spans 70–170 and 120–220.
    std::unique_ptr<ui::Window> window = shownWindow();
    TouchView* back = new TouchView(QRectF(0, 40, 300, 400));
    TouchView* front = new TouchView(QRectF(50, 100, 200, 200));
    TouchView* child = new TouchView(QRectF(20, 20, 100, 100));

    Scene()
    {
        window->addSubview(back);
        window->addSubview(front);
        front->addSubview(child);
        back->setBackgroundColor(Qt::white);
        front->setBackgroundColor(Qt::red);
        child->setBackgroundColor(Qt::blue);
    }

    QString nameOf(const ui::View* view) const
    {
        if (view == back)
            return QStringLiteral("back");
        if (view == front)
            return QStringLiteral("front");
        if (view == child)
            return QStringLiteral("child");
        if (view == window.get())
            return QStringLiteral("window");
        // A null result reads "none", and any view outside the scene reads "other".
        return view ? QStringLiteral("other") : QStringLiteral("none");
    }
};

struct HitCase {
    const char* name;
    std::function<void(Scene&)> configure;
    QPointF point;  // in window points
    const char* expected;
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, TouchGoesToTheFrontmostViewThatTakesIt)
{
    Scene scene;
    GetParam().configure(scene);
    EXPECT_EQ(scene.nameOf(scene.window->hitTest(GetParam().point)), QString::fromLatin1(GetParam().expected));
}

TEST_P(HitTest, RealClickReachesTheSameViewAsHitTest)
{
    Scene scene;
    GetParam().configure(scene);
    // lastTouched is static, so it is cleared to keep the previous case's touch from counting.
    TouchView::lastTouched = nullptr;
    clickWindow(*scene.window, GetParam().point);
    const QString expected = QString::fromLatin1(GetParam().expected);
    // A click that reaches no scene view leaves lastTouched null, so a case expecting the window
    // expects "none" here.
    EXPECT_EQ(scene.nameOf(TouchView::lastTouched), expected == QLatin1String("window") ? QStringLiteral("none") : expected);
}

const auto nothing = [](Scene&) {};

// (100,150) lies in child, (200,250) lies in front beside child, (20,60) lies in back only, and
// (350,600) lies in nothing. The alpha cases place the cut-off between 0.005 and 0.02. A hidden,
// nearly transparent or non-interactive front also hides its child from touches at (100,150). The
// last case moves child to window 200–300, 250–350, so (260,310) is inside child's frame but
// outside front, and falls to back.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTest,
    ::testing::Values(
        HitCase{"ChildOnTop", nothing, QPointF(100, 150), "child"},
        HitCase{"FrontOutsideChild", nothing, QPointF(200, 250), "front"},
        HitCase{"BackOutsideFront", nothing, QPointF(20, 60), "back"},
        HitCase{"OutsideEverything", nothing, QPointF(350, 600), "window"},
        HitCase{"HiddenFront", [](Scene& s) { s.front->setHidden(true); }, QPointF(100, 150), "back"},
        HitCase{"AlphaJustBelowThreshold", [](Scene& s) { s.front->setAlpha(0.005); }, QPointF(200, 250), "back"},
        HitCase{"AlphaJustAboveThreshold", [](Scene& s) { s.front->setAlpha(0.02); }, QPointF(200, 250), "front"},
        HitCase{"SubviewOfNearlyTransparentParent", [](Scene& s) { s.front->setAlpha(0.005); }, QPointF(100, 150), "back"},
        HitCase{"InteractionOff", [](Scene& s) { s.front->setUserInteractionEnabled(false); }, QPointF(200, 250), "back"},
        HitCase{"SubviewOfNonInteractiveParent", [](Scene& s) { s.front->setUserInteractionEnabled(false); },
                QPointF(100, 150), "back"},
        HitCase{"ChildInteractionOffGoesToParent", [](Scene& s) { s.child->setUserInteractionEnabled(false); },
                QPointF(100, 150), "front"},
        HitCase{"ClearBackgroundStillTakesTouches", [](Scene& s) { s.front->setBackgroundColor(Qt::transparent); },
                QPointF(200, 250), "front"},
        HitCase{"BackBroughtToFront", [](Scene& s) { s.window->bringSubviewToFront(s.back); }, QPointF(100, 150), "back"},
        HitCase{"InteractionTurnedBackOn",
                [](Scene& s) {
                    // Turning interaction off and on again must leave front taking touches as
                    // before.
                    s.front->setUserInteractionEnabled(false);
                    s.front->setUserInteractionEnabled(true);
                },
                QPointF(200, 250), "front"},
        HitCase{"ChildOutsideParentBoundsIsNotHit", [](Scene& s) { s.child->setFrame(QRectF(150, 150, 100, 100)); },
                QPointF(260, 310), "back"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(HitTestPoint, IsInTheViewsBoundsWhoseOriginMovesTheSubviews)
{
    TouchView parent(QRectF(0, 0, 100, 100));
    auto* child = new TouchView(QRectF(0, 0, 50, 50));
    parent.addSubview(child);
    EXPECT_EQ(parent.hitTest(QPointF(10, 10)), child);
    // With the bounds starting at x 40, the parent's point 45 lies 5 points into child's frame
    // (0–50), and 55 lies past it. Child's origin is the parent's origin in parent coordinates,
    // and relative to no view it is 0 − 40 = −40.
    parent.setBounds(QRectF(40, 0, 100, 100));  // scrolled 40 points to the right
    EXPECT_EQ(parent.hitTest(QPointF(45, 10)), child);
    EXPECT_EQ(parent.hitTest(QPointF(55, 10)), &parent);
    EXPECT_EQ(child->convertPointToView(QPointF(0, 0), &parent), QPointF(0, 0));
    EXPECT_EQ(child->convertPointToView(QPointF(0, 0), nullptr), QPointF(-40, 0));
}

} // namespace
