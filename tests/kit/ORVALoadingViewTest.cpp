/*
 * Tests the loading overlay: how its box is sized and placed from the message and view type, which
 * subviews it builds, and how showing and removing it fade, block input and freeze the navigation
 * bar. Fixture tests install CountingHooks through the static setHooks and host the overlay on the
 * top controller of a fresh navigation controller set as the window's root. Time is moved by hand
 * with the scheduler, so a test can look at the overlay part-way through a fade. There is one
 * current overlay, read back through currentLoadingView, so a second show hands back the existing
 * one rather than building another.
 */
#include "kit/ORVALoadingView.h"
#include "kit/ORVALoadingViewHooks.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/FontRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TypingBlocker.h"
#include "support/ScreenTestSupport.h"

#include <QFontMetricsF>
#include <QLineEdit>

namespace {

// Every size expectation is measured with this size-15 Helvetica from the registry, so the
// expected numbers follow the same font metrics as the code under test.
QFont helvetica15()
{
    return *ui::FontRegistry::fontWithName(QStringLiteral("Helvetica"), 15);
}

// Width of the text set on a single line in that font; the long-message test divides it by the
// 280-wide box to count lines.
qreal lineWidth(const QString& text)
{
    return QFontMetricsF(helvetica15()).horizontalAdvance(text);
}

QString longMessage()
{
    // Long enough to need more than two box widths, which the measuring test asserts before
    // relying on it.
    return QStringLiteral("The document is being decoded and coloured, which may take a little while for a large file");
}

// Counts the freeze and unfreeze calls made through the hooks, so a test can tell on which device
// the main screen gets frozen and how often.
struct CountingHooks : ORVALoadingViewHooks {
    int frozen = 0;
    int unfrozen = 0;
    void addFreezeView() override { ++frozen; }
    void removeFreezeView() override { ++unfrozen; }
};

class ORVALoadingViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The hooks go in before any overlay is shown, so every freeze call made during the test
        // is counted.
        ORVALoadingView::setHooks(&hooks);
        navigation = new ui::NavigationController(new ui::ViewController);
        window().setRootViewController(navigation);
    }

    void TearDown() override
    {
        // The static hook pointer is cleared before the fixture and its hooks member are
        // destroyed, so no later overlay calls into a destroyed object.
        ORVALoadingView::setHooks(nullptr);
        ScreenTest::TearDown();
        ns::MainThread::drain();
    }

    ui::ViewController* screen() { return navigation->topViewController(); }
    ui::NavigationBar* bar() { return navigation->navigationBar(); }
    // Shows with tag 1, the title "Please wait", no message and view type 2, the middle of the
    // view.
    ui::View* show() { return ORVALoadingView::showLoadingView(screen(), 1, QStringLiteral("Please wait"), QString(), 2); }

    CountingHooks hooks;
    ui::NavigationController* navigation = nullptr;
};

// Expected box size and line count for one message; the name labels the generated test.
struct SizeCase {
    const char* name;
    QString message;
    QSizeF size;
    qint64 lines;
};

class LoadingBoxSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LoadingBoxSize, FollowsTheMessage)
{
    const SizeCase& test = GetParam();
    EXPECT_EQ(ORVALoadingView::sizeForLoadingView(test.message, helvetica15()), test.size);
    EXPECT_EQ(ORVALoadingView::linesForMessage(test.message, helvetica15()), test.lines);
}

// A null message gives the small 120 by 40 box with no room for a message, while an empty or short
// one already gets the full 280 by 80 box; each counts as one line.
INSTANTIATE_TEST_SUITE_P(Messages, LoadingBoxSize,
                         ::testing::Values(SizeCase{"Nil", QString(), QSizeF(120, 40), 1},
                                           SizeCase{"Empty", QString(""), QSizeF(280, 80), 1},
                                           SizeCase{"Short", QStringLiteral("Hi"), QSizeF(280, 80), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingBoxMeasure, ALongMessageGrowsByItsLineHeightPerWidth)
{
    const QString message = longMessage();
    const qreal width = lineWidth(message);
    ASSERT_GT(width, 560);  // more than two widths of the box
    const qreal lineHeight = QFontMetricsF(helvetica15()).height();

    // Worked through: a width of 600 gives 600 / 280 + 1, about 3.14, in the height, so the box is
    // 40 plus 3.14 line heights tall, while the line count truncates floor(600) / 280 + 1 to 3.
    const QSizeF size = ORVALoadingView::sizeForLoadingView(message, helvetica15());

    EXPECT_EQ(size.width(), 280);
    EXPECT_DOUBLE_EQ(size.height(), 40 + lineHeight * (width / 280 + 1));
    EXPECT_EQ(ORVALoadingView::linesForMessage(message, helvetica15()), qint64(std::floor(width) / 280 + 1));
    // sizeForNSString is the unwrapped single-line size, zero for a null text.
    EXPECT_EQ(ORVALoadingView::sizeForNSString(QString(), helvetica15()), QSizeF(0, 0));
    EXPECT_DOUBLE_EQ(ORVALoadingView::sizeForNSString(message, helvetica15()).width(), width);
}

struct PlacementCase {
    const char* name;
    QString message;
    qint32 viewType;
    QRectF rect;
};

class LoadingBoxPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The view's frame starts at y 64, but the rects come out in its own 320 by 480 coordinates: x
// centres the box, (320 - 120) / 2 = 100, and y centres it on the first third, 480 / 3 - 40 / 2 =
// 140, on the half, 240 - 20 = 220, or on two thirds, 320 - 20 = 300.
TEST_P(LoadingBoxPlacement, CentresTheBoxOnTheViewTypesLine)
{
    const PlacementCase& test = GetParam();
    ui::View view(QRectF(0, 64, 320, 480));
    EXPECT_EQ(ORVALoadingView::rectForLoadingView(&view, test.message, helvetica15(), test.viewType), test.rect);
}

// View type 7 falls back to the middle; the 280 by 80 box with a message centres the same way, at
// x 20 and y 160 - 40 = 120 or 240 - 40 = 200.
INSTANTIATE_TEST_SUITE_P(
    ViewTypes, LoadingBoxPlacement,
    ::testing::Values(PlacementCase{"UpperThird", QString(), 1, QRectF(100, 140, 120, 40)},
                      PlacementCase{"Middle", QString(), 2, QRectF(100, 220, 120, 40)},
                      PlacementCase{"LowerThird", QString(), 3, QRectF(100, 300, 120, 40)},
                      PlacementCase{"AnyOtherIsTheMiddle", QString(), 7, QRectF(100, 220, 120, 40)},
                      PlacementCase{"MessageUpperThird", QStringLiteral("Hi"), 1, QRectF(20, 120, 280, 80)},
                      PlacementCase{"MessageMiddle", QStringLiteral("Hi"), 2, QRectF(20, 200, 280, 80)}),
    [](const auto& info) { return std::string(info.param.name); });

// The overlay covers the whole host view and carries the tag it was given, while its parts are
// found by fixed tags. In the 280-wide box the spinner sits at 140 - 37 - 18.5 = 84.5 and the
// title runs from its right edge; the message, trimmed of its leading blanks and trailing newline,
// spans the full width from 37 - 6.1 = 30.9 over the 80 - 37 = 43 points below the spinner.
TEST_F(ORVALoadingViewTest, BuildsTheBoxWithSpinnerTitleAndMessage)
{
    ui::View* overlay = ORVALoadingView::showLoadingView(screen(), 130828141, QStringLiteral("Please wait"),
                                                         QStringLiteral("  Zipping\n"), 1);
    settle();

    EXPECT_EQ(overlay->tag(), 130828141);
    EXPECT_EQ(overlay->superview(), screen()->view());
    EXPECT_EQ(overlay->frame(), screen()->view()->bounds());
    ui::View* box = overlay->viewWithTag(ORVALoadingView::boxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frame().size(), QSizeF(280, 80));
    EXPECT_EQ(box->cornerRadius(), 10);
    EXPECT_EQ(box->backgroundColor(), QColor(0, 0, 0, 191));
    auto* spinner = box->findChild<ui::ActivityIndicatorView*>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->frame(), QRectF(140 - 37 - 18.5, 0, 37, 37));
    auto* title = qobject_cast<ui::Label*>(box->viewWithTag(ORVALoadingView::titleTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->frame(), QRectF(spinner->frame().right(), 7.5, 140, 22));
    EXPECT_EQ(title->text(), QStringLiteral("Please wait"));
    EXPECT_EQ(title->font().pixelSize(), 12);
    auto* message = qobject_cast<ui::Label*>(box->viewWithTag(ORVALoadingView::messageTag));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Zipping"));
    EXPECT_EQ(message->frame(), QRectF(0, 37 - 6.1, 280, 80 - 37));
    EXPECT_EQ(message->textAlignment(), ui::TextAlignment::Center);
}

// The field sits under the overlay at index 0, so the hit test at (20, 110), inside the field,
// shows that the overlay takes the touch instead.
TEST_F(ORVALoadingViewTest, FadesInOverTwoTenthsOfASecondAndTakesTouchesAndTyping)
{
    auto* field = new ui::TextField(QRectF(10, 100, 200, 30));
    screen()->view()->insertSubviewAt(field, 0);
    ui::View* overlay = show();

    // Alpha starts at 0, is part-way after 0.1 seconds and reaches 1 only once the full 0.2
    // seconds have passed.
    EXPECT_EQ(overlay->presentationAlpha(), 0);
    ns::Scheduler::advance(0.1);
    EXPECT_GT(overlay->presentationAlpha(), 0);
    EXPECT_LT(overlay->presentationAlpha(), 1);
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(overlay->presentationAlpha(), 1);

    EXPECT_EQ(window().hitTest(QPointF(20, 110)), overlay);
    // Besides touches, typing into the covered field is blocked and the navigation bar stops
    // taking input.
    EXPECT_TRUE(ui::TypingBlocker::blocks(field->lineEdit()));
    EXPECT_FALSE(bar()->isUserInteractionEnabled());
}

// A second show hands back the first overlay without adding another to the view.
TEST_F(ORVALoadingViewTest, ShowingTwiceAndRemovingOnceLeavesNoOverlay)
{
    QPointer<ui::View> first = show();
    EXPECT_EQ(show(), first);
    EXPECT_EQ(screen()->view()->findChildren<ui::View*>().count(first), 1);
    settle();

    // Removal fades out over the same 0.2 seconds, then detaches the overlay, clears
    // currentLoadingView and frees the bar; the view itself is deleted later, which the QPointer
    // shows once deferred deletes are sent.
    ORVALoadingView::removeLoadingView(screen());
    ns::Scheduler::advance(0.1);
    EXPECT_NE(first->presentationAlpha(), 0);
    ns::Scheduler::advance(0.1);
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_TRUE(bar()->isUserInteractionEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

// removeLoadingView leaves the overlay in place when the passed controller does not host it, yet
// still re-enables that controller's bar; removeLoadingViewAnyway removes the overlay whichever
// controller is passed.
TEST_F(ORVALoadingViewTest, RemovingForAnotherControllerKeepsTheOverlayButFreesThatBar)
{
    ui::View* overlay = show();
    ui::NavigationController other(new ui::ViewController);
    other.navigationBar()->setUserInteractionEnabled(false);

    ORVALoadingView::removeLoadingView(other.topViewController());
    settle();

    EXPECT_EQ(ORVALoadingView::currentLoadingView(), overlay);
    EXPECT_EQ(overlay->superview(), screen()->view());
    EXPECT_TRUE(other.navigationBar()->isUserInteractionEnabled());
    EXPECT_FALSE(bar()->isUserInteractionEnabled());

    ORVALoadingView::removeLoadingViewAnyway(other.topViewController());
    settle();
    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
}

// A show part-way through a fade-out returns the fading overlay instead of a new one, and the
// removal still completes, so after settling no overlay is current while the bar stays frozen.
TEST_F(ORVALoadingViewTest, AShowDuringTheFadeOutReturnsTheFadingOverlayWhichThenGoes)
{
    ui::View* overlay = show();
    settle();
    ORVALoadingView::removeLoadingView(screen());
    ns::Scheduler::advance(0.1);

    EXPECT_EQ(show(), overlay);
    settle();

    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_FALSE(bar()->isUserInteractionEnabled());  // the second show still froze the bar
}

// Deleting the host controller also clears the current overlay, so a later show builds a fresh one
// on the new host rather than handing back a dead view.
TEST_F(ORVALoadingViewTest, AHostThatGoesAwayTakesItsOverlayAlong)
{
    auto* host = new ui::ViewController;
    ORVALoadingView::showLoadingView(host, 1, QStringLiteral("Please wait"), QString(), 2);
    ASSERT_NE(ORVALoadingView::currentLoadingView(), nullptr);

    delete host;

    EXPECT_EQ(ORVALoadingView::currentLoadingView(), nullptr);
    EXPECT_NE(show(), nullptr);  // the next "Please wait" shows
    EXPECT_EQ(ORVALoadingView::currentLoadingView()->superview(), screen()->view());
}

struct DeviceCase {
    const char* name;
    bool tablet;
    int freezes;
};

// Reuses the overlay fixture with a device case; the tablet case replaces the window and the
// navigation controller before showing.
class LoadingFreeze : public ORVALoadingViewTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(LoadingFreeze, FreezesTheMainScreenOnATabletOnly)
{
    if (GetParam().tablet) {
        showWindow(ui::DeviceProfile::tablet());
        navigation = new ui::NavigationController(new ui::ViewController);
        window().setRootViewController(navigation);
    }
    show();
    show();
    ORVALoadingView::removeLoadingView(screen());

    // On a tablet each show freezes, so two shows count 2 while one removal unfreezes once; on a
    // phone the hooks are not called at all.
    EXPECT_EQ(hooks.frozen, 2 * GetParam().freezes);
    EXPECT_EQ(hooks.unfrozen, GetParam().freezes);
}

INSTANTIATE_TEST_SUITE_P(Devices, LoadingFreeze,
                         ::testing::Values(DeviceCase{"Phone", false, 0}, DeviceCase{"Tablet", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Titles the screen so the grabbed image shows the overlay over a named navigation bar; only a
// non-empty image is checked.
TEST_F(ORVALoadingViewTest, Screenshot)
{
    screen()->setTitle(QStringLiteral("Documents"));
    show();
    settle();
    EXPECT_FALSE(grab(QStringLiteral("please-wait")).isEmpty());
}

} // namespace
