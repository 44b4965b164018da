/*
 * Tests the Info screen on a phone and on a tablet: its rows, icons and version label, its layout,
 * the FAQ page that needs the network, the two mail rows with and without a mail account, the
 * outside links and the alerts when they fail, and closing. Each test opens the screen with
 * openInfo, acts through tapRow or the screen's own controls, and checks the recording desktop,
 * the proxy's requests, the showing alerts and the modal controller recorded in StaticObjects. The
 * helpers in the test class find a row's cell, the mail composer and the FAQ page, which sits
 * somewhere different on each device.
 */
#include "InfoScreenFixture.h"

#include "app/ContentsViewBiz.h"
#include "app/StaticObjects.h"
#include "app/hooks/AppHooks.h"
#include "app/LeftViewBiz.h"
#include "kit/ORVAAlertView.h"
#include "kit/V_NavBarItem.h"
#include "platform/foundation/AppSettings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/MailComposer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "services/BundleInfo.h"
#include "services/DocumentShow.h"
#include "services/HelpCellView.h"

#include <QList>

namespace {

class InfoScreenTest : public InfoScreenFixture {
protected:
    HelpCellView* cellAt(int row) const
    {
        // Rows live in section 0; the result is null when the cell is not a HelpCellView.
        return qobject_cast<HelpCellView*>(info->helpListTableView()->cellForRowAtIndexPath(ui::IndexPath(row, 0)));
    }

    ui::MailComposer* composer() const
    {
        // The mail composer is presented by the Info screen itself, so it is null once the sheet
        // goes.
        return qobject_cast<ui::MailComposer*>(info->presentedViewController());
    }

    DocumentShow* shownFAQ() const
    {
        // On a phone the FAQ is pushed onto the Info navigation; on a tablet it is the contents
        // view, unwrapped when it comes inside a navigation controller.
        ui::ViewController* shown = onPhone() ? infoNavigation()->topViewController() : ContentsViewBiz::getCurrentContentsView();
        if (auto* pane = qobject_cast<ui::NavigationController*>(shown))
            shown = pane->topViewController();
        return qobject_cast<DocumentShow*>(shown);
    }

    // The header field's value in a sent message.
    static QByteArray header(const QByteArray& mail, const QByteArray& name)
    {
        // Only the header block before the first blank line is searched; with "To: support@x\r"
        // and name "To", mid(4) gives "support@x\r" and trimmed drops the "\r". A missing field
        // gives an empty array.
        for (const QByteArray& line : mail.left(mail.indexOf("\r\n\r\n")).split('\n')) {
            if (line.startsWith(name + ": "))
                return line.mid(name.size() + 2).trimmed();
        }
        return QByteArray();
    }
};

TEST_P(InfoScreenTest, ShowsItsRowsWithTheirIconsAndTheVersionAndBuild)
{
    ASSERT_NE(openInfo(), nullptr);
    EXPECT_EQ(info->title(), QStringLiteral("Info"));
    EXPECT_EQ(info->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("Close"));
    // Each row pairs its title with the image name stored under the logo key.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("FAQ"), QStringLiteral("ios7_Info_FAQ")},
        {QStringLiteral("Technical Support"), QStringLiteral("ios7_info_techsupport")},
        {QStringLiteral("Send Feedback"), QStringLiteral("ios7_Info_Feedback")},
        {QStringLiteral("Visit Us"), QStringLiteral("ios7_Info_AboutUS")},
        {QStringLiteral("Find Us on the Social Page"), QStringLiteral("ios7_Info_Facebook")},
    };
    ASSERT_EQ(info->helpListTableView()->numberOfRowsInSection(0), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(row);
        HelpCellView* cell = cellAt(row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->labelTitle()->text(), rows[row].first);
        EXPECT_EQ(info->helpItems().at(row).value(HelpCellView::logoKey).toString(), rows[row].second);
        EXPECT_FALSE(cell->imageViewLogo()->image().isNull()) << "its icon is in the bundle";
        EXPECT_FALSE(cell->imageViewBackground()->image().isNull());
        // Each cell is laid out at the controller's fixed row height.
        EXPECT_EQ(cell->frame().height(), HelpViewController::rowHeight);
    }
    EXPECT_EQ(info->versionLabel()->text(),
              QStringLiteral("Version %1 (%2)").arg(BundleInfo::shortVersionString(), BundleInfo::bundleVersion()));
    EXPECT_FALSE(BundleInfo::bundleVersion().isEmpty());
    grab(QStringLiteral("info"));
}

TEST_P(InfoScreenTest, FitsTheTableAndTheVersionToTheScreensHeight)
{
    ASSERT_NE(openInfo(), nullptr);
    const qreal screenHeight = GetParam().bounds().height();
    const qreal labelHeight = info->versionLabel()->frame().height();
    // With a screen 800 high the table becomes 650 high and the label moves to 650 on a phone or
    // 690 on a tablet, keeping its height.
    info->adpotLabelFrameForiPhone5();
    EXPECT_EQ(info->helpListTableView()->frame().height(), screenHeight - 150);
    EXPECT_EQ(info->versionLabel()->frame().top(), screenHeight - (onPhone() ? 150 : 110));
    EXPECT_EQ(info->versionLabel()->frame().height(), labelHeight);
}

TEST_P(InfoScreenTest, FAQOpensOnlyWithTheNetwork)
{
    ASSERT_NE(openInfo(), nullptr);
    // Offline, the tap gives one alert, opens no page and sends nothing to the proxy.
    setReachable(false);
    tapRow(HelpViewController::FAQRow);
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("No network connection. Connect to the Internet and try again.")});
    EXPECT_EQ(shownFAQ(), nullptr);
    EXPECT_TRUE(proxy.requests.isEmpty());
    answerAlerts();

    setReachable(true);
    tapRow(HelpViewController::FAQRow);
    DocumentShow* page = shownFAQ();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isFAQ());
    EXPECT_EQ(page->title(), QStringLiteral("FAQ"));
    EXPECT_EQ(page->htmlURL(), QStringLiteral("https://www.quilmet.example/faq/"));
    EXPECT_EQ(page->filePath(), QStringLiteral(":/FAQ.html"));
    // An https address through an HTTP proxy arrives as a CONNECT to port 443.
    ASSERT_TRUE(proxy.waitForRequests(1));
    EXPECT_EQ(proxy.requests.first().requestLine(), "CONNECT www.quilmet.example:443 HTTP/1.1");
    // Both the FAQ page and the Info screen count as the Info screen, the navigation holding them
    // does not.
    EXPECT_TRUE(AppHooks::infoScreen().isInfoScreen(page));
    EXPECT_TRUE(AppHooks::infoScreen().isInfoScreen(info));
    EXPECT_FALSE(AppHooks::infoScreen().isInfoScreen(infoNavigation()));
    // The page's local file is loaded by hand to check its text.
    page->webView()->loadRequest(QUrl::fromLocalFile(page->filePath()));
    settle();
    EXPECT_TRUE(page->webView()->displayedText().contains(QStringLiteral("questions and answers")));
    grab(QStringLiteral("info-faq"));
}

TEST_P(InfoScreenTest, MailsGoToTheirAddressesWithTheirSubjects)
{
    ASSERT_NE(openInfo(), nullptr);
    const QString version = BundleInfo::shortVersionString();
    struct Case {
        HelpViewController::Row row;
        QByteArray recipient;
        QString subject;
        // Whether the composer itself is recorded as the current modal; only the feedback row
        // records it.
        bool recordedAsModal;
    };
    const QList<Case> cases = {
        {HelpViewController::TechSupportRow, "support@quilmet.example",
         QStringLiteral("Quilmet %1 technical support").arg(version), false},
        {HelpViewController::FeedbackRow, "feedback@quilmet.example", QStringLiteral("Quilmet feedback"), true},
    };
    for (const Case& mail : cases) {
        SCOPED_TRACE(mail.row);
        // Cleared per case so each case sees exactly one sent mail.
        desktop.mails.clear();
        tapRow(mail.row);
        ui::MailComposer* sheet = composer();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController() == sheet,
                  mail.recordedAsModal);
        sheet->sendItem()->trigger();
        settle();
        ASSERT_EQ(desktop.mails.size(), 1);
        EXPECT_EQ(header(desktop.mails.first(), "To"), mail.recipient);
        EXPECT_EQ(QString::fromUtf8(header(desktop.mails.first(), "Subject")), mail.subject);
        EXPECT_EQ(composer(), nullptr) << "the sheet went when it was sent";
        // Once sent, the recorded modal is the Info navigation again, with the Info screen on top.
        EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController(), infoNavigation());
        EXPECT_EQ(infoNavigation()->topViewController(), info);
    }
}

TEST_P(InfoScreenTest, WithoutAMailAccountTheRowsSayWhy)
{
    ASSERT_NE(openInfo(), nullptr);
    setMailAccount(false);
    const QString noAccount = QStringLiteral("No mail account is set up. Set one up to write to us by mail.");
    tapRow(HelpViewController::TechSupportRow);
    // The second tap adds no alert while the tagged one is showing.
    tapRow(HelpViewController::TechSupportRow);
    EXPECT_EQ(alertMessages(), QStringList{noAccount}) << "one support alert while it shows";
    EXPECT_TRUE(ORVAAlertView::isShowingAlertView(HelpViewController::unconfiguredMailAlertTag));
    answerAlerts();
    EXPECT_FALSE(ORVAAlertView::isShowingAlertView(HelpViewController::unconfiguredMailAlertTag));
    // Once answered, the same tap shows the alert again.
    tapRow(HelpViewController::TechSupportRow);
    EXPECT_EQ(alertMessages(), QStringList{noAccount}) << "shown again once answered";
    answerAlerts();

    // The feedback row gives the same alert and neither composes nor sends anything.
    tapRow(HelpViewController::FeedbackRow);
    EXPECT_EQ(alertMessages(), QStringList{noAccount});
    EXPECT_EQ(composer(), nullptr);
    EXPECT_TRUE(desktop.mails.isEmpty());
}

TEST_P(InfoScreenTest, TheSiteAndTheSocialPageOpenOutsideTheApp)
{
    ASSERT_NE(openInfo(), nullptr);
    tapRow(HelpViewController::WebSiteRow);
    tapRow(HelpViewController::SocialPageRow);
    // Addresses open in tap order; the social page's address comes from the settings.
    EXPECT_EQ(desktop.openedURLs,
              (QStringList{QStringLiteral("https://www.quilmet.example/"),
                           ns::AppSettings::stringForKey(QStringLiteral("makersSocialPageURL"))}));
}

TEST_P(InfoScreenTest, WhenNothingOpensTheSiteOrTheSocialPageTheUserIsTold)
{
    // With no scheme openable, neither address can open outside the app.
    desktop.openableSchemes.clear();
    ASSERT_NE(openInfo(), nullptr);
    const QString socialPage = ns::AppSettings::stringForKey(QStringLiteral("makersSocialPageURL"));
    for (const auto& [row, address] : {std::pair{HelpViewController::WebSiteRow, QStringLiteral("https://www.quilmet.example/")},
                                       std::pair{HelpViewController::SocialPageRow, socialPage}}) {
        tapRow(row);
        const QStringList shown = alertMessages();
        ASSERT_EQ(shown.size(), 1) << row;
        // Each alert names the address that failed.
        EXPECT_TRUE(shown.first().contains(address)) << shown.first().toStdString();
        answerAlerts();
    }
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
}

TEST_P(InfoScreenTest, CloseTakesTheScreenAndItsFAQAway)
{
    ASSERT_NE(openInfo(), nullptr);
    tapRow(HelpViewController::FAQRow);
    ASSERT_NE(shownFAQ(), nullptr);
    // On a tablet, choosing Info from the menu again keeps the screen already open.
    if (!onPhone()) {
        LeftViewBiz::info();
        settle();
        EXPECT_EQ(infoNavigation()->viewControllers().value(0), info) << "the menu column keeps the open Info screen";
    }
    // Close removes the recorded modal and the presented screen, and on a tablet also the FAQ
    // pane, leaving the main navigation at the center.
    info->close();
    settle();
    EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->staticCurrentModalViewController(), nullptr);
    EXPECT_EQ(delegate->navigationController()->presentedViewController(), nullptr);
    if (!onPhone()) {
        EXPECT_EQ(ContentsViewBiz::getCurrentContentsView(), nullptr) << "the FAQ pane slid away";
        EXPECT_EQ(StaticObjects::shareCurrentStaticObjects()->currentCenterListViewController(),
                  delegate->navigationController())
            << "the main screen is home";
    }
}

TEST_P(InfoScreenTest, TheFAQPageLeavesByItsOwnButton)
{
    ASSERT_NE(openInfo(), nullptr);
    tapRow(HelpViewController::FAQRow);
    DocumentShow* page = shownFAQ();
    ASSERT_NE(page, nullptr);
    // A phone leaves the FAQ by popping it; a tablet uses the custom Close item on the page's bar.
    if (onPhone()) {
        infoNavigation()->popViewControllerAnimated(true);
        settle();
        EXPECT_EQ(infoNavigation()->topViewController(), info);
    } else {
        auto* close = qobject_cast<V_NavBarItem*>(page->navigationItem()->rightBarButtonItem()->customView());
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->itemTitleLabel()->text(), QStringLiteral("Close"));
        close->sendActionsForControlEvents(ui::Control::TouchUpInside);
        settle();
        EXPECT_EQ(ContentsViewBiz::getCurrentContentsView(), nullptr);
        EXPECT_EQ(infoNavigation()->topViewController(), info) << "the Info screen stays";
    }
}

// Runs each test once on a phone and once on a tablet, named by deviceName.
INSTANTIATE_TEST_SUITE_P(Devices, InfoScreenTest,
                         ::testing::Values(ui::DeviceProfile::phone(), ui::DeviceProfile::tablet()),
                         InfoScreenFixture::deviceName);

} // namespace
