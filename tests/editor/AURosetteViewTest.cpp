/*
 * Tests the rosette view: a wheel button at its centre folds and expands it, and a tap recognizer
 * maps the angle of a tap around the centre to one of two item sectors and runs that item's
 * action. The tap recognizer works only while the rosette is expanded. The fixture builds the
 * rosette in SetUp and clicks through the window, advancing the scheduler one second after each
 * click. at() gives points by radius and angle around the centre. The animation test steps
 * ns::Scheduler to read presentation transforms part way through and at rest.
 */
#include "editor/AURosetteView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Window.h"
#include "support/ScreenTestSupport.h"

#include <QTest>
#include <QWindow>
#include <QtMath>

namespace {

// A rosette of two items centred at (200, 300) of the window; each item's action is
// written to a log.
class AURosetteViewTest : public ScreenTest {
protected:
    // The base SetUp must run first, because the window it prepares is where the rosette is added
    // at the end.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Each action only appends its word to heard, so a test learns which sector fired, and how
        // many times, by reading the log.
        const QList<AURosetteItem> items = {
            AURosetteItem(ui::Image::named(QStringLiteral("icon_t_t")), {}, &target,
                          [this](ui::TapGestureRecognizer&) { heard.append(QStringLiteral("font")); }),
            AURosetteItem(ui::Image::named(QStringLiteral("icon_t_bg")), {}, &target,
                          [this](ui::TapGestureRecognizer&) { heard.append(QStringLiteral("picture")); }),
        };
        rosette = new AURosetteView(items);
        // The centre is set in window coordinates, the same frame that tap() clicks in and at()
        // computes from.
        rosette->setCenter(centre);
        window().addSubview(rosette);
    }

    void tap(const QPointF& point)
    {
        // The point is rounded to whole pixels by toPoint; e.g. at(50, 106) = (186.22, 348.06)
        // clicks (186, 348). The angle error this causes is well under a degree, which is why the
        // edge cases sit one degree from each boundary.
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, point.toPoint());
        // Taps this far apart in time are single taps.
        ns::Scheduler::advance(1);
    }

    void tapWheel() { tap(centre); }

    // The window's y axis points down, so growing degrees turn clockwise on screen; e.g. at(50,
    // 90) = (200, 350), straight below the centre.
    static QPointF at(qreal radius, qreal degrees)
    {
        return centre + QPointF(radius * qCos(qDegreesToRadians(degrees)), radius * qSin(qDegreesToRadians(degrees)));
    }

    // Static and constexpr so that the static at() can use it.
    static constexpr QPointF centre{200, 300};
    QObject target;
    QStringList heard;
    AURosetteView* rosette = nullptr;
};

TEST_F(AURosetteViewTest, TheWheelExpandsAndFoldsAndASectorTapWhileFoldedDoesNothing)
{
    // A 30 by 30 wheel at (60, 60) spans 60 to 90, so it is centred on (75, 75), the middle of the
    // 150 by 150 rosette.
    EXPECT_EQ(rosette->frame().size(), QSizeF(150, 150));
    EXPECT_EQ(rosette->wheelButton()->frame(), QRectF(60, 60, 30, 30));
    // 106 degrees is the middle of the first sector, (79.5 + 132.5) / 2, so only the folded state
    // can explain silence.
    tap(at(50, 106));
    EXPECT_TRUE(heard.isEmpty()) << "folded, the recogniser is off";
    EXPECT_FALSE(rosette->isOn());

    // Each wheel tap toggles isOn and, with it, whether the sector recognizer is enabled.
    tapWheel();
    EXPECT_TRUE(rosette->isOn());
    EXPECT_TRUE(rosette->tapRecognizer()->isEnabled());
    tapWheel();
    EXPECT_FALSE(rosette->isOn());
    EXPECT_FALSE(rosette->tapRecognizer()->isEnabled());
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(AURosetteViewTest, ATapOnTheWheelNeverCountsAsASectorTap)
{
    tapWheel();
    // Inside the wheel and inside the first item's sector (116 degrees).
    tap(centre + QPointF(-5, 10));
    // The tap toggles the wheel back off instead of firing the sector, so the wheel's hit area
    // wins over the sector it overlaps.
    EXPECT_FALSE(rosette->isOn()) << "the wheel took it";
    EXPECT_TRUE(heard.isEmpty());
}

struct SectorCase {
    qreal degrees;
    // Compared against the log after converting it with fromLatin1.
    const char* heard;  // nullptr: no item
};

class AURosetteSectors : public AURosetteViewTest, public ::testing::WithParamInterface<SectorCase> {};

// The two sectors span 79.5 to 132.5 and 132.5 to 185.5 degrees.
TEST_P(AURosetteSectors, ATapWhileOpenSendsTheActionOfTheSectorItLandsIn)
{
    // The rosette is opened first, since a folded rosette ignores every sector tap.
    tapWheel();
    tap(at(50, GetParam().degrees));
    const QStringList expected = GetParam().heard ? QStringList{QString::fromLatin1(GetParam().heard)} : QStringList();
    EXPECT_EQ(heard, expected) << GetParam().degrees;
    // A sector tap leaves the rosette expanded.
    EXPECT_TRUE(rosette->isOn());
}

// Each boundary (79.5, 132.5, 185.5) is probed one degree on either side; 300 lies outside both
// sectors.
INSTANTIATE_TEST_SUITE_P(Edges, AURosetteSectors,
                         ::testing::Values(SectorCase{78.5, nullptr}, SectorCase{80.5, "font"},
                                           SectorCase{131.5, "font"}, SectorCase{133.5, "picture"},
                                           SectorCase{184.5, "picture"}, SectorCase{186.5, nullptr},
                                           SectorCase{300, nullptr}));

TEST_F(AURosetteViewTest, ExpandingFansTheLeavesAndIconsOutAndFoldingBringsThemBack)
{
    // The rosette's own middle, (150 / 2, 150 / 2), where icons rest while folded.
    const QPointF middle(75, 75);
    // The second argument asks for animation, so presentation values change over scheduler time.
    rosette->setOn(true, true);
    // At 0.2 s the icons have not started moving.
    ns::Scheduler::advance(0.2);
    for (ui::Layer* icon : rosette->iconLayers())
        EXPECT_EQ(icon->presentationPosition(), middle) << "the icons wait 0.27 s";
    // After a further second every animation has finished.
    ns::Scheduler::advance(1);
    for (int i = 0; i < 2; ++i) {
        // Leaves settle at the sector midpoints, 106 and 159 degrees, one sector width (53) apart.
        const qreal angle = qDegreesToRadians(106.0 + 53 * i);
        const ui::LayerTransform leaf = rosette->leafLayers().at(i)->presentationTransform();
        EXPECT_DOUBLE_EQ(leaf.scale, 1) << i;
        EXPECT_NEAR(leaf.rotation, angle, 1e-9) << i;
        const ui::Layer* icon = rosette->iconLayers().at(i);
        EXPECT_DOUBLE_EQ(icon->presentationTransform().scale, 1) << i;
        const QPointF position = icon->presentationPosition();
        // Icons sit 63.05 out along their leaf's angle; for item 0 that is about (75 - 17.38, 75 +
        // 60.61) = (57.62, 135.61).
        EXPECT_NEAR(position.x(), 75 + 63.05 * qCos(angle), 1e-9) << i;
        EXPECT_NEAR(position.y(), 75 + 63.05 * qSin(angle), 1e-9) << i;
        EXPECT_DOUBLE_EQ(icon->opacity(), 0.6);
        // The expansion lives only in the presentation layer; the model transform keeps the folded
        // scale of 0.15.
        EXPECT_EQ(rosette->leafLayers().at(i)->transform(), (ui::LayerTransform{0.15, 0})) << "the model stays folded";
    }

    // Folding animates the leaves back to scale 0.15, and the icons back to scale 0.01 at the
    // middle.
    rosette->setOn(false, true);
    ns::Scheduler::advance(1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rosette->leafLayers().at(i)->presentationTransform(), (ui::LayerTransform{0.15, 0})) << i;
        EXPECT_EQ(rosette->iconLayers().at(i)->presentationTransform(), (ui::LayerTransform{0.01, 0})) << i;
        EXPECT_EQ(rosette->iconLayers().at(i)->presentationPosition(), middle) << i;
    }
}

} // namespace
