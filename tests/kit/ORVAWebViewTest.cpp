/*
 * Checks ORVAWebView's frame arithmetic on phone and tablet, how a tap on its content toggles full
 * screen and the bars, and how loading a local file reports to its delegate and runs its spinner.
 * RecordingDelegate logs each delegate call as a word so the order and count can be compared.
 * ORVAWebViewFrameTest sets the current device profile directly and puts the phone back in
 * TearDown, so later tests start from the phone.
 */
#include "kit/ORVAWebView.h"
#include "kit/ORVAWebViewDelegate.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/Scheduler.h"
#include "support/ScreenTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 portrait = 1;
constexpr qint64 landscape = 3;

class RecordingDelegate : public ORVAWebViewDelegate {
public:
    QStringList calls;
    // When false, the view is told the delegate has no tap handler.
    bool answersTaps = true;
    // What the view reads as full screen on a tablet.
    bool fullScreen = false;

    void didTapORVAWebViewContents() override { calls.append(QStringLiteral("tap")); }
    bool implementsDidTapORVAWebViewContents() const override { return answersTaps; }
    void didFailLoadWithError() override { calls.append(QStringLiteral("fail")); }
    bool isFullScreen() const override { return fullScreen; }
};

struct FrameCase {
    const char* name;
    bool phone;
    qint64 orientation;
    bool hasToolBar;
    bool isFullScreen;
    bool isFullScreenForiPad;
    QRectF frame;
};

class ORVAWebViewFrameTest : public ::testing::TestWithParam<FrameCase> {
protected:
    void TearDown() override { ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone()); }
};

// Configures the status, navigation and tool bars before setting the tablet full-width flag, then
// asks for the frame in the same orientation.
TEST_P(ORVAWebViewFrameTest, TheFrameLeavesRoomForTheBars)
{
    const FrameCase& test = GetParam();
    ui::DeviceProfile::setCurrent(test.phone ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
    ORVAWebView view(QUrl(), nullptr, test.orientation);
    view.configureViewHasStatusBar(true, true, test.hasToolBar, test.isFullScreen, test.orientation);
    view.setIsFullScreenForiPad(test.isFullScreenForiPad);
    EXPECT_EQ(test.frame, view.rectForViewFrame(test.orientation));
    EXPECT_EQ(test.orientation, view.interfaceOrientationCurrent());
}

// On a 375 × 667 phone the status and navigation bars take 64 at the top and the tool bar 49,
// giving 667 − 64 − 49 = 554, or 603 without a tool bar. In landscape 52 + 566 = 618 = 667 − 49.
// On a tablet the frame starts at 44 and is 768 − 20 − 44 − 49 = 655 tall, 640 wide beside the
// columns and 1024 when the pane is full width.
INSTANTIATE_TEST_SUITE_P(
    Devices, ORVAWebViewFrameTest,
    ::testing::Values(FrameCase{"PhoneWithToolBar", true, portrait, true, false, false, QRectF(0, 64, 375, 554)},
                      FrameCase{"PhoneWithoutToolBar", true, portrait, false, false, false, QRectF(0, 64, 375, 603)},
                      FrameCase{"PhoneFullScreen", true, portrait, true, true, false, QRectF(0, 0, 375, 667)},
                      FrameCase{"PhoneLandscape", true, landscape, true, false, false, QRectF(0, 52, 375, 566)},
                      FrameCase{"TabletBesideTheColumns", false, landscape, true, false, false, QRectF(0, 44, 640, 655)},
                      FrameCase{"TabletPaneFullWidth", false, landscape, true, false, true, QRectF(0, 44, 1024, 655)},
                      FrameCase{"TabletBarsHidden", false, landscape, true, true, false, QRectF(0, 0, 640, 748)},
                      FrameCase{"TabletPortrait", false, portrait, true, false, false, QRectF(0, 44, 1024, 655)}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// Construction lays out the 603-high frame that has no tool bar, yet afterwards reports every bar
// on and not full screen.
TEST(ORVAWebViewCreation, TheFirstFrameIsForNoToolBarThenTheBarsAreOn)
{
    ORVAWebView view(QUrl(), nullptr, portrait);
    EXPECT_EQ(QRectF(0, 64, 375, 603), view.frame());
    EXPECT_TRUE(view.hasToolBar());
    EXPECT_TRUE(view.hasNavigationBar());
    EXPECT_TRUE(view.hasStatusBar());
    EXPECT_FALSE(view.isFullScreen());
}

class ORVAWebViewTapTest : public ScreenTest {
protected:
    RecordingDelegate delegate;
    ORVAWebView* view = nullptr;

    void showOn(const ui::DeviceProfile& profile)
    {
        showWindow(profile);
        view = new ORVAWebView(QUrl(), &delegate, portrait);
        window().addSubview(view);
    }
};

// Each phone tap flips full screen and all three bars together, and passes the tap on.
TEST_F(ORVAWebViewTapTest, APhoneTapTurnsTheBarsAndTellsTheDelegate)
{
    showOn(ui::DeviceProfile::phone());
    view->didTapORVAWebViewContents();
    EXPECT_TRUE(view->isFullScreen());
    EXPECT_FALSE(view->hasNavigationBar());
    EXPECT_FALSE(view->hasToolBar());
    EXPECT_FALSE(view->hasStatusBar());
    view->didTapORVAWebViewContents();
    EXPECT_FALSE(view->isFullScreen());
    EXPECT_TRUE(view->hasToolBar());
    EXPECT_EQ((QStringList{"tap", "tap"}), delegate.calls);
}

// A tablet ignores taps and tells no one while the delegate says it is not full screen.
TEST_F(ORVAWebViewTapTest, ATabletTapCountsOnlyInFullScreen)
{
    showOn(ui::DeviceProfile::tablet());
    view->didTapORVAWebViewContents();
    EXPECT_FALSE(view->isFullScreen());
    EXPECT_TRUE(delegate.calls.isEmpty());
    delegate.fullScreen = true;
    view->didTapORVAWebViewContents();
    EXPECT_TRUE(view->isFullScreen());
    EXPECT_EQ(QStringList{"tap"}, delegate.calls);
}

TEST_F(ORVAWebViewTapTest, ADelegateThatDoesNotTakeTapsChangesNothing)
{
    showOn(ui::DeviceProfile::phone());
    delegate.answersTaps = false;
    view->didTapORVAWebViewContents();
    EXPECT_FALSE(view->isFullScreen());
    EXPECT_TRUE(delegate.calls.isEmpty());
}

// The click reaches the view through the window and counts once the scheduler runs pending work at
// time zero.
TEST_F(ORVAWebViewTapTest, ARealClickOnTheContentIsATap)
{
    showOn(ui::DeviceProfile::phone());
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, QPoint(100, 200));
    ns::Scheduler::advance(0);
    EXPECT_EQ(QStringList{"tap"}, delegate.calls);
}

class ORVAWebViewLoadTest : public ORVAWebViewTapTest {
protected:
    // Files live in a fresh temporary folder that is removed along with the fixture.
    QTemporaryDir folder{QDir(ns::Container::temporaryPath()).filePath(QStringLiteral("orva-web-XXXXXX"))};

    // Passing write as false leaves the path missing to test a failure; advancing twice at time
    // zero lets work queued by the first pass run too.
    void load(const QString& name, const QByteArray& bytes, bool write = true)
    {
        const QString path = folder.filePath(name);
        if (write) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        view->setUrlOfContents(QUrl::fromLocalFile(path));
        view->loadFile();
        ns::Scheduler::advance(0);
        ns::Scheduler::advance(0);
    }
};

// These bytes under a .zip name fail the load, reported once, and the spinner stops.
TEST_F(ORVAWebViewLoadTest, AnArchiveFailsOnceAndTheSpinnerStops)
{
    showOn(ui::DeviceProfile::phone());
    load(QStringLiteral("bundle.zip"), QByteArray::fromHex("504b0304") + QByteArray(30, '\0'));
    EXPECT_EQ(QStringList{"fail"}, delegate.calls);
    ASSERT_TRUE(view->activitor());
    EXPECT_FALSE(view->activitor()->isAnimating());
}

TEST_F(ORVAWebViewLoadTest, APageLoadsAndTheSpinnerStops)
{
    showOn(ui::DeviceProfile::phone());
    load(QStringLiteral("page.html"), "<p>hello</p>");
    EXPECT_TRUE(delegate.calls.isEmpty());
    EXPECT_EQ(ui::WebView::ContentKind::Html, view->contentKind());
    EXPECT_FALSE(view->activitor()->isAnimating());
}

// A missing file sends no failure and leaves a 20 × 20 medium spinner turning.
TEST_F(ORVAWebViewLoadTest, AFailureBeforeAnythingArrivesIsNotToldAndTheSpinnerTurns)
{
    showOn(ui::DeviceProfile::phone());
    load(QStringLiteral("gone.html"), QByteArray(), false);
    EXPECT_TRUE(delegate.calls.isEmpty());
    ASSERT_TRUE(view->activitor());
    EXPECT_TRUE(view->activitor()->isAnimating());
    EXPECT_EQ(view->activitor()->style(), ui::ActivityIndicatorView::Style::Medium);
    EXPECT_EQ(view->activitor()->frame().size(), QSizeF(20, 20));
}

// With no setUrlOfContents call, loadFile has no address and isLoading stays false.
TEST_F(ORVAWebViewLoadTest, WithoutAnAddressNothingLoads)
{
    showOn(ui::DeviceProfile::phone());
    view->loadFile();
    EXPECT_FALSE(view->isLoading());
}

} // namespace
