/*
 * Checks when the review request fires. The first part runs the pure rule isRequestDue over
 * counts, first times and intervals, including zero, negative and extreme values. The second part
 * saves through an AskForReview on a fresh preferences file, with both pacing parameters set to 5
 * in the keychain. savesThatAsk records which saves asked, and it checks that the platform's
 * request count moves exactly when a save answers yes.
 */
#include "services/AskForReview.h"
#include "services/ServicesTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/StoreReviewController.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <limits>
#include <memory>

namespace {

// One row of the rule: count of saves, first time, interval and the expected answer; name becomes
// the test's suffix.
struct DueCase {
    const char* name;
    qint64 count;
    qint32 first, each;
    bool due;
};

class RequestDueTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(RequestDueTest, AsksOnTheIntervalFromTheFirstTime)
{
    const DueCase& c = GetParam();
    EXPECT_EQ(AskForReview::isRequestDue(c.count, c.first, c.each), c.due);
}

constexpr qint64 highest64 = std::numeric_limits<qint64>::max();
constexpr qint32 lowest32 = std::numeric_limits<qint32>::min();

// The rule asks when the count equals the first time or lies a whole number of intervals past it;
// a zero count or a zero interval never asks. A negative interval still divides: for count 9,
// first 5 and interval -2, the difference 4 is a multiple of -2, so it asks.
INSTANTIATE_TEST_SUITE_P(
    Counts, RequestDueTest,
    ::testing::Values(DueCase{"AtTheFirstTime", 5, 5, 5, true}, DueCase{"BeforeTheFirstTime", 4, 5, 5, false},
                      DueCase{"OffTheInterval", 6, 5, 5, false}, DueCase{"OneIntervalOn", 10, 5, 5, true},
                      DueCase{"ZeroCountNeverAsks", 0, 0, 3, false}, DueCase{"FromZero", 3, 0, 3, true},
                      DueCase{"NoIntervalNeverAsks", 5, 5, 0, false},
                      DueCase{"NegativeInterval", 9, 5, -2, true},
                      DueCase{"NegativeFirstTime", 1, -2, 3, true},
                      // (2^63 - 1) - (-2^31) = 9223372039002259455, which leaves 259455 by 3,000,000.
                      DueCase{"TopCountLowestFirst", highest64, lowest32, 3000000, false},
                      DueCase{"TopCountLowestFirstInterval5", highest64, lowest32, 5, true},
                      DueCase{"LowestInterval", -qint64(lowest32) * 2, 0, lowest32, true}),
    [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

// Saves counted on preferences of the test's own, the pacing parameters in the keychain.
class AskForReviewTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Each test gets its own preferences file in a temporary folder, so counts never carry
        // over from another test.
        preferences = std::make_unique<ns::UserDefaults>(folder.filePath(QStringLiteral("standard.json")));
        putItem("KEY_REVIEW_FIRST_TIME", QStringLiteral("5"));
        putItem("KEY_REVIEW_EACH_TIME", QStringLiteral("5"));
    }

    // The saves, from the first, after which the platform was asked.
    QList<int> savesThatAsk(const QString& version, int saves)
    {
        AskForReview prompt(version, *preferences);
        QList<int> asking;
        // Save numbers start at 1, so the first save that asks reads as 6 rather than 5.
        for (int save = 1; save <= saves; ++save) {
            // The platform's counter is read before each save, so only the request made by this
            // save is measured.
            const int before = ui::StoreReviewController::requestCount();
            const bool asked = prompt.askForReview();
            if (asked)
                asking.append(save);
            EXPECT_EQ(ui::StoreReviewController::requestCount() - before, asked ? 1 : 0)
                << "the platform is asked exactly when askForReview answers YES";
        }
        return asking;
    }

    qint64 count() const
    {
        // Reads the stored number of saves counted since the last request.
        return preferences->integerForKey(QStringLiteral("ReviewRequestSessionCountSinceLastAsked"));
    }

    QTemporaryDir folder;
    std::unique_ptr<ns::UserDefaults> preferences;
};

TEST_F(AskForReviewTest, TheSixthSaveAsksOncePerVersion)
{
    // With first time 5, the check sees the count before this save adds to it: saves 1 to 6 see 0
    // to 5, and 5 is the first time. Save 7 belongs to an already asked version, so it neither
    // asks nor counts.
    EXPECT_EQ(savesThatAsk(QStringLiteral("1.6"), 7), QList<int>{6});
    EXPECT_EQ(count(), 6) << "no save of an asked version counts";
    EXPECT_EQ(preferences->stringForKey(QStringLiteral("ReviewRequestReviewedForVersion")), QStringLiteral("1.6"));
}

TEST_F(AskForReviewTest, AfterAnUpdateCountingResumes)
{
    ASSERT_EQ(savesThatAsk(QStringLiteral("1.6"), 6), QList<int>{6});
    // The count goes on from 6 under a new version, so the fifth save sees 10, which is one
    // interval of 5 past the first time.
    EXPECT_EQ(savesThatAsk(QStringLiteral("1.7"), 5), QList<int>{5}) << "c = 6, 7, 8, 9 pass; c = 10 asks";
}

TEST_F(AskForReviewTest, DontAskStopsRequestsAndCounting)
{
    // With the don't-ask flag set, the saves are neither counted nor able to ask.
    preferences->setObject(true, QStringLiteral("ReviewRequestDontAsk"));
    EXPECT_TRUE(savesThatAsk(QStringLiteral("1.6"), 7).isEmpty());
    EXPECT_EQ(count(), 0);
}

TEST_F(AskForReviewTest, MissingParametersNeverAsk)
{
    // Confirms that the parameter was really stored, so it is breakKeychain that takes it away.
    ASSERT_TRUE(ServicesTest::item("KEY_REVIEW_EACH_TIME") == QStringLiteral("5"));
    breakKeychain();
    EXPECT_TRUE(savesThatAsk(QStringLiteral("1.6"), 12).isEmpty());
    EXPECT_EQ(count(), 12) << "the saves still count";
}

} // namespace
