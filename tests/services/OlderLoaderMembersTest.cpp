/*
 * Tests the review loader's observer registration, the members that do nothing, and the temporary
 * log line of the interface caller. Output checks capture standard output by pointing descriptor 1
 * at a temporary file for the length of a block. The fixture counts warning alerts by title and
 * dismisses every showing panel after each test.
 */
#include "services/InterfaceCaller.h"
#include "services/ORVARecommend4UpgradeReview.h"
#include "services/ServicesTestSupport.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ModalPanel.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// What the block writes to standard output.
QString standardOutputOf(const std::function<void()>& block)
{
    QTemporaryFile capture;
    EXPECT_TRUE(capture.open());
    // Flushing before and after moving the descriptor keeps text stdio still buffered with the
    // side it was written on.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(capture.handle(), STDOUT_FILENO);
    block();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // Back to the start, since writing left the file position at the end.
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

class OlderLoaderMembers : public ServicesTest {
protected:
    // The warnings showing, those of an earlier test still fading out included.
    static int warningsShowing()
    {
        int count = 0;
        // The title is matched as written, Warnning included.
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            count += panel->title() == QLatin1String("Warnning!") ? 1 : 0;
        return count;
    }
    void TearDown() override
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            panel->dismissWithClickedButtonIndex(0, false);
        ns::MainThread::drain();
        ServicesTest::TearDown();
    }
};

TEST_F(OlderLoaderMembers, AnObserverWithAnActionHearsTheReviewRequest)
{
    ORVARecommend4UpgradeReview loader;
    QObject target;
    const int warnings = warningsShowing();
    int heard = 0;
    // With an action the target becomes the loader's review delegate, and posting the notification
    // calls the action once without a warning.
    loader.addObserver4Recommend_Review(&target, [&heard] { ++heard; });
    EXPECT_EQ(loader.delegate_Review(), &target);
    ns::NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(ORVARecommend4UpgradeReview::recommendReviewNotificationName));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(warningsShowing(), warnings);
    ns::NotificationCenter::defaultCenter().removeObserver(&target);
}

TEST_F(OlderLoaderMembers, AnObserverWithoutAnActionIsWarnedAndHearsNothing)
{
    ORVARecommend4UpgradeReview loader;
    QObject target;
    const int warnings = warningsShowing();
    // An empty action brings an alert instead of a subscription.
    loader.addObserver4Recommend_Review(&target, {});
    ASSERT_EQ(warningsShowing(), warnings + 1);
    auto* alert = qobject_cast<ui::AlertView*>(ui::ModalPanel::showingPanels().last());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("Please add observer to NotificationName_Recommend4Review object."));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("OK"));
}

TEST_F(OlderLoaderMembers, TheDoNothingMembersChangeNothing)
{
    putItem("Key_OneSession4OneReview", QStringLiteral("StartSession4Review"));
    // Made here, outside the captured block, so anything its creation writes is not counted.
    ORVARecommend4UpgradeReview::shareORVARecommend4UpgradeReview();
    const qint32 count = ORVARecommend4UpgradeReview::shareORVARecommend4UpgradeReview()->int_CurrentRecommendReviewDurationIndex();
    const qsizetype panels = ui::ModalPanel::showingPanels().size();
    const QString logged = standardOutputOf([] {
        ORVARecommend4UpgradeReview::showReviewAlert();
        ORVARecommend4UpgradeReview::action_OneMoreTime_Review();
        ORVARecommend4UpgradeReview::setFirstTimeRecommendReview(true);
        ORVARecommend4UpgradeReview::setFirstTimeRecommendReviewCounting(3);
        InterfaceCaller::doLogFrameForTemp(QRectF(1, 2, 3, 4));
    });
    // Not one of the calls writes to standard output.
    EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
    EXPECT_EQ(item("Key_OneSession4OneReview"), QStringLiteral("StartSession4Review"));
    EXPECT_EQ(ORVARecommend4UpgradeReview::shareORVARecommend4UpgradeReview()->int_CurrentRecommendReviewDurationIndex(),
              count);
    EXPECT_EQ(ui::ModalPanel::showingPanels().size(), panels);
}

TEST(InterfaceCallerLog, TheTemporaryLineIsMarkedAndANullFormatWritesNothing)
{
    const QString logged = standardOutputOf([] {
        // %@ takes the string and %d the number; the line ends with the marker and the formatted
        // text.
        InterfaceCaller::doLogForTemp(QStringLiteral("got %@ of %d"), QStringLiteral("reply"), qint64(3));
        // A null format adds no line, so one line is expected in all.
        InterfaceCaller::doLogForTemp(QString());
    });
    const QStringList lines = logged.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << logged.toStdString();
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(": ===---->--->-->->: got reply of 3"))) << logged.toStdString();
}

} // namespace
