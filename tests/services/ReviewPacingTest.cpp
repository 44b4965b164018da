/*
 * Checks the review pacing of ServiceAlert at two levels. A parameter table drives the static
 * checkCount. It takes a count by pointer with a first time and an interval, answers whether the
 * step fires, and may rewrite the count. A fixture drives review_action, add_review_count and the
 * do-not-ask calls through the keychain items that ServicesTest reads and writes. Each fixture
 * test starts with a ServiceAlert for version 1.6 whose review handle increments handled, so a
 * fired step shows as handled going up.
 */
#include "services/ServicesTestSupport.h"
#include "services/ReviewDelegateRecorder.h"
#include "services/ServiceAlert.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// The qint32 bounds push the first time and the interval to where distances and multiples of the
// interval wrap.
constexpr qint32 lowest = std::numeric_limits<qint32>::min();
constexpr qint32 highest = std::numeric_limits<qint32>::max();

// One row: the count going in, the first time and interval, whether checkCount fires, and the
// count it leaves behind.
struct PacingCase {
    const char* name;
    qint32 count, first, each;
    bool fires;
    qint32 countAfter;
};

class CheckCountTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(CheckCountTest, FiresOnTheIntervalAndDampsFarCounts)
{
    const PacingCase& c = GetParam();
    // A copy, because checkCount writes through the pointer; both its answer and what it wrote are
    // compared.
    qint32 count = c.count;
    EXPECT_EQ(ServiceAlert::checkCount(&count, c.first, c.each), c.fires);
    EXPECT_EQ(count, c.countAfter);
}

// Expected counts worked out by hand in 64 bits, then taken modulo 2^32.
INSTANTIATE_TEST_SUITE_P(
    Counts, CheckCountTest,
    ::testing::Values(
        PacingCase{"OnTheInterval", 7, 5, 2, true, 7},
        PacingCase{"OffTheInterval", 8, 5, 2, false, 8},
        PacingCase{"BeforeTheFirstTime", 4, 5, 2, false, 4},
        PacingCase{"AtTheFirstTime", 5, 5, 2, true, 5},
        PacingCase{"FarPastIsPulledBack", 2006, 5, 2, false, 1006},
        PacingCase{"JustWithinTheBound", 2005, 5, 2, true, 2005},
        PacingCase{"NoIntervalNeverFiresButDamps", 1700, 100, 0, false, 1200},
        PacingCase{"NoIntervalWithinTheBound", 1100, 100, 0, false, 1100},
        PacingCase{"NegativeInterval", 9, 5, -2, true, 1009},
        // first = INT32_MIN, each = 3,000,000: 1000 x each wraps to -1294967296, so any
        // distance counts as far; 500 x each is 1.5e9.
        PacingCase{"LowestFirstAtZeroDistance", lowest, lowest, 3000000, true, 647483648},
        PacingCase{"LowestFirstOneIntervalOn", lowest + 3000000, lowest, 3000000, true, 650483648},
        PacingCase{"LowestFirstOffTheInterval", lowest + 1, lowest, 3000000, false, 647483649},
        PacingCase{"LowestFirstDistanceWrapsNegative", 0, lowest, 3000000, false, 0},
        PacingCase{"HighestCountLowestFirst", highest, lowest, 3000000, false, highest},
        PacingCase{"LowestInterval", 0, 0, lowest, true, 0},
        PacingCase{"HighestInterval", 0, 0, highest, true, 500}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.name); });

class ReviewActionTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The version text matters to the do-not-ask test, which expects exactly this string to be
        // stored.
        service = std::make_unique<ServiceAlert>(QStringLiteral("1.6"));
        service->setReviewHandle([this] { ++handled; });
    }

    // review_action reads these three items back from the keychain as text, so they are written as
    // strings.
    void setPacing(const char* count, const char* first, const char* each)
    {
        putItem("KEY_REVIEW_TIME_COUNT", QString::fromLatin1(count));
        putItem("KEY_REVIEW_FIRST_TIME", QString::fromLatin1(first));
        putItem("KEY_REVIEW_EACH_TIME", QString::fromLatin1(each));
    }

    std::unique_ptr<ServiceAlert> service;
    int handled = 0;
};

TEST_F(ReviewActionTest, AFiringStepCountsOnAndCallsTheHandler)
{
    setPacing("7", "5", "2");
    ::testing::internal::CaptureStdout();
    // Count 7, first 5 and each 2 fire, as in the OnTheInterval row; the stored count then becomes
    // 8 while the logged line still shows 7, the value before the step counted on.
    service->review_action();
    const std::string written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("8"));
    EXPECT_EQ(handled, 1);
    EXPECT_NE(written.find("current time count: 7 first time :5 each time 2"), std::string::npos);
}

TEST_F(ReviewActionTest, AQuietStepStoresTheDampedCount)
{
    // 2006 with first 5 and each 2 is the FarPastIsPulledBack row: no fire, and the damped 1006 is
    // stored without the step adding one.
    setPacing("2006", "5", "2");
    service->review_action();
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("1006"));
    EXPECT_EQ(handled, 0);
}

TEST_F(ReviewActionTest, MissingParametersNeverFire)
{
    // With no pacing items stored, the step reads them as absent.
    service->review_action();
    EXPECT_EQ(handled, 0) << "each reads 0";
}

TEST_F(ReviewActionTest, TheEditorCountGrowsAndWrapsAtTheTop)
{
    // From an absent item the count becomes 1; at the qint32 maximum it wraps to the minimum, as
    // the stored text shows.
    service->add_review_count();
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("1"));
    putItem("KEY_REVIEW_TIME_COUNT", QStringLiteral("2147483647"));
    service->add_review_count();
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("-2147483648"));
}

TEST_F(ReviewActionTest, DoNotAskForThisVersionStopsThePacing)
{
    setPacing("7", "5", "2");
    // The version 1.6 is stored; after that a step neither counts on (7 stays) nor calls the
    // handle, while a 1.7 service does not refuse.
    service->do_not_ask_review_for_this_version();
    EXPECT_EQ(item("KEY_REVIEW_DO_NOT_ASK"), QStringLiteral("1.6"));
    EXPECT_TRUE(service->bool_refuse_ask_review_for_this_version());
    service->review_action();
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("7"));
    EXPECT_EQ(handled, 0);
    ServiceAlert newer(QStringLiteral("1.7"));
    EXPECT_FALSE(newer.bool_refuse_ask_review_for_this_version());
}

TEST_F(ReviewActionTest, TheHandlerAndTheDelegateReplaceEachOther)
{
    // Count 5 equals first 5 and the interval is 1, so every step here fires.
    setPacing("5", "5", "1");
    ReviewDelegateRecorder delegate;
    // Setting a delegate clears the handle, and setting a handle afterwards clears the delegate,
    // so only one of them is ever reached.
    service->setReviewDelegate(&delegate);
    service->review_action();
    EXPECT_EQ(delegate.attempts, 1);
    EXPECT_EQ(handled, 0) << "setting the delegate cleared the handler";
    service->setReviewHandle([this] { ++handled; });
    EXPECT_EQ(service->reviewDelegate(), nullptr);
    service->review_action();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(delegate.attempts, 1);
}

TEST_F(ReviewActionTest, ADelegateThatWentIsNotCalled)
{
    setPacing("5", "5", "1");
    auto delegate = std::make_unique<ReviewDelegateRecorder>();
    service->setReviewDelegate(delegate.get());
    // The delegate is destroyed before the step; the service then reports no delegate, and the
    // step still fires and counts 5 to 6 without calling anything.
    delegate.reset();
    service->review_action();
    EXPECT_EQ(service->reviewDelegate(), nullptr);
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("6")) << "the step still counts";
}

} // namespace
