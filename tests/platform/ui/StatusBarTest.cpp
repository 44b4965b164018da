/*
 * Tests that the status bar shows the minute that has begun and redraws its band only when that
 * minute changes. The fixture installs a clock that adds the virtual scheduler's elapsed seconds
 * to a chosen start time, then builds a bar. TearDown removes that clock again. Each test moves
 * the scheduler forward, then reads the shown text or grabs the bar's image.
 */
#include "platform/ui/StatusBar.h"
#include "support/ScreenTestSupport.h"

namespace {

// The bar's clock starts at a given time and moves with the virtual clock.
class StatusBarTest : public ScreenTest {
protected:
    void TearDown() override
    {
        // The clock is cleared before the base teardown, so no later test reads a clock built from
        // this test's start and origin.
        ui::StatusBar::setClock({});
        ScreenTest::TearDown();
    }

    static std::unique_ptr<ui::StatusBar> barStartingAt(const QTime& start)
    {
        const double origin = ns::Scheduler::now();
        ui::StatusBar::setClock([start, origin] {
            // Elapsed virtual seconds become milliseconds, truncated by the int cast; from
            // 12:24:50, advancing 9.9 s adds 9900 ms and gives 12:24:59.9.
            return start.addMSecs(int((ns::Scheduler::now() - origin) * 1000));
        });
        return std::make_unique<ui::StatusBar>(375);
    }
};

struct MinuteCase {
    const char* name;
    QTime start;
    double seconds;
    const char* shown;
};

class StatusBarClock : public StatusBarTest, public ::testing::WithParamInterface<MinuteCase> {};

TEST_P(StatusBarClock, ShowsTheMinuteThatHasBegun)
{
    const MinuteCase& test = GetParam();
    const auto bar = barStartingAt(test.start);

    ns::Scheduler::advance(test.seconds);

    EXPECT_EQ(bar->shownTime(), QLatin1String(test.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Times, StatusBarClock,
    ::testing::Values(MinuteCase{"AtOnce", QTime(12, 24, 50), 0, "12:24"},
                      MinuteCase{"JustBeforeTheMinute", QTime(12, 24, 50), 9.9, "12:24"},
                      MinuteCase{"TheNextMinute", QTime(12, 24, 50), 10, "12:25"},
                      MinuteCase{"ThreeMinutesOn", QTime(12, 24, 0, 500), 180, "12:27"},
                      MinuteCase{"IntoTheNextHour", QTime(12, 59, 30), 30.5, "13:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusBarTest, TheBandIsRedrawnWhenTheMinuteChanges)
{
    // From 12:24:58, the first second reaches 12:24:59 and leaves the image as it was; the second
    // reaches 12:25:00 and must change it.
    const auto bar = barStartingAt(QTime(12, 24, 58));
    const QImage before = bar->grab().toImage();

    ns::Scheduler::advance(1);
    EXPECT_EQ(bar->grab().toImage(), before);
    ns::Scheduler::advance(1);
    EXPECT_NE(bar->grab().toImage(), before);
}

} // namespace
