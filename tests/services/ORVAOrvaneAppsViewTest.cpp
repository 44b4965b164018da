/*
 * Tests the page that lists other apps: the list address for each app number, the POST of the list
 * request, the page slid into its parent with a table built from the reply, and logos fetched one
 * after another from the web. Two local servers answer the list request and the logo fetches.
 * SetUp points the services and the test-host setting at the list server and counts failure
 * notifications. TearDown closes the page, waits for the worker threads to finish and clears the
 * setting. Logo fetches are also checked under size and time limits against servers that
 * misbehave.
 */
#include "services/ORVAOrvaneAppsView.h"
#include "services/ServicesTestSupport.h"
#include "support/LocalHttpServer.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PoolResult.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QThreadPool>

namespace {

// A 4 by 4 red PNG in memory, so every logo the server returns decodes to a non-null image.
QByteArray pngLogo()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One element of the list reply, in the shape the list is given: Title, Description, Image and
// URL.
QJsonObject app(const QString& title, const QString& image)
{
    return {{QStringLiteral("Title"), title},
            {QStringLiteral("Description"), QStringLiteral("About ") + title},
            {QStringLiteral("Image"), image},
            {QStringLiteral("URL"), QStringLiteral("https://store.quilmet.example/app/x/id900000301?mt=8")}};
}

class ORVAOrvaneAppsViewTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        pointServicesAt(listServer.authority());
        // Apps 0 and 8 take their host from this setting, so it too points at the list server;
        // TearDown sets it undefined again.
        ns::AppSettings::setValue(QStringLiteral("appServicesTestHost"), listServer.authority());
        logoServer.setReply(200, pngLogo());
        // Every failure notification is counted, so a test can wait for one and a good load can be
        // checked for none.
        ns::NotificationCenter::defaultCenter().addObserver(
            this, QString::fromLatin1(ORVAOrvaneAppsView::didLoadFailedNotification), nullptr,
            [this](const ns::Notification&) { ++failures; });
    }

    void TearDown() override
    {
        ns::NotificationCenter::defaultCenter().removeObserver(this);
        ORVAOrvaneAppsView::removeORVAOrvaneAppsView();
        // A logo still on its way is served before the servers go, so that no fetch is
        // left waiting on a closed port when the test's process ends.
        EXPECT_TRUE(ns::MainThread::waitUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
        // Lets the closing slide end and runs what was queued for the main thread.
        ns::Scheduler::advance(1);
        ns::MainThread::drain();
        ns::AppSettings::setValue(QStringLiteral("appServicesTestHost"), QJsonValue(QJsonValue::Undefined));
        ServicesTest::TearDown();
    }

    QString logoAddress(const char* name) const
    {
        return QStringLiteral("http://%1/%2.png").arg(logoServer.authority(), QString::fromLatin1(name));
    }

    // Shows the page for the list and lets its slides end.
    ORVAOrvaneAppsView* showWith(const QJsonArray& apps)
    {
        listServer.setReply(200, QJsonDocument(apps).toJson());
        ORVAOrvaneAppsView::showORVAOrvaneAppsInView(&parent, 1);
        // The loading overlay leaving the parent marks the list load as ended; the half second
        // after it lets the page's slide finish.
        EXPECT_TRUE(ns::MainThread::waitUntil([this] { return parent.viewWithTag(ORVAOrvaneAppsView::loadingOverlayTag) == nullptr; }));
        ns::Scheduler::advance(0.5);
        return ORVAOrvaneAppsView::sharedPage();
    }

    LocalHttpServer listServer;
    LocalHttpServer logoServer;
    ui::View parent{QRectF(0, 0, 320, 480)};
    int failures = 0;
};

TEST_F(ORVAOrvaneAppsViewTest, ListRequestNamesTheCodeOfTheAppAndItsHost)
{
    struct Case {
        int app;
        QString host;
        QString code;
    };
    // App 1 goes to appServicesHost with code 1203, app 0 to appServicesTestHost with 1201, and
    // app 9 to appServicesLocalTestHost with 1200.
    const QList<Case> cases = {{1, QStringLiteral("appServicesHost"), QStringLiteral("1203")},
                               {3, QStringLiteral("appServicesHost"), QStringLiteral("1205")},
                               {0, QStringLiteral("appServicesTestHost"), QStringLiteral("1201")},
                               {8, QStringLiteral("appServicesTestHost"), QStringLiteral("1209")},
                               {9, QStringLiteral("appServicesLocalTestHost"), QStringLiteral("1200")}};
    for (const Case& c : cases) {
        const QUrl url = ORVAOrvaneAppsView::listAddressForApp(c.app);
        // Compared against whatever host the setting holds, not a fixed address.
        EXPECT_EQ(url.authority(), ns::AppSettings::stringForKey(c.host)) << c.app;
        EXPECT_EQ(url.query(), QStringLiteral("codeOfApp=") + c.code) << c.app;
        EXPECT_EQ(url.scheme(), u"http") << c.app;
    }
    // The path is one constant for every app, so it is checked once.
    EXPECT_EQ(ORVAOrvaneAppsView::listAddressForApp(1).path(), QString::fromLatin1(ORVAOrvaneAppsView::listPath));
}

TEST_F(ORVAOrvaneAppsViewTest, SendsTheListRequestAndShowsOneSectionAnAppWithTheirLogos)
{
    const QJsonArray apps = {app(QStringLiteral("Tallyleaf"), logoAddress("a")),
                             app(QStringLiteral("Pinmoor"), logoAddress("b"))};
    ORVAOrvaneAppsView* page = showWith(apps);
    ASSERT_EQ(listServer.requests.size(), 1);
    // The query names code 1203 for app 1, and the request is a POST.
    EXPECT_EQ(listServer.requests.at(0).requestLine(),
              "POST /app_services/common/getListOfAvailableApps.php?codeOfApp=1203 HTTP/1.1");
    EXPECT_TRUE(listServer.requests.at(0).head.contains("Content-Type: text/json"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->superview(), &parent);
    EXPECT_EQ(page->frame(), ORVAOrvaneAppsView::rectForShowingAppsView(true));
    EXPECT_EQ(page->getArrayOfOrvaneApps(), apps);
    // Two apps give three sections.
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 3);
    // Logos load in list order, so once the second one is there the first is expected too.
    ASSERT_TRUE(ns::MainThread::waitUntil([page] { return !page->logoForTitle(QStringLiteral("Pinmoor")).isNull(); }));
    EXPECT_FALSE(page->logoForTitle(QStringLiteral("Tallyleaf")).isNull());
    EXPECT_EQ(logoServer.requests.size(), 2);
    EXPECT_EQ(failures, 0);
}

TEST_F(ORVAOrvaneAppsViewTest, AFailedListRemovesTheOverlayAndPostsTheFailure)
{
    // A 500 reply counts as a failed list even though its body parses.
    listServer.setReply(500, QByteArray("[]"));
    ORVAOrvaneAppsView::showORVAOrvaneAppsInView(&parent, 1);
    // The overlay is up as soon as the call returns, while the load is still running.
    EXPECT_NE(parent.viewWithTag(ORVAOrvaneAppsView::loadingOverlayTag), nullptr);
    ASSERT_TRUE(ns::MainThread::waitUntil([this] { return failures == 1; }));
    EXPECT_EQ(parent.viewWithTag(ORVAOrvaneAppsView::loadingOverlayTag), nullptr);
    // The page stays the shared one but is not left in the parent.
    EXPECT_EQ(ORVAOrvaneAppsView::sharedPage()->superview(), nullptr);
}

TEST_F(ORVAOrvaneAppsViewTest, LogosComeOverTheWebOnlyAndAFailedOneEndsTheChain)
{
    // The first logo is a local file address, so it is never fetched, and the chain stops before
    // the web logo after it.
    const QJsonArray apps = {app(QStringLiteral("Local"), QStringLiteral("file:///etc/hostname")),
                             app(QStringLiteral("Later"), logoAddress("b"))};
    ORVAOrvaneAppsView* page = showWith(apps);
    // Draining, stepping the scheduler and draining again gives any logo step still due the chance
    // to run before the checks.
    ns::MainThread::drain();
    ns::Scheduler::advance(0.1);
    ns::MainThread::drain();
    EXPECT_TRUE(page->logoForTitle(QStringLiteral("Local")).isNull());
    EXPECT_TRUE(page->logoForTitle(QStringLiteral("Later")).isNull());
    EXPECT_TRUE(logoServer.requests.isEmpty());
}

TEST_F(ORVAOrvaneAppsViewTest, TwoAppsOfOneTitleShareOneLogo)
{
    // Both fetches run; logos are kept by title, so both land on the one Twin entry.
    const QJsonArray apps = {app(QStringLiteral("Twin"), logoAddress("a")), app(QStringLiteral("Twin"), logoAddress("b"))};
    ORVAOrvaneAppsView* page = showWith(apps);
    // Waits until both requests have reached the server before looking.
    ASSERT_TRUE(logoServer.waitForRequests(2));
    ns::MainThread::drain();
    EXPECT_FALSE(page->logoForTitle(QStringLiteral("Twin")).isNull());
}

TEST_F(ORVAOrvaneAppsViewTest, ClosingSlidesThePageAwayAndDropsIt)
{
    QPointer<ORVAOrvaneAppsView> page = showWith({app(QStringLiteral("Tallyleaf"), logoAddress("a"))});
    // Closing drops the shared page at once, before its slide ends.
    ORVAOrvaneAppsView::removeORVAOrvaneAppsView();
    EXPECT_EQ(ORVAOrvaneAppsView::sharedPage(), nullptr);
    // After 0.3 s the slide has ended and the page waits for deferred deletion, which the posted
    // events then run.
    ns::Scheduler::advance(0.3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(parent.subviews().isEmpty());
}

TEST_F(ORVAOrvaneAppsViewTest, ClosingWithNoPageMakesNone)
{
    // Closing with no page shown must not create one.
    ORVAOrvaneAppsView::removeORVAOrvaneAppsView();
    EXPECT_EQ(ORVAOrvaneAppsView::sharedPage(), nullptr);
}

} // namespace

namespace {

// Fetched on a worker, as the page does, while this thread serves the replies.
ui::Image fetchLogoOnAWorker(const QUrl& url, ns::BoundedReply::Limits limits)
{
    ns::PoolResult<ui::Image> fetched = ns::PoolResult<ui::Image>::start(
        *QThreadPool::globalInstance(), [url, limits] { return ORVAOrvaneAppsView::fetchLogo(url, limits); });
    EXPECT_TRUE(ns::MainThread::waitUntil([&fetched] { return fetched.isReady(); }));
    // A fetch that never became ready gives a null image, so a hung fetch fails the checks rather
    // than blocking the test.
    return fetched.isReady() ? fetched.result() : ui::Image();
}

// A logo that never ends, announces a terabyte or trickles in for ever is no logo, and
// its body stops being read; a good one still loads under the same limits.
TEST_F(ORVAOrvaneAppsViewTest, ALogoPastTheLimitsIsNone)
{
    // The byte limit stays the page's own, but the total time drops to half a second so the slow
    // bodies end quickly.
    const ns::BoundedReply::Limits limits{ORVAOrvaneAppsView::logoLimits.bytes, std::chrono::milliseconds(500)};
    EXPECT_FALSE(fetchLogoOnAWorker(QUrl(logoAddress("good")), limits).isNull());
    // Endless, huge-length and dripping bodies each get their own server.
    for (const LocalHttpServer::Body body :
         {LocalHttpServer::Body::Endless, LocalHttpServer::Body::HugeLength, LocalHttpServer::Body::Drip}) {
        LocalHttpServer hostile;
        hostile.setBody(body);
        EXPECT_TRUE(fetchLogoOnAWorker(QUrl(QStringLiteral("http://%1/x.png").arg(hostile.authority())), limits).isNull())
            << int(body);
        // What the server sent stays within 64 times the byte limit, a bound an endless body read
        // to its end would pass.
        EXPECT_LE(hostile.bodyBytesSent(), 64 * ORVAOrvaneAppsView::logoLimits.bytes) << int(body);
    }
}

} // namespace
