/*
 * Runs the app delegate's recommend-for-review action on a launched phone app and checks what each
 * alert answer does. The parameterized suite gives the alert tagged recommendForReviewAlertTag a
 * canned answer and drains the main thread. It then checks whether the fixture's recorder saw
 * "service.doNotAsk", whether the stored review address was opened, and that no panel is left
 * showing. A second test sets no answer and inspects the alert that stays up.
 */
#include "AppLaunchFixture.h"
#include "support/DesktopRecorder.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ModalPanel.h"

#include <gtest/gtest.h>

namespace {

// One alert answer: its button index, whether the recorder must then hold "service.doNotAsk", and
// whether the review page must open.
struct ButtonCase {
    const char* name;
    qint64 button;
    bool stopsAsking;
    bool opensReviewPage;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ButtonCase& button, std::ostream* os) { *os << button.name; }

class RecommendForReviewTest : public ::testing::TestWithParam<ButtonCase> {
protected:
    void SetUp() override { app.launch(); }

    AppLaunchFixture app{ui::DeviceProfile::phone()};
    DesktopRecorder desktop;
};

TEST_P(RecommendForReviewTest, EveryButtonButRemindStopsTheQuestion)
{
    // Clears the calls made while launching, so the check sees only the action's calls.
    app.recorder.calls.clear();
    ui::AlertView::setTestAnswer(AppDelegate::recommendForReviewAlertTag, GetParam().button);
    app.delegate().action_Recommend4Review();
    // The answer's effects run as queued main-thread work; the test stops here if draining reports
    // failure.
    ASSERT_TRUE(ns::MainThread::drain());
    EXPECT_EQ(app.recorder.calls.contains(QStringLiteral("service.doNotAsk")), GetParam().stopsAsking);
    const QString reviewPage = ns::AppSettings::stringForKey(QString::fromLatin1(AppDelegate::storeReviewURLKey));
    // Expects exactly the address stored under storeReviewURLKey for an opening answer, and no
    // opened address otherwise.
    EXPECT_EQ(desktop.openedURLs, GetParam().opensReviewPage ? QStringList{reviewPage} : QStringList{});
    EXPECT_TRUE(ui::ModalPanel::showingPanels().isEmpty());
}

// Index 0 asks again later; indices 1 and 2 both stop the question, and only 1 opens the page.
INSTANTIATE_TEST_SUITE_P(Buttons, RecommendForReviewTest,
                         ::testing::Values(ButtonCase{"RemindMeLater", 0, false, false},
                                           ButtonCase{"Yes", 1, true, true}, ButtonCase{"No", 2, true, false}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST(RecommendForReview, AsksWithTheTextsOfTheStringTable)
{
    AppLaunchFixture app(ui::DeviceProfile::phone());
    app.launch();
    app.delegate().action_Recommend4Review();
    // No canned answer is set, so the alert is still showing and can be inspected.
    const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
    ASSERT_EQ(panels.size(), 1);
    auto* alert = qobject_cast<ui::AlertView*>(panels.first());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), AppDelegate::recommendForReviewAlertTag);
    EXPECT_EQ(alert->title(), QStringLiteral("Enjoying Quilmet?"));
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("Remind Me Later"));
}

} // namespace
