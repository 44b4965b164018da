/*
 * Tests the review loader's stored values and the interface caller it uses. Creating a loader
 * keeps a stored minimum version, writes a fallback when it is missing or empty, and reads the
 * review count into memory; later counting stays in memory. The session key moves from start to
 * ask to end. The caller POSTs to an address and tells its delegate once, with the parsed JSON or
 * with nothing for a failure, a reply past its limits or a bad address, and does not tell a
 * delegate already gone. The loader's start request stores both versions and the whole reply.
 */
#include "services/InterfaceCaller.h"
#include "services/ORVARecommend4UpgradeReview.h"
#include "services/ServicesTestSupport.h"
#include "support/LocalHttpServer.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"
#include "services/AskForReviewHooks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>

#include <memory>

namespace {

using OlderLoaderTest = ServicesTest;

TEST_F(OlderLoaderTest, CreationRewritesTheMinimumVersion)
{
    putItem("MinimumVersion", QStringLiteral("1.5"));
    // Creation reads this count, so the loader starts at index 4.
    putItem("Recommend4Review_Cofferly_Count", QStringLiteral("4"));
    ORVARecommend4UpgradeReview loader;
    EXPECT_EQ(item("MinimumVersion"), QStringLiteral("1.5"));
    EXPECT_EQ(loader.int_CurrentRecommendReviewDurationIndex(), 4);
}

TEST_F(OlderLoaderTest, AMissingOrEmptyMinimumVersionTakesThisAppsFallback)
{
    { ORVARecommend4UpgradeReview loader; }
    // The loader made and dropped just above, with no version stored, wrote the fallback 1.2.
    EXPECT_EQ(item("MinimumVersion"), QStringLiteral("1.2"));
    // An empty stored version reads as missing.
    putItem("MinimumVersion", QStringLiteral(""));
    EXPECT_EQ(ORVARecommend4UpgradeReview::getMinimumVersion(), QStringLiteral("1.2"));
    // An empty fallback table lacks this app, so the general fallback 1.1 comes back.
    ns::AppSettings::setValue(QStringLiteral("minimumVersionFallbacks"), QJsonObject());
    EXPECT_EQ(ORVARecommend4UpgradeReview::getMinimumVersion(), QStringLiteral("1.1")) << "an app the table lacks";
    // Setting it undefined again keeps the empty table from reaching later tests.
    ns::AppSettings::setValue(QStringLiteral("minimumVersionFallbacks"), QJsonValue(QJsonValue::Undefined));
}

TEST_F(OlderLoaderTest, FilesOpenedFromTheListOnlyCountInMemory)
{
    AskForReviewHooks hooks;
    // The first call makes the shared loader, so the count read after it is the base for the ten
    // taps.
    hooks.setReviewCount();
    const qint32 before = ORVARecommend4UpgradeReview::shareORVARecommend4UpgradeReview()
                              ->int_CurrentRecommendReviewDurationIndex();
    putItem("MinimumVersion", QStringLiteral("1.5"));
    for (int tap = 0; tap < 10; ++tap)
        hooks.setReviewCount();
    // Ten taps add exactly ten.
    EXPECT_EQ(ORVARecommend4UpgradeReview::shareORVARecommend4UpgradeReview()->int_CurrentRecommendReviewDurationIndex(),
              before + 10);
    EXPECT_EQ(item("MinimumVersion"), QStringLiteral("1.5")) << "only the creation writes";
}

TEST_F(OlderLoaderTest, TheFixedTextStandsForAMissingKey)
{
    // A missing key gives a fixed text, not an empty string.
    EXPECT_EQ(ORVARecommend4UpgradeReview::userDefaultValueWithKey(QStringLiteral("absent")),
              QStringLiteral("+(NSString *)userDefaultValueWithKey:(NSString *)key{"));
}

TEST_F(OlderLoaderTest, TheSessionBookkeeping)
{
    // With no session started, asking is off and not asking reads as true.
    EXPECT_FALSE(ORVARecommend4UpgradeReview::isShouldAsk4Review());
    EXPECT_TRUE(ORVARecommend4UpgradeReview::isDontAsk4Review()) << "no session started";
    ORVARecommend4UpgradeReview::startReviewSession();
    EXPECT_TRUE(ORVARecommend4UpgradeReview::isShouldAsk4Review());
    EXPECT_FALSE(ORVARecommend4UpgradeReview::isDontAsk4Review());
    ORVARecommend4UpgradeReview::setDontAsk4Review();
    EXPECT_TRUE(ORVARecommend4UpgradeReview::isDontAsk4Review());
    // Asking stores Ask1Review under the session key, and ending stores EndSession4Review.
    ORVARecommend4UpgradeReview::ask4ReviewInOneSession();
    EXPECT_EQ(item("Key_OneSession4OneReview"), QStringLiteral("Ask1Review"));
    ORVARecommend4UpgradeReview::endReviewSession();
    EXPECT_EQ(item("Key_OneSession4OneReview"), QStringLiteral("EndSession4Review"));
}

TEST_F(OlderLoaderTest, TheFirstRecommendationIsMarkedOnce)
{
    ORVARecommend4UpgradeReview loader;
    EXPECT_TRUE(loader.isFirstTimeRecommendReview());
    // Once the mark is stored, the loader no longer reports a first time.
    putItem("Recommend4Review_Cofferly", QStringLiteral("done"));
    EXPECT_FALSE(loader.isFirstTimeRecommendReview()) << "the mark is made only the first time";
}

// Keeps what the caller tells; gone, it is told nothing.
class CallerDelegate : public QObject, public InterfaceCallerDelegate {
public:
    // Each telling is appended; an empty optional stands for a failure.
    void interfaceCallerEndWithData(InterfaceCaller&, const std::optional<QJsonDocument>& data) override
    {
        replies.append(data);
    }
    QList<std::optional<QJsonDocument>> replies;
};

class InterfaceCallerTest : public ServicesTest {
protected:
    QString address() const { return QStringLiteral("http://%1/app_services/x").arg(server.authority()); }

    void callToTheEnd(const QString& address)
    {
        // Waits for one more reply than before, then drains so that a second telling would show in
        // the count.
        const qsizetype before = delegate.replies.size();
        ASSERT_NE(InterfaceCaller::RequestService(address, &delegate), nullptr);
        EXPECT_TRUE(ns::MainThread::waitUntil([this, before] { return delegate.replies.size() > before; }));
        ns::MainThread::drain();
        EXPECT_EQ(delegate.replies.size(), before + 1) << "told exactly once";
    }

    LocalHttpServer server;
    CallerDelegate delegate;
};

TEST_F(InterfaceCallerTest, PostsAndHandsOverTheParsedReply)
{
    server.setReply(200, R"({"a":"b"})");
    callToTheEnd(address());
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().requestLine(), "POST /app_services/x HTTP/1.1");
    // The head is lowered and a CRLF is required before the header, so it matches at a line start
    // in any case.
    EXPECT_TRUE(server.requests.first().head.toLower().contains("\r\ncontent-type: text/json"));
    // The caller sends no body.
    EXPECT_TRUE(server.requests.first().body.isEmpty());
    ASSERT_TRUE(delegate.replies.value(0).has_value());
    EXPECT_EQ(delegate.replies.value(0)->object().value(QStringLiteral("a")).toString(), QStringLiteral("b"));
}

TEST_F(InterfaceCallerTest, EveryFailureIsNil)
{
    server.setReply(200, "not json");
    callToTheEnd(address());
    server.setReply(500, R"({"a":"b"})");
    callToTheEnd(address());
    // A closed port fails to connect.
    callToTheEnd(QStringLiteral("http://127.0.0.1:%1/x").arg(LocalHttpServer::closedPort()));
    ASSERT_EQ(delegate.replies.size(), 3);
    for (const std::optional<QJsonDocument>& reply : delegate.replies)
        EXPECT_FALSE(reply.has_value());
}

// A reply past its size or its total time is nil, told once, and the body stops
// being read.
TEST_F(InterfaceCallerTest, AReplyPastTheLimitsIsNil)
{
    for (const LocalHttpServer::Body body :
         {LocalHttpServer::Body::Endless, LocalHttpServer::Body::HugeLength, LocalHttpServer::Body::Drip}) {
        LocalHttpServer hostile;
        hostile.setBody(body);
        const qsizetype before = delegate.replies.size();
        // The third argument keeps the default byte limit and cuts the total time to half a
        // second.
        ASSERT_NE(InterfaceCaller::RequestService(QStringLiteral("http://%1/x").arg(hostile.authority()), &delegate,
                                                  {InterfaceCaller::defaultLimits.bytes, std::chrono::milliseconds(500)}),
                  nullptr);
        EXPECT_TRUE(ns::MainThread::waitUntil([this, before] { return delegate.replies.size() > before; }))
            << int(body);
        ns::MainThread::drain();
        ASSERT_EQ(delegate.replies.size(), before + 1) << int(body);
        EXPECT_FALSE(delegate.replies.last().has_value()) << int(body);
        EXPECT_LE(hostile.bodyBytesSent(), 64 * InterfaceCaller::defaultLimits.bytes) << int(body);
    }
}

TEST_F(InterfaceCallerTest, NoAddressIsToldAtOnce)
{
    // A bad address returns no caller and tells the delegate before returning.
    EXPECT_EQ(InterfaceCaller::RequestService(QStringLiteral("not an address"), &delegate), nullptr);
    ASSERT_EQ(delegate.replies.size(), 1);
    EXPECT_FALSE(delegate.replies.first().has_value());
}

TEST_F(InterfaceCallerTest, ADelegateThatWentIsNotTold)
{
    server.setReply(200, R"({"a":"b"})");
    auto gone = std::make_unique<CallerDelegate>();
    const QPointer<InterfaceCaller> caller = InterfaceCaller::RequestService(address(), gone.get());
    gone.reset();
    ASSERT_FALSE(caller.isNull());
    EXPECT_EQ(caller->delegate(), nullptr);
    // The caller deletes itself later, so deferred deletions run inside the wait until its pointer
    // goes null.
    EXPECT_TRUE(ns::MainThread::waitUntil([&caller] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return caller.isNull();
    })) << "the caller ends with its request";
    // The request is still sent, though nobody hears the reply.
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(InterfaceCallerTest, TheLoadersRequestStoresTheVersionsAndTellsItsTarget)
{
    // The versions come inside Version; other keys go along with them.
    server.setReply(200, R"({"Version":{"LatestVersion":"2.10","MinimumVersion":"1.20"},"Extra":1})");
    pointServicesAt(server.authority());
    ORVARecommend4UpgradeReview loader;
    QObject target;
    int told = 0;
    loader.configureRecommend4UpgradeReviewData(&target, [&told] { ++told; });
    EXPECT_TRUE(ns::MainThread::waitUntil([&told] { return told > 0; }));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(server.requests.value(0).requestLine(), "POST /app_services/quilmet/get_app_start.php HTTP/1.1");
    // Versions are stored as numbers with six decimals: 2.10 becomes 2.100000 and 1.20 becomes
    // 1.200000.
    EXPECT_EQ(item("LatestVersion"), QStringLiteral("2.100000"));
    EXPECT_EQ(item("MinimumVersion"), QStringLiteral("1.200000"));
    // The whole reply is kept under udkeyAppStartInfo, Extra included.
    const QVariantMap kept = ns::UserDefaults::standardUserDefaults()
                                 .dictionaryForKey(QStringLiteral("udkeyAppStartInfo"))
                                 .value_or(QVariantMap());
    EXPECT_EQ(kept.value(QStringLiteral("Extra")).toInt(), 1);
}

} // namespace
