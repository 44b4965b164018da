/*
 * Drives ServiceAlert's start-up work against the keychain and a local HTTP server. Creation
 * writes first-run defaults or keeps stored ones, old keys can be moved over, and fetchServiceData
 * sends one GET whose reply ends in fetchEnded. Tests point the service at LocalHttpServer through
 * the app settings, wait for fetchEnded with a QSignalSpy, and compare four items against
 * firstRunItems. A failed request shows as a stdout line tagged with requestServiceThread, and the
 * tests count those lines. Later suites add a comma-decimal locale and replies that never end or
 * grow without bound.
 */
#include "services/ServicesTestSupport.h"
#include "services/ServiceAlert.h"
#include "support/LocalHttpServer.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/MainThread.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLocale>
#include <QSignalSpy>
#include <QThread>

#include <clocale>
#include <memory>
#include <string>

namespace {

// The version every service here is made with; do-not-ask is stored and compared against it.
const QString appVersion = QStringLiteral("1.6");

// The four items a start-up reply can change, read back together.
struct Items {
    QString latest, minimum, first, each;
};

// What a first launch writes; a reply that fails or carries nothing usable leaves exactly these.
const Items firstRunItems{QStringLiteral("1.17549e-38"), QStringLiteral("1.17549e-38"), QStringLiteral("5"),
                          QStringLiteral("5")};

class ServiceAlertTest : public ServicesTest {
protected:
    Items items() const
    {
        // An absent item reads as a null QString, which the isNull checks rely on.
        return {item("LatestVersion"), item("MinimumVersion"), item("KEY_REVIEW_FIRST_TIME"),
                item("KEY_REVIEW_EACH_TIME")};
    }

    void expectItems(const Items& expected) const
    {
        const Items now = items();
        EXPECT_EQ(now.latest, expected.latest);
        EXPECT_EQ(now.minimum, expected.minimum);
        EXPECT_EQ(now.first, expected.first);
        EXPECT_EQ(now.each, expected.each);
    }

    // Runs one fetch to its end; the diagnostic lines it wrote.
    std::string fetchToTheEnd(ServiceAlert& service)
    {
        // The spy is made before the fetch starts, so no ending is emitted before it is watching.
        QSignalSpy ended(&service, &ServiceAlert::fetchEnded);
        ::testing::internal::CaptureStdout();
        service.fetchServiceData();
        // wait runs the event loop for up to 15 s; that loop is where the reply is applied and
        // fetchEnded emitted.
        const bool ends = ended.wait(15000);
        const std::string written = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ends) << "every fetch ends, its reply applied on the main thread";
        return written;
    }
};

TEST_F(ServiceAlertTest, FirstLaunchWritesTheDefaultsAndNoDoNotAsk)
{
    // A do-not-ask stored before the first launch must be removed by it.
    putItem("KEY_REVIEW_DO_NOT_ASK", QStringLiteral("1.6"));
    ServiceAlert service(appVersion);
    expectItems(firstRunItems);
    // The first-run mark is stored under its own name as its value, and the count starts at 0.
    EXPECT_EQ(item("KEY_FIRST_TIME_RUN"), QStringLiteral("KEY_FIRST_TIME_RUN"));
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("0"));
    EXPECT_TRUE(item("KEY_REVIEW_DO_NOT_ASK").isNull()) << "a first run asks again, whatever was stored";
}

TEST_F(ServiceAlertTest, LaterLaunchesKeepTheStoredParameters)
{
    // With the first-run mark present, creation writes no defaults: 9 stays and LatestVersion
    // stays absent.
    putItem("KEY_FIRST_TIME_RUN", QStringLiteral("KEY_FIRST_TIME_RUN"));
    putItem("KEY_REVIEW_FIRST_TIME", QStringLiteral("9"));
    ServiceAlert service(appVersion);
    EXPECT_EQ(item("KEY_REVIEW_FIRST_TIME"), QStringLiteral("9"));
    EXPECT_TRUE(item("LatestVersion").isNull());
}

TEST_F(ServiceAlertTest, DoNotAskOfAnotherVersionGoesAtCreation)
{
    putItem("KEY_FIRST_TIME_RUN", QStringLiteral("KEY_FIRST_TIME_RUN"));
    putItem("KEY_REVIEW_DO_NOT_ASK", QStringLiteral("1.5"));
    { ServiceAlert older(QStringLiteral("1.5")); }
    EXPECT_EQ(item("KEY_REVIEW_DO_NOT_ASK"), QStringLiteral("1.5")) << "the same version keeps it";
    ServiceAlert service(appVersion);
    EXPECT_TRUE(item("KEY_REVIEW_DO_NOT_ASK").isNull());
}

// The launch order of the app: the service is made, then the two old keys move.
TEST_F(ServiceAlertTest, AnUpdateMovesTheOldKeysOverTheDefaults)
{
    putItem("Key_Recommend_IsFirstTimeSettings", QStringLiteral("YES"));
    putItem("Recommend4Review_Cofferly_Count", QStringLiteral("17"));
    // The old keys are put before creation, so creation still writes first-run defaults; moving
    // then overwrites those defaults with the old values and deletes the old keys.
    ServiceAlert service(appVersion);
    service.passKeyChainValueFromOldKey(QStringLiteral("Key_Recommend_IsFirstTimeSettings"),
                                        QStringLiteral("KEY_FIRST_TIME_RUN"));
    service.passKeyChainValueFromOldKey(QStringLiteral("Recommend4Review_Cofferly_Count"),
                                        QStringLiteral("KEY_REVIEW_TIME_COUNT"));
    EXPECT_EQ(item("KEY_FIRST_TIME_RUN"), QStringLiteral("YES"));
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("17"));
    EXPECT_TRUE(item("Key_Recommend_IsFirstTimeSettings").isNull());
    EXPECT_TRUE(item("Recommend4Review_Cofferly_Count").isNull());
    service.passKeyChainValueFromOldKey(QStringLiteral("Missing"), QStringLiteral("KEY_REVIEW_TIME_COUNT"));
    EXPECT_EQ(item("KEY_REVIEW_TIME_COUNT"), QStringLiteral("17")) << "a missing old key moves nothing";
}

TEST_F(ServiceAlertTest, WritingAnItemAnswersWhetherTheKeychainTookIt)
{
    // A null value deletes the item, and deleting an item that is absent still answers true.
    EXPECT_TRUE(ServiceAlert::setSecureValue(QString(), QStringLiteral("absent"))) << "nothing to delete";
    EXPECT_TRUE(ServiceAlert::setSecureValue(QStringLiteral("a"), QStringLiteral("k")));
    EXPECT_TRUE(ServiceAlert::setSecureValue(QStringLiteral("b"), QStringLiteral("k")));
    EXPECT_EQ(ServiceAlert::getSecureValueForKey(QStringLiteral("k")), QStringLiteral("b"));
    EXPECT_TRUE(ServiceAlert::setSecureValue(QString(), QStringLiteral("k")));
    EXPECT_TRUE(ServiceAlert::getSecureValueForKey(QStringLiteral("k")).isNull());
    breakKeychain();
    // After breakKeychain the keychain path is a file, so the write is refused and the answer is
    // false.
    EXPECT_FALSE(ServiceAlert::setSecureValue(QStringLiteral("a"), QStringLiteral("k")));
}

TEST_F(ServiceAlertTest, TheRequestIsAGetOfTheStartUpPathPastTheCache)
{
    // Clearing the http scheme that SetUp set leaves the service with its https address.
    ns::AppSettings::setValue(QStringLiteral("appServicesScheme"), QJsonValue(QJsonValue::Undefined));
    ServiceAlert service(appVersion);
    const QNetworkRequest request = service.serviceRequest();
    EXPECT_EQ(request.url(), QUrl(QStringLiteral("https://app-services.quilmet.example"
                                                 "/app_services/quilmet/get_app_start.php")));
    EXPECT_EQ(request.transferTimeout(), 20000) << "20 seconds without a byte end it";
    // AlwaysNetwork means the reply is never taken from a cache.
    EXPECT_EQ(request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(),
              int(QNetworkRequest::AlwaysNetwork));
}

// One reply: its status and body, the four items expected afterwards, and whether the failure line
// is written.
struct ReplyCase {
    const char* name;
    int status;
    QByteArray body;
    Items after;
    bool logsAFailure;
};

class ServiceReplyTest : public ServiceAlertTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ServiceReplyTest, StoresWhatTheReplyCarries)
{
    LocalHttpServer server;
    server.setReply(GetParam().status, GetParam().body);
    pointServicesAt(server.authority());
    ServiceAlert service(appVersion);
    const std::string written = fetchToTheEnd(service);
    ASSERT_EQ(server.requests.size(), 1);
    // The request line shows one plain GET of the start-up path over HTTP/1.1.
    EXPECT_EQ(server.requests.first().requestLine(), "GET /app_services/quilmet/get_app_start.php HTTP/1.1");
    expectItems(GetParam().after);
    EXPECT_EQ(written.find("-[ServiceAlert requestServiceThread]") != std::string::npos, GetParam().logsAFailure);
    // The in-progress flag is polled until it clears, since fetchEnded alone does not show that it
    // was reset.
    EXPECT_TRUE(ns::MainThread::waitUntil([&service] { return !service.bool_fetch_in_doing(); }));
}

// Versions are read as numbers and written back, so 2.10 is stored as 2.1 and 1.20 as 1.2. Empty
// strings, missing fields and fields that are not text leave their items as they were. Broken
// JSON, a non-object or an empty body change nothing and write no failure line; only the status
// 500 reply writes one.
INSTANTIATE_TEST_SUITE_P(
    Replies, ServiceReplyTest,
    ::testing::Values(
        ReplyCase{"Good", 200,
                  R"({"Version":{"LatestVersion":"2.10","MinimumVersion":"1.20"},
                      "Review":{"FirstTime":"3","EachTime":"7"},"Other":{"FirstTime":"1"}})",
                  {QStringLiteral("2.1"), QStringLiteral("1.2"), QStringLiteral("3"), QStringLiteral("7")}, false},
        ReplyCase{"EmptyAndMissingFieldsStay", 200,
                  R"({"Version":{"LatestVersion":"2.10"},"Review":{"FirstTime":"3","EachTime":""}})",
                  {QStringLiteral("2.1"), firstRunItems.minimum, QStringLiteral("3"), firstRunItems.each}, false},
        ReplyCase{"FieldsThatAreNoTextStay", 200, R"({"Version":["2.1"],"Review":{"FirstTime":3}})",
                  firstRunItems, false},
        ReplyCase{"MalformedJson", 200, R"({"Review":{"FirstTime":"3")", firstRunItems, false},
        ReplyCase{"NoObject", 200, R"(["Review"])", firstRunItems, false},
        ReplyCase{"EmptyBody", 200, "", firstRunItems, false},
        // A server error's body is no set of parameters, even when it parses.
        ReplyCase{"ServerErrorWithJson", 500, R"({"Review":{"FirstTime":"1","EachTime":"1"}})", firstRunItems,
                  true}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(ServiceAlertTest, NoServerChangesNothingAndSaysSoOnce)
{
    // Nothing listens on this port, so the connection is refused at once and exactly one failure
    // line is expected.
    pointServicesAt(QStringLiteral("127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
    ServiceAlert service(appVersion);
    const std::string written = fetchToTheEnd(service);
    expectItems(firstRunItems);
    const std::string line = "-[ServiceAlert requestServiceThread]";
    const size_t first = written.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(written.find(line, first + 1), std::string::npos);
}

TEST_F(ServiceAlertTest, ASilentServerTimesOut)
{
    LocalHttpServer server;
    server.setSilent(true);
    pointServicesAt(server.authority());
    ServiceAlert service(appVersion);
    // A 200 ms timeout lets the silent server end the fetch quickly as a failure.
    service.setRequestTimeout(std::chrono::milliseconds(200));
    const std::string written = fetchToTheEnd(service);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_NE(written.find("-[ServiceAlert requestServiceThread]"), std::string::npos);
    expectItems(firstRunItems);
}

// While a request runs a second fetch starts nothing; a service that goes stops its
// request at once, and the reply it would have had is dropped.
TEST_F(ServiceAlertTest, OneRequestAtATimeAndNoneOutlivesTheService)
{
    LocalHttpServer server;
    server.setSilent(true);
    pointServicesAt(server.authority());
    auto service = std::make_unique<ServiceAlert>(appVersion);
    QSignalSpy ended(service.get(), &ServiceAlert::fetchEnded);
    service->fetchServiceData();
    // Waiting for the first request makes sure the fetch is in progress before the second call.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(service->bool_fetch_in_doing());
    service->fetchServiceData();
    // The service is destroyed while its request still hangs, so no fetchEnded may reach the spy
    // afterwards.
    service.reset();
    EXPECT_FALSE(server.waitForRequests(2, 300)) << "the second fetch sent nothing";
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(ended.size(), 0);
}

TEST_F(ServiceAlertTest, AReplyForAServiceThatWentIsDropped)
{
    LocalHttpServer server;
    server.setReply(200, R"({"Review":{"FirstTime":"3"}})");
    pointServicesAt(server.authority());
    {
        ServiceAlert service(appVersion);
        service.fetchServiceData();
        ASSERT_TRUE(server.waitForRequests(1));
        // The worker hands the reply over and ends while the main thread runs no events.
        const QDeadlineTimer bound(10000);
        // Yielding instead of processing events lets the worker finish while the handed-over reply
        // stays queued for the main thread.
        while (service.bool_fetch_in_doing() && !bound.hasExpired())
            QThread::yieldCurrentThread();
        ASSERT_FALSE(service.bool_fetch_in_doing());
    }
    // The queued reply is delivered only now, after its service is gone; the first time staying at
    // 5 shows it was dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(item("KEY_REVIEW_FIRST_TIME"), QStringLiteral("5"));
}

} // namespace

namespace {

// The user's locale writes "1,2"; the keychain's numbers are the C locale's all the same.
// This machine may lack a German C library locale, so Qt's default locale is set, and
// the C library's as well where it exists.
class CommaDecimalLocaleTest : public ServiceAlertTest {
protected:
    void SetUp() override
    {
        ServiceAlertTest::SetUp();
        // setlocale's answer points at storage the next call may overwrite, so it is copied into a
        // std::string before the change.
        previousCLocale = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // This ASSERT checks the Qt default locale, which is set whether or not the C library has
        // the German locale.
        ASSERT_EQ(QLocale().toString(1.2), QStringLiteral("1,2"));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, previousCLocale.c_str());
        ServiceAlertTest::TearDown();
    }
    std::string previousCLocale;
};

TEST_F(CommaDecimalLocaleTest, VersionsAreWrittenAndReadWithAPoint)
{
    LocalHttpServer server;
    server.setReply(200, R"({"Version":{"LatestVersion":"2.10","MinimumVersion":"1.25"}})");
    pointServicesAt(server.authority());
    ServiceAlert service(QStringLiteral("1.6"));
    fetchToTheEnd(service);
    // Even with the German locale, 2.10 is stored as 2.1 with a point.
    EXPECT_EQ(item("LatestVersion"), QStringLiteral("2.1"));
    EXPECT_EQ(item("MinimumVersion"), QStringLiteral("1.25"));
    service.do_not_ask_review_for_this_version();
    EXPECT_EQ(item("KEY_REVIEW_DO_NOT_ASK"), QStringLiteral("1.6"));
    EXPECT_TRUE(service.bool_refuse_ask_review_for_this_version());
    ServiceAlert newer(QStringLiteral("1.7"));
    EXPECT_FALSE(newer.bool_refuse_ask_review_for_this_version()) << "1.6 read as 1.6, not as 1";
    EXPECT_TRUE(item("KEY_REVIEW_DO_NOT_ASK").isNull()) << "and went at the newer version's start";
}

} // namespace

namespace {

// A reply that never ends, announces a terabyte or trickles in for ever fails within
// the request's limits: nothing is stored, one line says so.
class HostileReplyTest : public ServiceAlertTest, public ::testing::WithParamInterface<LocalHttpServer::Body> {};

// Each hostile body kind must end the fetch as one failure line with nothing stored.
TEST_P(HostileReplyTest, FailsWithinTheLimitsAndStoresNothing)
{
    LocalHttpServer server;
    server.setBody(GetParam());
    pointServicesAt(server.authority());
    ServiceAlert service(appVersion);
    // The byte bound stays at its default and the time bound drops to 500 ms, so hanging bodies
    // fail fast.
    service.setRequestLimits({ServiceAlert::defaultRequestLimits.bytes, std::chrono::milliseconds(500)});
    const std::string written = fetchToTheEnd(service);
    expectItems(firstRunItems);
    const std::string line = "-[ServiceAlert requestServiceThread]";
    const size_t first = written.find(line);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(written.find(line, first + 1), std::string::npos) << "one line";
    EXPECT_LE(server.bodyBytesSent(), 64 * ServiceAlert::defaultRequestLimits.bytes) << "the body stopped being read";
}

// A body that never ends, a huge announced length, a slow drip, and a header that never ends.
INSTANTIATE_TEST_SUITE_P(Bodies, HostileReplyTest,
                         ::testing::Values(LocalHttpServer::Body::Endless, LocalHttpServer::Body::HugeLength,
                                           LocalHttpServer::Body::Drip, LocalHttpServer::Body::EndlessHead));

// Header fields that never end keep the request's connection thread reading, and a
// manager that goes waits 5 s for that thread: a quit must not. The bound is far above
// what the stop takes and below that wait.
TEST_F(ServiceAlertTest, AQuitWhileTheHeadNeverEndsIsNotHeldByTheRequest)
{
    LocalHttpServer server;
    server.setBody(LocalHttpServer::Body::EndlessHead);
    pointServicesAt(server.authority());
    ServiceAlert service(appVersion);
    service.fetchServiceData();
    ASSERT_TRUE(server.waitForRequests(1));
    // Waiting for more than 1 MiB of header makes sure the connection thread is busy reading when
    // the stop comes.
    ASSERT_TRUE(ns::MainThread::waitUntil([&server] { return server.bodyBytesSent() > (qint64(1) << 20); }));
    QElapsedTimer stopping;
    stopping.start();
    // stopRequests must return well within 4 s, clear the in-progress flag and leave every item at
    // its first-run value.
    service.stopRequests();
    EXPECT_LT(stopping.elapsed(), 4000);
    EXPECT_FALSE(service.bool_fetch_in_doing());
    expectItems(firstRunItems);
}

} // namespace
