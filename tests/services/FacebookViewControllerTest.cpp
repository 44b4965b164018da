#include "services/FacebookViewController.h"
#include "services/ServicesTestSupport.h"
#include "services/SocialGraphClient.h"
#include "support/LocalHttpServer.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString token = QStringLiteral("secret-token-7f3a");

// The stand-in client the tests drive: it records what the page asks and answers when
// the test says so.
class RecordingClient : public SocialNetworkClient {
public:
    struct Call {
        QString address;
        QVariantMap parameters;
        QString httpMethod;
    };

    void setAccessToken(const QString& newToken, const QDateTime& date) override
    {
        token_ = newToken;
        date_ = date;
    }
    QString accessToken() const override { return token_; }
    QDateTime expirationDate() const override { return date_; }
    bool isSessionValid() const override { return !token_.isEmpty(); }
    void authorize(const QStringList& permissions) override { authorized.append(permissions); }
    void requestWithGraphPath(const QString& path, const QVariantMap& parameters, const QString& method) override
    {
        calls.append({QStringLiteral("https://graph.test/") + path, parameters, method});
    }
    void requestWithMethodName(const QString& name, const QVariantMap& parameters, const QString& method) override
    {
        calls.append({QStringLiteral("https://graph.test/method/") + name, parameters, method});
    }
    void dialog(const QString& action, const QVariantMap&) override { dialogs.append(action); }

    // Logs in as the network's login page would, then tells the page.
    void logIn()
    {
        setAccessToken(token, QDateTime::currentDateTimeUtc().addDays(30));
        delegate()->clientDidLogin();
    }
    // Answers the oldest open request.
    void answer(const QJsonValue& result)
    {
        const Call call = calls.takeFirst();
        answered.append(call);
        delegate()->requestDidLoad(call.address, result);
    }

    QList<QStringList> authorized;
    QList<Call> calls;
    QList<Call> answered;
    QStringList dialogs;

private:
    QString token_;
    QDateTime date_;
};

class RecordingPage : public FacebookViewController {
public:
    explicit RecordingPage(std::unique_ptr<RecordingClient> client)
        : FacebookViewController(std::unique_ptr<SocialNetworkClient>(client.release()))
    {
    }

    RecordingClient& client() { return static_cast<RecordingClient&>(facebook()); }

    int loginsSucceeded = 0;
    int photosPosted = 0;
    int photosFailed = 0;

protected:
    void didLoginSucceed() override { ++loginsSucceeded; }
    void didPostPhotoSucceed() override { ++photosPosted; }
    void didPostPhotoFailed() override { ++photosFailed; }
};

class FacebookViewControllerTest : public ServicesTest {
protected:
    void TearDown() override
    {
        ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
        defaults.removeObject(QStringLiteral("FBUserId"));
        defaults.removeObject(QStringLiteral("FBUserName"));
        ServicesTest::TearDown();
    }

    // Logged in as user 42, with a photo to post into the app's album.
    void logInWithPhoto()
    {
        page.viewWillAppear(false);
        page.client().logIn();
        page.client().answer(QJsonObject{{QStringLiteral("id"), QStringLiteral("42")}});
        page.client().answered.clear();
        page.setAppName(QStringLiteral("Quilmet"));
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        page.setSharePhoto(photo, QStringLiteral("Caption"));
    }

    RecordingPage page{std::make_unique<RecordingClient>()};
};

TEST_F(FacebookViewControllerTest, LoginAsksThePermissionsThenKeepsTheTokenInTheKeychainOnly)
{
    page.viewWillAppear(false);
    ASSERT_EQ(page.client().authorized.size(), 1);
    EXPECT_EQ(page.client().authorized.at(0),
              (QStringList{QStringLiteral("read_stream"), QStringLiteral("publish_stream"),
                           QStringLiteral("offline_access"), QStringLiteral("user_photos"), QStringLiteral("user_likes")}));
    EXPECT_FALSE(page.isLogin());

    page.client().logIn();
    ASSERT_EQ(page.client().calls.size(), 1);
    EXPECT_EQ(page.client().calls.at(0).address, u"https://graph.test/me");
    page.client().answer(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("42")},
                                                {QStringLiteral("username"), QStringLiteral("ada")}}});
    EXPECT_TRUE(page.isLogin());
    EXPECT_EQ(page.loginsSucceeded, 1);
    EXPECT_EQ(item("FBAccessTokenKey"), token);
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("FBUserId")), u"42");
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("FBUserName")), u"ada");
    ASSERT_TRUE(defaults.synchronize());

    const QString keychainFile = ns::Container::keychainPath() + QStringLiteral("/items.json");
    QDirIterator files(ns::Container::home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (path == keychainFile || !file.open(QIODevice::ReadOnly))
            continue;
        EXPECT_FALSE(file.readAll().contains(token.toUtf8())) << path.toStdString();
    }
}

TEST_F(FacebookViewControllerTest, AStoredLoginIsGivenToTheClientWithoutAskingAgain)
{
    putItem("FBAccessTokenKey", token);
    putItem("FBExpirationDateKey", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate));
    ASSERT_TRUE(ns::UserDefaults::standardUserDefaults().setObject(QStringLiteral("42"), QStringLiteral("FBUserId")));
    page.viewWillAppear(false);
    EXPECT_TRUE(page.client().authorized.isEmpty());
    EXPECT_EQ(page.client().accessToken(), token);
    EXPECT_EQ(page.facebookUserID(), u"42");
    EXPECT_TRUE(page.isLogin());
}

TEST_F(FacebookViewControllerTest, AFoundAlbumTakesThePhoto)
{
    logInWithPhoto();
    page.event_postToFacebook();
    ASSERT_EQ(page.client().calls.size(), 1);
    EXPECT_EQ(page.client().calls.at(0).address, u"https://graph.test/method/fql.query");
    EXPECT_EQ(page.client().calls.at(0).httpMethod, u"POST");
    page.client().answer(QJsonArray{QJsonObject{{QStringLiteral("aid"), QStringLiteral("7")}}});
    ASSERT_EQ(page.client().calls.size(), 1);
    const RecordingClient::Call upload = page.client().calls.at(0);
    EXPECT_EQ(upload.address, u"https://graph.test/me/photos");
    EXPECT_EQ(upload.parameters.value(QStringLiteral("aid")).toString(), u"7");
    EXPECT_EQ(upload.parameters.value(QStringLiteral("message")).toString(), u"Caption");
    page.client().answer(QJsonObject{{QStringLiteral("id"), QStringLiteral("99")}});
    EXPECT_EQ(page.facebookImageID(), u"99");
    EXPECT_EQ(page.photosPosted, 1);
}

TEST_F(FacebookViewControllerTest, AnAlbumThatNeverComesStopsAfterThreeRounds)
{
    logInWithPhoto();
    page.event_postToFacebook();
    while (!page.client().calls.isEmpty())
        page.client().answer(QJsonArray());
    QStringList addresses;
    for (const RecordingClient::Call& call : page.client().answered)
        addresses.append(call.address.section(u'/', -1));
    const QStringList round = {QStringLiteral("fql.query"), QStringLiteral("photos.createAlbum")};
    EXPECT_EQ(addresses, round + round + round);
    EXPECT_EQ(page.photosFailed, 1);
    EXPECT_EQ(page.photosPosted, 0);
}

TEST_F(FacebookViewControllerTest, WithoutTheAppsNameNoAlbumIsAsked)
{
    logInWithPhoto();
    page.setAppName(QString());
    page.event_postToFacebook();
    EXPECT_TRUE(page.client().calls.isEmpty());
    EXPECT_EQ(page.photosFailed, 1);
}

TEST_F(FacebookViewControllerTest, TheGraphClientSendsTheTokenInTheHeaderOnly)
{
    LocalHttpServer server;
    server.setReply(200, QByteArray(R"({"id":"42"})"));
    ns::AppSettings::setValue(QStringLiteral("socialGraphHost"), server.authority());
    SocialGraphClient client(QStringLiteral("900000001"));
    struct Answer : SocialNetworkClientDelegate {
        void requestDidLoad(const QString& address, const QJsonValue& result) override
        {
            addresses.append(address);
            results.append(result);
        }
        QStringList addresses;
        QList<QJsonValue> results;
    } answer;
    client.setDelegate(&answer);
    client.setAccessToken(token, QDateTime::currentDateTimeUtc().addDays(1));
    client.requestWithGraphPath(QStringLiteral("me"), {}, QStringLiteral("GET"));
    client.requestWithMethodName(QStringLiteral("fql.query"), {{QStringLiteral("query"), QStringLiteral("a b")}},
                                 QStringLiteral("POST"));
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(ns::MainThread::waitUntil([&answer] { return answer.results.size() == 2; }));
    EXPECT_EQ(server.requests.at(0).requestLine(), "GET /me HTTP/1.1");
    EXPECT_EQ(server.requests.at(1).requestLine(), "POST /method/fql.query HTTP/1.1");
    EXPECT_EQ(server.requests.at(1).body, "query=a%20b");
    for (const LocalHttpServer::Request& request : server.requests) {
        EXPECT_TRUE(request.head.contains("\r\nAuthorization: Bearer " + token.toUtf8() + "\r\n"));
        EXPECT_FALSE(request.requestLine().contains(token.toUtf8()));
        EXPECT_FALSE(request.body.contains(token.toUtf8()));
    }
    EXPECT_EQ(answer.results.at(0).toObject().value(u"id").toString(), u"42");
    ns::AppSettings::setValue(QStringLiteral("socialGraphHost"), QJsonValue(QJsonValue::Undefined));
}

} // namespace

namespace {

class FanPage : public FacebookViewController {
public:
    explicit FanPage(const QString& address)
        : FacebookViewController(address, std::make_unique<RecordingClient>())
    {
    }

    int failures = 0;

protected:
    void didFailedLoadFanPage() override { ++failures; }
};

bool waitForLoad(FanPage& page)
{
    return ns::MainThread::waitUntil([&page] { return !page.webViewFanPage()->isLoading(); });
}

} // namespace

TEST_F(FacebookViewControllerTest, TheFanPageShowsTheOnlinePageOrSaysItFailed)
{
    LocalHttpServer server;
    server.setContentType("text/html; charset=utf-8");
    server.setReply(200, QByteArray("<html><body><p>Our fan page</p></body></html>"));
    FanPage shown(QStringLiteral("http://%1/page").arg(server.authority()));
    shown.showFanUsPage();
    ASSERT_TRUE(waitForLoad(shown));
    EXPECT_TRUE(shown.webViewFanPage()->displayedText().contains(u"Our fan page"));
    EXPECT_EQ(shown.failures, 0);

    FanPage unreachable(QStringLiteral("http://127.0.0.1:%1/page").arg(LocalHttpServer::closedPort()));
    unreachable.showFanUsPage();
    ASSERT_TRUE(waitForLoad(unreachable));
    EXPECT_EQ(unreachable.failures, 1);
}
