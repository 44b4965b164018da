/*
 * Shows the FAQ page pushed in a navigation controller, loaded from a local HTTP server, and
 * checks where each link leads. It can stay in the page, go to the desktop through the recording
 * opener, or go nowhere. SetUp needs its order: the server's reply and the openable scheme are set
 * before the page is pushed and its first load is awaited. Each case clears alerts and opened
 * addresses before it runs, so failureShown and openedURLs reflect only that case. Further tests
 * cover refused openings, redirects, a real mouse click on a link and failed loads.
 */
#include "services/DocumentShow.h"
#include "support/DesktopRecorder.h"
#include "support/LocalHttpServer.h"
#include "support/ScreenTestSupport.h"

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AddressLauncher.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"

#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <ostream>

namespace {

const QByteArray faqPage = "<html><body><h1>Questions</h1><p><a href=\"/elsewhere\">Elsewhere</a></p></body></html>";
const QString failedText = QStringLiteral("The FAQ could not be loaded. Check the network connection and try again.");

// The three outcomes a link can have, told apart by what the desktop got and where the page is.
enum class Goes { InPage, ToSystem, Nowhere };

// Found by gtest through argument-dependent lookup, so a failed EXPECT_EQ on Goes prints words
// rather than a number.
void PrintTo(Goes goes, std::ostream* out)
{
    *out << (goes == Goes::InPage ? "in the page" : goes == Goes::ToSystem ? "to the system" : "nowhere");
}

// The FAQ page pushed on a phone, showing a page served on 127.0.0.1.
class DocumentShowTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        server.setContentType("text/html; charset=utf-8");
        server.setReply(200, faqPage);
        // Registers this scheme as one the desktop can open; the same kind of scheme without
        // registration stays in the page.
        desktop.openableSchemes.append(QStringLiteral("OrvaneAppsRecieverDriftnote"));
        navigation = new ui::NavigationController(new ui::ViewController);
        window().setRootViewController(navigation);
        // The page must load before any test runs, so every case starts from the FAQ address.
        page = show(faqAddress());
        ASSERT_TRUE(waitForLoad(page));
        ASSERT_EQ(page->webView()->url(), QUrl(faqAddress()));
    }

    QString faqAddress() const { return QStringLiteral("http://%1/faq/").arg(server.authority()); }

    DocumentShow* show(const QString& address)
    {
        // Every page is set up as the FAQ with the same file name and title; only the address
        // varies.
        auto* shown = new DocumentShow;
        shown->setIsFAQ(true);
        shown->setHtmlURL(address);
        shown->setFileName(QStringLiteral("FAQ.html"));
        shown->setTitle(QStringLiteral("FAQ"));
        navigation->pushViewController(shown, false);
        return shown;
    }

    // File loads run on the scheduler, network loads on the events.
    static bool waitForLoad(DocumentShow* shown)
    {
        return ns::MainThread::waitUntil([shown] {
            ns::Scheduler::advance(0);
            return !shown->webView()->isLoading();
        });
    }

    static bool failureShown()
    {
        // Only an alert whose message is exactly the load-failure text counts; other panels are
        // ignored.
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels()) {
            auto* alert = qobject_cast<ui::AlertView*>(panel);
            if (alert && alert->message() == failedText)
                return true;
        }
        return false;
    }

    static void answerAlerts()
    {
        for (ui::ModalPanel* panel : ui::ModalPanel::showingPanels())
            panel->dismissWithClickedButtonIndex(0, false);
        settle();
    }

    DesktopRecorder desktop;
    LocalHttpServer server;
    ui::NavigationController* navigation = nullptr;
    DocumentShow* page = nullptr;
};

TEST_F(DocumentShowTest, TappedLinksLeaveTheAppOthersStayOrGoNowhere)
{
    struct Case {
        const char* name;
        // A case's address is filled with the server's authority only where it holds %1.
        QString address;  // %1: the server; ":/..." names a bundle resource
        bool tapped;
        Goes goes;
    };
    // Secure pages point at the closed port, so an untapped load of one fails; the failure alert
    // then counts as staying in the page.
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(LocalHttpServer::closedPort());
    const QList<Case> cases = {
        {"the FAQ itself", QStringLiteral("http://%1/faq/"), true, Goes::InPage},
        {"another web page", QStringLiteral("http://%1/elsewhere"), true, Goes::ToSystem},
        {"another web page, not tapped", QStringLiteral("http://%1/elsewhere"), false, Goes::InPage},
        {"a secure page", QStringLiteral("https://") + closed + QStringLiteral("/"), true, Goes::ToSystem},
        {"a secure page, not tapped", QStringLiteral("https://") + closed + QStringLiteral("/"), false, Goes::InPage},
        {"a scheme in capitals", QStringLiteral("HTTP://%1/upper"), true, Goes::ToSystem},
        {"a mail address", QStringLiteral("mailto:support@quilmet.example"), true, Goes::ToSystem},
        {"a mail address, not tapped", QStringLiteral("mailto:support@quilmet.example"), false, Goes::Nowhere},
        {"a maker's app", QStringLiteral("OrvaneAppsRecieverDriftnote://open"), true, Goes::ToSystem},
        {"a maker's app, not tapped", QStringLiteral("OrvaneAppsRecieverDriftnote://open"), false, Goes::Nowhere},
        {"a maker's app nobody handles", QStringLiteral("OrvaneAppsRecieverPinmoor://open"), true, Goes::InPage},
        {"an unknown scheme", QStringLiteral("quux:anything"), true, Goes::InPage},
        {"the bundle's own page", QStringLiteral(":/FAQ.html"), true, Goes::InPage},
        {"a file outside the bundle", QStringLiteral("file:///etc/hostname"), true, Goes::Nowhere},
        {"a file outside the bundle, in capitals", QStringLiteral("FILE:///etc/hostname"), false, Goes::Nowhere},
    };
    for (const Case& link : cases) {
        SCOPED_TRACE(link.name);
        // Clears what the previous case left: an open failure alert would otherwise make
        // failureShown true here.
        answerAlerts();
        desktop.openedURLs.clear();
        const QUrl before = page->webView()->url();
        // Addresses beginning with ":/" become local file URLs for the bundle resource; the others
        // are filled with the server's authority only when they hold %1.
        const QUrl target = link.address.startsWith(QLatin1String(":/"))
            ? QUrl::fromLocalFile(link.address)
            : QUrl(link.address.contains(QLatin1String("%1")) ? link.address.arg(server.authority()) : link.address);
        // followLink acts as a user's tap, while loadRequest loads without a tap; the same address
        // can lead to different outcomes depending on which is used.
        if (link.tapped)
            page->webView()->followLink(target);
        else
            page->webView()->loadRequest(target);
        ASSERT_TRUE(waitForLoad(page));
        // A failed load still counts as staying in the page. For example, the untapped secure page
        // fails to connect, shows the alert, and is judged InPage.
        const bool inPage = page->webView()->url() == target || failureShown();
        // The desktop wins first. For example, an untapped mail address neither opens anything nor
        // changes the page nor shows an alert, so it is Nowhere.
        const Goes goes = !desktop.openedURLs.isEmpty() ? Goes::ToSystem : inPage ? Goes::InPage : Goes::Nowhere;
        EXPECT_EQ(goes, link.goes);
        if (goes == Goes::ToSystem) {
            ASSERT_EQ(desktop.openedURLs.size(), 1);
            EXPECT_EQ(QUrl(desktop.openedURLs.first()), target);
            // A link handed to the desktop must leave the page exactly as it was before the tap.
            EXPECT_EQ(page->webView()->url(), before) << "the page stays where it was";
        }
    }
    // The bundle page was the last to load, because the two file cases after it went nowhere.
    EXPECT_TRUE(page->webView()->displayedText().contains(QStringLiteral("questions and answers")))
        << "the bundle's page loaded last";
}

TEST_F(DocumentShowTest, ALinkThatNothingOpensIsToldInAnAlert)
{
    // The recorder now refuses to open anything, so the launcher must report the link instead.
    desktop.answer = false;
    const QString elsewhere = QStringLiteral("http://%1/elsewhere").arg(server.authority());
    page->webView()->followLink(QUrl(elsewhere));
    ASSERT_TRUE(waitForLoad(page));
    const QList<ui::ModalPanel*> panels = ui::ModalPanel::showingPanels();
    // Exactly one panel is showing: the launcher's alert, with no failure alert beside it.
    ASSERT_EQ(panels.size(), 1);
    auto* alert = qobject_cast<ui::AlertView*>(panels.first());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag(), ui::AddressLauncher::nothingOpensAlertTag);
    EXPECT_TRUE(alert->message().contains(elsewhere)) << alert->message().toStdString();
    EXPECT_EQ(page->webView()->url(), QUrl(faqAddress())) << "the page stays where it was";
}

TEST_F(DocumentShowTest, ARedirectNeverLeavesTheApp)
{
    LocalHttpServer redirecting;
    redirecting.setContentType("text/html");
    // Every request to this server gets a 302 reply with an empty body; each case sets its own
    // Location.
    redirecting.setReply(302, QByteArray());
    struct Case {
        const char* name;
        QString location;
        bool landsInPage;  // else the load fails and the page stays
    };
    const QList<Case> cases = {
        {"to another web page", QStringLiteral("http://%1/landing").arg(server.authority()), true},
        {"to a mail address", QStringLiteral("mailto:support@quilmet.example"), false},
    };
    for (const Case& redirect : cases) {
        SCOPED_TRACE(redirect.name);
        answerAlerts();
        const QUrl before = page->webView()->url();
        // For one case the redirect leads to another web page, which the page follows; for the
        // other it leads to a mail address, which fails and shows the alert.
        redirecting.setLocation(redirect.location.toUtf8());
        page->webView()->loadRequest(QUrl(QStringLiteral("http://%1/moved").arg(redirecting.authority())));
        ASSERT_TRUE(waitForLoad(page));
        // A redirect is never handed to the desktop, whatever its target.
        EXPECT_TRUE(desktop.openedURLs.isEmpty());
        EXPECT_EQ(page->webView()->url(), redirect.landsInPage ? QUrl(redirect.location) : before);
        EXPECT_EQ(failureShown(), !redirect.landsInPage);
    }
}

TEST_F(DocumentShowTest, AClickOnALinkOfThePageOpensItOutside)
{
    auto* browser = page->webView()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    QTextCursor word = browser->document()->find(QStringLiteral("Elsewhere"));
    ASSERT_FALSE(word.isNull());
    // Moves two characters into the word, so the centre of the cursor rectangle lies inside the
    // link's text rather than on its edge.
    word.setPosition(word.selectionStart() + 2);
    const QPoint inside = browser->cursorRect(word).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, inside);
    settle();
    // The relative href "/elsewhere" is resolved against the page's server before it reaches the
    // desktop.
    EXPECT_EQ(desktop.openedURLs, QStringList{QStringLiteral("http://%1/elsewhere").arg(server.authority())});
    EXPECT_EQ(page->webView()->url(), QUrl(faqAddress()));
    // Saves a screenshot of the page as it is shown on a phone.
    grab(QStringLiteral("faq-page-phone"));
}

TEST_F(DocumentShowTest, AFailedLoadSaysSoAndKeepsThePage)
{
    // The activity indicator is idle once the first load has ended, animates while a load runs,
    // and stops when the load fails.
    EXPECT_FALSE(page->activitor()->isAnimating());
    server.setReply(503, "busy");
    page->webView()->followLink(QUrl(faqAddress()));
    EXPECT_TRUE(page->activitor()->isAnimating());
    ASSERT_TRUE(waitForLoad(page));
    EXPECT_TRUE(failureShown());
    EXPECT_FALSE(page->activitor()->isAnimating());
    // A 503 reply shows the alert but keeps the text that was already shown.
    EXPECT_TRUE(page->webView()->displayedText().contains(QStringLiteral("Questions")));
    // Clears the first alert so the check on the second page sees only its own failure.
    answerAlerts();

    // A fresh page whose very first load cannot connect must still stop its indicator and show the
    // alert.
    DocumentShow* unreachable = show(QStringLiteral("http://127.0.0.1:%1/faq/").arg(LocalHttpServer::closedPort()));
    ASSERT_TRUE(waitForLoad(unreachable));
    EXPECT_TRUE(failureShown());
    EXPECT_FALSE(unreachable->activitor()->isAnimating());
}

} // namespace
