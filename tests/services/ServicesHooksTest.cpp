/*
 * Checks that, once ServiceAlertHooks and AskForReviewHooks are installed, the core's AppHooks
 * entry points reach the real services. startupService forwards to the shared ServiceAlert, and
 * review creates and drives AskForReview. SetUp installs both after the keychain is emptied, and
 * TearDown resets AppHooks before the keychain is emptied again, so no installed hook carries into
 * the next test.
 */
#include "services/AskForReview.h"
#include "services/AskForReviewHooks.h"
#include "services/BundleInfo.h"
#include "services/ServiceAlert.h"
#include "services/ServiceAlertHooks.h"
#include "services/ServicesTestSupport.h"

#include "app/hooks/AppHooks.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/StoreReviewController.h"

#include <gtest/gtest.h>

namespace {

class ServicesHooksTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        ServiceAlertHooks::install();
        AskForReviewHooks::install();
    }
    void TearDown() override
    {
        AppHooks::reset();
        ServicesTest::TearDown();
    }
};

// What start-up and the editor ask of the core's hooks reaches the shared service.
TEST_F(ServicesHooksTest, TheCoreReachesTheSharedService)
{
    putItem("Recommend4Review_Cofferly_Count", QStringLiteral("6"));
    StartupServiceHooks& service = AppHooks::startupService();
    service.passKeyChainValueFromOldKey(QStringLiteral("Recommend4Review_Cofferly_Count"),
                                        QStringLiteral("KEY_REVIEW_TIME_COUNT"));
    // Moving 6 over and adding one gives 7; with first 5 and each 1 the following step then fires.
    service.addReviewCount();
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("7"));
    putItem("KEY_REVIEW_FIRST_TIME", QStringLiteral("5"));
    putItem("KEY_REVIEW_EACH_TIME", QStringLiteral("1"));
    int handled = 0;
    service.setReviewHandle([&handled] { ++handled; });
    service.reviewAction();
    EXPECT_EQ(handled, 1);
    // The shared service outlives this test, so the handle that captured the local handled by
    // reference is replaced before handled goes out of scope.
    service.setReviewHandle([] {});
    service.doNotAskReviewForThisVersion();
    // Both sides are compared through floatValue, so the stored version text and the bundle
    // version match as numbers.
    EXPECT_EQ(ServiceAlert::floatValue(item("KEY_REVIEW_DO_NOT_ASK")),
              ServiceAlert::floatValue(BundleInfo::shortVersionString()));
}

TEST_F(ServicesHooksTest, TheReviewPromptObjectAsksAfterTheCountedSaves)
{
    ns::UserDefaults& preferences = ns::UserDefaults::standardUserDefaults();
    // Removing both preference keys keeps session counts and reviewed versions from earlier runs
    // out of the result.
    preferences.removeObject(QStringLiteral("ReviewRequestSessionCountSinceLastAsked"));
    preferences.removeObject(QStringLiteral("ReviewRequestReviewedForVersion"));
    putItem("KEY_REVIEW_FIRST_TIME", QStringLiteral("1"));
    putItem("KEY_REVIEW_EACH_TIME", QStringLiteral("1"));
    ReviewHooks& review = AppHooks::review();
    const std::unique_ptr<QObject> prompt = review.createAskForReview();
    ASSERT_NE(qobject_cast<AskForReview*>(prompt.get()), nullptr);
    const int before = ui::StoreReviewController::requestCount();
    review.askForReview(prompt.get());
    review.askForReview(prompt.get());
    // A null prompt adds no request: the total of 1 comes from the second call with the prompt.
    review.askForReview(nullptr);
    EXPECT_EQ(ui::StoreReviewController::requestCount() - before, 1) << "the second counted save asks";
}

} // namespace
