/*
 * Drives the social page controller through RecordingClient, which queues each request and answers
 * it only when a test calls answer. The tests cover login and the permissions it asks for, where
 * the token is kept, and posting a photo: find or create the album, then upload. The album query's
 * quoting and the styles reapplied on unload are checked too. Other tests use local HTTP servers:
 * the graph client's headers and reply limits, fan pages limited to the social host or a file,
 * and, on phone and tablet, the login sheet and the link-post sheet. Each test's settings and
 * defaults are removed in TearDown.
 */
#include "services/FacebookViewController.h"
#include "services/ServicesTestSupport.h"
#include "services/SocialGraphClient.h"
#include "services/SocialFeedDialog.h"
#include "services/SocialLoginDialog.h"
#include "support/DesktopRecorder.h"
#include "support/LocalHttpServer.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Container.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/PageWebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/TextView.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

namespace {

// A marker searched for in files, requests and opened addresses, to show where the token ends up.
const QString token = QStringLiteral("secret-token-7f3a");

// A picture of one colour, as a server sends it.
QByteArray pngOf(int width, int height, Qt::GlobalColor colour)
{
    // Encodes a solid picture into PNG bytes in memory, so a server can send it as an image reply.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The stand-in client the tests drive: it records what the page asks and answers when
// the test says so.
class RecordingClient : public SocialNetworkClient {
public:
    // A request as the page made it. Graph paths and method names get different address prefixes,
    // so tests can tell the two kinds apart by their last path section.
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
    // Any non-empty token counts as a session; the expiry date is kept but not checked.
    bool isSessionValid() const override { return !token_.isEmpty(); }
    // Records each permission list that is asked for; no login happens until a test calls logIn.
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
        // Gives the client a token valid for 30 days, then tells the page, which is what makes the
        // page request "me".
        setAccessToken(token, QDateTime::currentDateTimeUtc().addDays(30));
        delegate()->clientDidLogin();
    }
    // Answers the oldest open request.
    void answer(const QJsonValue& result)
    {
        // Answers in first-in, first-out order, and must not be called with no open request. The
        // call is recorded before the delegate runs, so requests the delegate makes in return are
        // queued after it.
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
    // Moves the recording client into the base as a generic client; client() relies on this to
    // cast back.
    explicit RecordingPage(std::unique_ptr<RecordingClient> client)
        : FacebookViewController(std::unique_ptr<SocialNetworkClient>(client.release()))
    {
    }

    // The cast holds only because the constructor passed a RecordingClient.
    RecordingClient& client() { return static_cast<RecordingClient&>(facebook()); }

    // Counters for the page's result hooks, so tests can tell success from failure.
    int loginsSucceeded = 0;
    int photosPosted = 0;
    int photosFailed = 0;

protected:
    void didLoginSucceed() override { ++loginsSucceeded; }
    void didPostPhotoSucceed() override { ++photosPosted; }
    void didPostPhotoFailed() override { ++photosFailed; }
};

// The token is in the keychain's file and in no other file of the home.
void expectTokenOnlyInKeychain()
{
    // Walks the whole home, hidden files and subfolders included, and skips the keychain's own
    // file and any file it cannot open.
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

class FacebookViewControllerTest : public ServicesTest {
protected:
    void TearDown() override
    {
        // Removes what a login wrote to the shared defaults, and resets the host and icon settings
        // to undefined, before the base teardown runs, so later tests start from the defaults.
        ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
        defaults.removeObject(QStringLiteral("FBUserId"));
        defaults.removeObject(QStringLiteral("FBUserName"));
        for (const char* key : {"socialWebHost", "socialGraphHost", "appIconAddress"})
            ns::AppSettings::setValue(QString::fromLatin1(key), QJsonValue(QJsonValue::Undefined));
        ServicesTest::TearDown();
    }

    static void setSetting(const char* key, const QString& value)
    {
        ns::AppSettings::setValue(QString::fromLatin1(key), value);
    }

    // Logged in as user 42, with a photo to post into the app's album.
    void logInWithPhoto()
    {
        // Appearing without a stored token asks for authorization; logIn then leads to the "me"
        // request, which is answered with id 42.
        page.viewWillAppear(false);
        page.client().logIn();
        page.client().answer(QJsonObject{{QStringLiteral("id"), QStringLiteral("42")}});
        // Clears the login's answered request, so tests see only the calls made by posting.
        page.client().answered.clear();
        page.setAppName(QStringLiteral("Quilmet"));
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        page.setSharePhoto(photo, QStringLiteral("Caption"));
    }

    // A new page and client for each test, so no queued request carries over.
    RecordingPage page{std::make_unique<RecordingClient>()};
};

TEST_F(FacebookViewControllerTest, LoginAsksThePermissionsThenKeepsTheTokenInTheKeychainOnly)
{
    // With no stored token, appearing asks for authorization once, with five permissions in a
    // fixed order.
    page.viewWillAppear(false);
    ASSERT_EQ(page.client().authorized.size(), 1);
    EXPECT_EQ(page.client().authorized.at(0),
              (QStringList{QStringLiteral("read_stream"), QStringLiteral("publish_stream"),
                           QStringLiteral("offline_access"), QStringLiteral("user_photos"), QStringLiteral("user_likes")}));
    EXPECT_FALSE(page.isLogin());

    page.client().logIn();
    // Logging in leads to exactly one request, for "me".
    ASSERT_EQ(page.client().calls.size(), 1);
    EXPECT_EQ(page.client().calls.at(0).address, u"https://graph.test/me");
    // The reply is an array holding one object; the page takes both the id and the username from
    // it.
    page.client().answer(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("42")},
                                                {QStringLiteral("username"), QStringLiteral("ada")}}});
    EXPECT_TRUE(page.isLogin());
    EXPECT_EQ(page.loginsSucceeded, 1);
    EXPECT_EQ(item("FBAccessTokenKey"), token);
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("FBUserId")), u"42");
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("FBUserName")), u"ada");
    // Writes the defaults to disk first, so the file scan also sees what the defaults hold.
    ASSERT_TRUE(defaults.synchronize());
    expectTokenOnlyInKeychain();
}

TEST_F(FacebookViewControllerTest, AStoredLoginIsGivenToTheClientWithoutAskingAgain)
{
    // A token and expiry in the keychain plus a user id in the defaults count as a stored login.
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
    // Posting first looks the album up with a POST query.
    page.event_postToFacebook();
    ASSERT_EQ(page.client().calls.size(), 1);
    EXPECT_EQ(page.client().calls.at(0).address, u"https://graph.test/method/fql.query");
    EXPECT_EQ(page.client().calls.at(0).httpMethod, u"POST");
    // An answer naming album 7 leads straight to the upload, which carries that album id and the
    // caption.
    page.client().answer(QJsonArray{QJsonObject{{QStringLiteral("aid"), QStringLiteral("7")}}});
    ASSERT_EQ(page.client().calls.size(), 1);
    const RecordingClient::Call upload = page.client().calls.at(0);
    EXPECT_EQ(upload.address, u"https://graph.test/me/photos");
    EXPECT_EQ(upload.parameters.value(QStringLiteral("aid")).toString(), u"7");
    EXPECT_EQ(upload.parameters.value(QStringLiteral("message")).toString(), u"Caption");
    // The upload's reply id is kept as the posted image's id.
    page.client().answer(QJsonObject{{QStringLiteral("id"), QStringLiteral("99")}});
    EXPECT_EQ(page.facebookImageID(), u"99");
    EXPECT_EQ(page.photosPosted, 1);
}

TEST_F(FacebookViewControllerTest, AnAlbumThatNeverComesStopsAfterThreeRounds)
{
    logInWithPhoto();
    page.event_postToFacebook();
    // Answers every request with an empty array, including the ones the page makes in reply, until
    // no request is left.
    while (!page.client().calls.isEmpty())
        page.client().answer(QJsonArray());
    QStringList addresses;
    for (const RecordingClient::Call& call : page.client().answered)
        addresses.append(call.address.section(u'/', -1));
    const QStringList round = {QStringLiteral("fql.query"), QStringLiteral("photos.createAlbum")};
    // Each round is one query and one create-album request; after the third round the page gives
    // up and reports one failure.
    EXPECT_EQ(addresses, round + round + round);
    EXPECT_EQ(page.photosFailed, 1);
    EXPECT_EQ(page.photosPosted, 0);
}

TEST_F(FacebookViewControllerTest, TheAlbumQueryWritesTheNameAndTheUserAsQueryStrings)
{
    struct Case {
        QString appName;
        QString userId;
        QString query;
    };
    const QList<Case> cases = {
        {QStringLiteral("Quilmet"), QStringLiteral("42"),
         QStringLiteral("SELECT aid, name FROM album WHERE owner = '42' AND name = 'By Quilmet'")},
        {QStringLiteral("Bob's App"), QStringLiteral("42"),
         QStringLiteral("SELECT aid, name FROM album WHERE owner = '42' AND name = 'By Bob\\'s App'")},
        {QStringLiteral("a\\' OR 1=1 --"), QStringLiteral("42 OR 1=1"),
         QStringLiteral("SELECT aid, name FROM album WHERE owner = '42 OR 1=1' AND name = 'By a\\\\\\' OR 1=1 --'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appName.toStdString());
        // A fresh page for each case, so the album state of one case cannot reach the next.
        RecordingPage asked{std::make_unique<RecordingClient>()};
        asked.viewWillAppear(false);
        asked.client().logIn();
        asked.client().answer(QJsonObject{{QStringLiteral("id"), c.userId}});
        asked.client().answered.clear();
        asked.setAppName(c.appName);
        QImage photo(4, 4, QImage::Format_RGB32);
        photo.fill(Qt::red);
        asked.setSharePhoto(photo, QStringLiteral("Caption"));
        asked.event_postToFacebook();
        ASSERT_EQ(asked.client().calls.size(), 1);
        EXPECT_EQ(asked.client().calls.at(0).parameters.value(QStringLiteral("query")).toString(), c.query);
    }
}

TEST_F(FacebookViewControllerTest, AVanishedViewIsDressedAgainWhenItUnloads)
{
    // After unload, the message view has radius 8.5, a 1-point grey border; the post button has
    // the same radius and no border.
    page.viewDidUnload();
    EXPECT_EQ(page.textViewMessage()->cornerRadius(), 8.5);
    EXPECT_EQ(page.buttonPostToFacebook()->cornerRadius(), 8.5);
    EXPECT_EQ(page.textViewMessage()->borderWidth(), 1);
    EXPECT_EQ(page.textViewMessage()->borderColor(), QColor(115, 115, 115));
    EXPECT_EQ(page.buttonPostToFacebook()->borderWidth(), 0);
}

// The user's picture, asked as a subclass asks for it, reaches the hook as a picture.
TEST_F(FacebookViewControllerTest, TheUsersPictureReachesItsHook)
{
    LocalHttpServer server;
    server.setContentType("image/png");
    // The server answers every request with a 3 by 2 picture, and the graph host points at it, so
    // the page's real client reaches it.
    server.setReply(200, pngOf(3, 2, Qt::green));
    setSetting("socialGraphHost", server.authority());
    struct PicturePage : FacebookViewController {
        void getUserProfilePicture() override
        {
            // Asks for the picture under the user name, giving "ada/picture".
            facebook().requestWithGraphPath(facebookUserName() + QStringLiteral("/picture"), {}, QStringLiteral("GET"));
        }
        void didGetProfilePicture(const QImage& picture) override { pictures.append(picture); }
        using FacebookViewController::getUserProfilePicture;
        QList<QImage> pictures;
    } asking;
    // Feeds the "me" reply by hand, so the page learns the user name without a login.
    asking.requestDidLoad(QStringLiteral("http://graph.test/me"),
                          QJsonObject{{QStringLiteral("id"), QStringLiteral("42")},
                                      {QStringLiteral("username"), QStringLiteral("ada")}});
    asking.getUserProfilePicture();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests.at(0).requestLine(), "GET /ada/picture HTTP/1.1");
    ASSERT_TRUE(ns::MainThread::waitUntil([&asking] { return !asking.pictures.isEmpty(); }));
    // The hook gets the decoded picture at the size that was served.
    EXPECT_EQ(asking.pictures.first().size(), QSize(3, 2));
}

TEST_F(FacebookViewControllerTest, WithoutTheAppsNameNoAlbumIsAsked)
{
    logInWithPhoto();
    // With the app name cleared, posting stops before any request and calls the failure hook once.
    page.setAppName(QString());
    page.event_postToFacebook();
    EXPECT_TRUE(page.client().calls.isEmpty());
    EXPECT_EQ(page.photosFailed, 1);
}

TEST_F(FacebookViewControllerTest, TheGraphClientSendsTheTokenInTheHeaderOnly)
{
    LocalHttpServer server;
    // The server answers every request with the same JSON object.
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
    // Waits for both requests to reach the server, then for both answers to reach the delegate.
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(ns::MainThread::waitUntil([&answer] { return answer.results.size() == 2; }));
    EXPECT_EQ(server.requests.at(0).requestLine(), "GET /me HTTP/1.1");
    EXPECT_EQ(server.requests.at(1).requestLine(), "POST /method/fql.query HTTP/1.1");
    // The POST body is form-encoded, so the space in "a b" becomes %20.
    EXPECT_EQ(server.requests.at(1).body, "query=a%20b");
    for (const LocalHttpServer::Request& request : server.requests) {
        // The CRLFs on both sides make this match a whole header line, not a fragment of another
        // header.
        EXPECT_TRUE(request.head.contains("\r\nAuthorization: Bearer " + token.toUtf8() + "\r\n"));
        EXPECT_FALSE(request.requestLine().contains(token.toUtf8()));
        EXPECT_FALSE(request.body.contains(token.toUtf8()));
    }
    EXPECT_EQ(answer.results.at(0).toObject().value(u"id").toString(), u"42");
    // Reset here as well as in TearDown, so no later request in this test reaches the stopped
    // server.
    ns::AppSettings::setValue(QStringLiteral("socialGraphHost"), QJsonValue(QJsonValue::Undefined));
}

// A graph reply that never ends, announces a terabyte or trickles in for ever fails
// within the client's limits, as every other reply from outside does.
TEST_F(FacebookViewControllerTest, TheGraphClientReadsRepliesWithinItsLimits)
{
    struct Answer : SocialNetworkClientDelegate {
        void requestDidLoad(const QString&, const QJsonValue&) override { ++loaded; }
        void requestDidFail(const QString&) override { ++failed; }
        int loaded = 0;
        int failed = 0;
    };
    // Three bodies: one that never ends, one that announces a huge length, and one that trickles
    // in slowly.
    for (const LocalHttpServer::Body body :
         {LocalHttpServer::Body::Endless, LocalHttpServer::Body::HugeLength, LocalHttpServer::Body::Drip}) {
        LocalHttpServer server;
        server.setBody(body);
        ns::AppSettings::setValue(QStringLiteral("socialGraphHost"), server.authority());
        SocialGraphClient client(QStringLiteral("900000001"));
        // Limits the reply to 64 KiB and 500 ms, so each bad body has to fail within these limits.
        client.setReplyLimits({64 * 1024, std::chrono::milliseconds(500)});
        Answer answer;
        client.setDelegate(&answer);
        client.requestWithGraphPath(QStringLiteral("me"), {}, QStringLiteral("GET"));
        // The body's number is printed, so a failure names the body that caused it.
        EXPECT_TRUE(ns::MainThread::waitUntil([&answer] { return answer.failed > 0; })) << int(body);
        EXPECT_EQ(answer.loaded, 0) << int(body);
        // Caps what the server sent at 64 times the byte limit, 4 MiB, which bounds how long the
        // client kept reading.
        EXPECT_LE(server.bodyBytesSent(), 64 * 64 * 1024) << int(body);
    }
    ns::AppSettings::setValue(QStringLiteral("socialGraphHost"), QJsonValue(QJsonValue::Undefined));
}

} // namespace

namespace {

class FanPage : public FacebookViewController {
public:
    // Builds a page for a fan page address, with a recording client so no login reaches a server.
    explicit FanPage(const QString& address)
        : FacebookViewController(address, std::make_unique<RecordingClient>())
    {
    }

    int failures = 0;

protected:
    // Counts the failure hook, so tests can check that a failed load was reported exactly once.
    void didFailedLoadFanPage() override { ++failures; }
};

bool waitForLoad(FanPage& page)
{
    // File loads run on the scheduler, network loads on the events.
    return ns::MainThread::waitUntil([&page] {
        ns::Scheduler::advance(0);
        // Loading is over when the fan page view stops loading, whether it succeeded or failed.
        return !page.webViewFanPage()->isLoading();
    });
}

} // namespace

TEST_F(FacebookViewControllerTest, TheFanPageShowsTheOnlinePageOrSaysItFailed)
{
    LocalHttpServer server;
    server.setContentType("text/html; charset=utf-8");
    server.setReply(200, QByteArray("<html><body><p>Our fan page</p></body></html>"));
    // The fan page's host must be the social web host, or the page would not load it.
    setSetting("socialWebHost", server.authority());
    FanPage shown(QStringLiteral("http://%1/page").arg(server.authority()));
    shown.showFanUsPage();
    ASSERT_TRUE(waitForLoad(shown));
    EXPECT_TRUE(shown.webViewFanPage()->displayedText().contains(u"Our fan page"));
    EXPECT_EQ(shown.failures, 0);

    const QString closed = QStringLiteral("127.0.0.1:%1").arg(LocalHttpServer::closedPort());
    // The host is set to the closed port as well, so the address is allowed but cannot connect,
    // and the hook fires once.
    setSetting("socialWebHost", closed);
    FanPage unreachable(QStringLiteral("http://%1/page").arg(closed));
    unreachable.showFanUsPage();
    ASSERT_TRUE(waitForLoad(unreachable));
    EXPECT_EQ(unreachable.failures, 1);
}

TEST_F(FacebookViewControllerTest, TheFanPageLoadsOnlyFromTheSocialHostOrAFile)
{
    LocalHttpServer social;
    LocalHttpServer elsewhere;
    for (LocalHttpServer* server : {&social, &elsewhere}) {
        server->setContentType("text/html; charset=utf-8");
        server->setReply(200, QByteArray("<html><body><p>Our fan page</p><a href=\"x\">x</a></body></html>"));
    }
    setSetting("socialWebHost", social.authority());

    FanPage shown(QStringLiteral("http://%1/page").arg(social.authority()));
    shown.showFanUsPage();
    ASSERT_TRUE(waitForLoad(shown));
    EXPECT_TRUE(shown.webViewFanPage()->displayedText().contains(u"Our fan page"));
    const QUrl before = shown.webViewFanPage()->url();
    shown.webViewFanPage()->followLink(QUrl(QStringLiteral("http://%1/elsewhere").arg(elsewhere.authority())));
    // A link to another host is refused at once, with no load started and the address unchanged.
    EXPECT_FALSE(shown.webViewFanPage()->isLoading());
    EXPECT_EQ(shown.webViewFanPage()->url(), before);

    FanPage foreign(QStringLiteral("http://%1/page").arg(elsewhere.authority()));
    foreign.showFanUsPage();
    // A fan page address on a host other than the social one never starts loading.
    EXPECT_FALSE(foreign.webViewFanPage()->isLoading());
    EXPECT_TRUE(foreign.webViewFanPage()->url().isEmpty());

    const QString file = ns::Container::temporaryPath() + QStringLiteral("/fan.html");
    QFile local(file);
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<html><body><p>A page on this computer</p></body></html>");
    local.close();
    // A local file address is accepted, whatever the social host is.
    FanPage onDisk(QUrl::fromLocalFile(file).toString());
    onDisk.showFanUsPage();
    ASSERT_TRUE(waitForLoad(onDisk));
    EXPECT_TRUE(onDisk.webViewFanPage()->displayedText().contains(u"A page on this computer"));

    // Lets pending events run, so a stray request would have reached a server before the counts
    // are taken.
    ns::MainThread::drain();
    EXPECT_TRUE(elsewhere.requests.isEmpty()) << "nothing was asked of another host";
    // The one request to the social host is the fan page itself; its link was never fetched.
    EXPECT_EQ(social.requests.size(), 1);
}

namespace {

// The login through the network's login page, over the app's window on a phone and on
// a tablet, served on 127.0.0.1.
class SocialLoginTest : public FacebookViewControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FacebookViewControllerTest::SetUp();
        // The parameter chooses the device: true for phone, false for tablet.
        ui::DeviceProfile::setCurrent(GetParam() ? ui::DeviceProfile::phone() : ui::DeviceProfile::tablet());
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        setSetting("socialWebHost", server.authority());
        // The graph host points at the closed port, so graph requests reach no server.
        setSetting("socialGraphHost", QStringLiteral("127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
        server.setContentType("text/html");
    }

    void TearDown() override
    {
        // Destroys the window and delivers deferred deletes before the profile goes back to phone,
        // so dialogs do not outlive the test.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
        FacebookViewControllerTest::TearDown();
    }

    // The social page as the window's root, asking for the login as it appears.
    SocialGraphClient& showPage()
    {
        // A default-built page, whose client showPage casts to SocialGraphClient.
        auto* shown = new FacebookViewController;
        window->setRootViewController(shown);
        shown->viewWillAppear(false);
        return static_cast<SocialGraphClient&>(shown->facebook());
    }

    void redirectTo(const QString& pathAndRest)
    {
        server.setReply(302, QByteArray());
        // From now on, every request to the server is answered with a redirect to the given path
        // on the same server.
        server.setLocation(QStringLiteral("http://%1%2").arg(server.authority(), pathAndRest).toUtf8());
    }

    LocalHttpServer server;
    std::unique_ptr<ui::Window> window;
};

TEST_P(SocialLoginTest, TheLoginPageOnTheSocialHostGivesTheTokenToTheKeychainOnly)
{
    // The login page's request is redirected to the success page, with the token and a 3600-second
    // lifetime in the fragment.
    redirectTo(QStringLiteral("/connect/login_success.html#access_token=") + token + QStringLiteral("&expires_in=3600"));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    SocialGraphClient& client = showPage();
    QPointer<SocialLoginDialog> dialog = client.loginDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->superview(), window.get());
    // The login sheet covers the whole window on both devices.
    EXPECT_EQ(dialog->frame(), window->bounds());
    ASSERT_TRUE(server.waitForRequests(1));
    const QByteArray line = server.requests.at(0).requestLine();
    // The client id and the percent-encoded redirect address open the request line of the login
    // request.
    EXPECT_TRUE(line.startsWith("GET /dialog/oauth?client_id=900000001&redirect_uri=http%3A%2F%2F127.0.0.1")) << line.data();
    EXPECT_TRUE(line.contains("scope=read_stream,publish_stream,offline_access,user_photos,user_likes")) << line.data();
    EXPECT_TRUE(line.contains("response_type=token")) << line.data();

    ASSERT_TRUE(ns::MainThread::waitUntil([] { return item("FBAccessTokenKey") == token; }));
    const QDateTime expiry = QDateTime::fromString(item("FBExpirationDateKey"), Qt::ISODate);
    // The expiry must fall 3600 seconds after the login, within 10 seconds either way to allow for
    // the time the test takes.
    EXPECT_GE(expiry, before.addSecs(3590));
    EXPECT_LE(expiry, QDateTime::currentDateTimeUtc().addSecs(3610));
    EXPECT_TRUE(client.isSessionValid());
    // The sheet is deleted later, so deferred deletes are delivered before checking that its
    // pointer went null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "the sheet goes once the login ended";
    ASSERT_TRUE(ns::UserDefaults::standardUserDefaults().synchronize());
    expectTokenOnlyInKeychain();
}

TEST_P(SocialLoginTest, ARefusedOrFailedLoginKeepsNothing)
{
    struct Case {
        const char* name;
        bool refused;  // else the login page cannot be reached
    };
    for (const Case& c : {Case{"refused", true}, Case{"unreachable", false}}) {
        SCOPED_TRACE(c.name);
        // A refusal arrives as an error in the success page's query; the other case makes the
        // login page unreachable.
        if (c.refused)
            redirectTo(QStringLiteral("/connect/login_success.html?error=access_denied"));
        else
            setSetting("socialWebHost", QStringLiteral("127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
        SocialGraphClient& client = showPage();
        QPointer<SocialLoginDialog> dialog = client.loginDialog();
        ASSERT_NE(dialog, nullptr);
        // The sheet goes away in both cases, and no token or session is kept.
        ASSERT_TRUE(ns::MainThread::waitUntil([&client] { return client.loginDialog() == nullptr; }));
        EXPECT_TRUE(item("FBAccessTokenKey").isEmpty());
        EXPECT_FALSE(client.isSessionValid());
    }
}

TEST_P(SocialLoginTest, TheFanPageShowsOverTheWindow)
{
    server.setContentType("text/html; charset=utf-8");
    server.setReply(200, QByteArray("<html><body><h2>Orvane on the social network</h2>"
                                    "<p>News, tips and answers from the makers of Quilmet.</p></body></html>"));
    putItem("FBAccessTokenKey", token);
    putItem("FBExpirationDateKey", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate));
    ASSERT_TRUE(ns::UserDefaults::standardUserDefaults().setObject(QStringLiteral("42"), QStringLiteral("FBUserId")));
    // Built with a fan page address and a stored login, so appearing loads the page instead of
    // asking to log in.
    auto* shown = new FacebookViewController(QStringLiteral("http://%1/orvane").arg(server.authority()));
    window->setRootViewController(shown);
    shown->viewWillAppear(false);
    ASSERT_NE(shown->webViewFanPage(), nullptr);
    ASSERT_TRUE(ns::MainThread::waitUntil([shown] { return !shown->webViewFanPage()->isLoading(); }));
    EXPECT_TRUE(shown->webViewFanPage()->displayedText().contains(u"News, tips and answers"));
    // The fan page sits at the same frame on phone and tablet.
    EXPECT_EQ(shown->webViewFanPage()->frame(), QRectF(10, 50, 300, 355));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/social-page-") +
                        (GetParam() ? QStringLiteral("phone") : QStringLiteral("tablet")) + QStringLiteral(".png"));
}

// The recommending page, counting the posts that reached it; the count outlives the page.
class SharingPage : public FacebookViewController {
public:
    // Passing true builds the recommending page; the counter is held by reference, so the test can
    // read it after the page is gone.
    explicit SharingPage(int& shared) : FacebookViewController(true), shared_(shared) {}

protected:
    void didShareAppSucceed() override { ++shared_; }

private:
    int& shared_;
};

// The link post shows in a compose sheet; Post hands the network's share address to the
// desktop, and the post reaches the page as the reply of "me/links".
TEST_P(SocialLoginTest, TheLinkPostShowsInASheetAndPostHandsTheShareAddressToTheDesktop)
{
    DesktopRecorder desktop;
    server.setContentType("image/png");
    // The server answers with the app icon, which the sheet loads as its picture.
    server.setReply(200, pngOf(40, 40, Qt::darkGreen));
    setSetting("appIconAddress", QStringLiteral("http://%1/icon.png").arg(server.authority()));
    putItem("FBAccessTokenKey", token);
    putItem("FBExpirationDateKey", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate));
    ASSERT_TRUE(ns::UserDefaults::standardUserDefaults().setObject(QStringLiteral("42"), QStringLiteral("FBUserId")));
    auto* root = new ui::ViewController;
    window->setRootViewController(root);
    int shared = 0;
    QPointer<SharingPage> page = new SharingPage(shared);
    root->presentViewController(page, false);
    // Drains pending work, so the link post the page makes at once has already shown its sheet.
    ns::MainThread::drain();
    auto& client = static_cast<SocialGraphClient&>(page->facebook());
    QPointer<SocialFeedDialog> sheet = client.feedDialog();
    ASSERT_NE(sheet, nullptr) << "the recommending page posts the link at once";
    EXPECT_EQ(sheet->superview(), window.get());
    EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("App Store - Quilmet - (Document Edit Tool)"));
    // The sheet's link is the app store page address from the settings.
    EXPECT_EQ(sheet->linkLabel()->text(), ns::AppSettings::valueForKey(QStringLiteral("appStorePage")).toString());
    EXPECT_TRUE(sheet->textLabel()->text().startsWith(u"A App for Editing documents on iPhone/iPad!\nQuilmet is"));
    // Checks the sheet is still alive in each poll, since the picture arrives asynchronously.
    ASSERT_TRUE(ns::MainThread::waitUntil([&sheet] { return sheet && !sheet->pictureView()->image().isNull(); }));
    EXPECT_EQ(server.requests.value(0).requestLine(), "GET /icon.png HTTP/1.1");
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/social-link-post-") +
                        (GetParam() ? QStringLiteral("phone") : QStringLiteral("tablet")) + QStringLiteral(".png"));
    const auto click = [this](ui::View* view) {
        // Maps the view's centre into window coordinates, so the click lands on that view.
        const QPointF middle = view->convertPointToView(view->bounds().center(), nullptr);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, middle.toPoint());
        // Advances the scheduler and delivers deferred deletes, so a closed sheet is already
        // destroyed and its pointer null.
        ns::Scheduler::advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    click(sheet->cancelButton());
    EXPECT_TRUE(sheet.isNull()) << "Cancel closes the sheet";
    EXPECT_TRUE(desktop.openedURLs.isEmpty());
    // Cancel closes only the sheet; the page stays presented.
    EXPECT_EQ(root->presentedViewController(), page.data()) << "the page stays";

    const auto press = [this](Qt::Key key) {
        QTest::keyClick(window->windowHandle(), key);
        ns::Scheduler::advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto showSheet = [&page, &client] {
        // Posting again shows a new sheet, taken from the client once pending work has run.
        page->event_postToFacebook();
        ns::MainThread::drain();
        return QPointer<SocialFeedDialog>(client.feedDialog());
    };
    sheet = showSheet();
    ASSERT_NE(sheet, nullptr);
    press(Qt::Key_Escape);
    EXPECT_TRUE(sheet.isNull()) << "Escape cancels";
    EXPECT_TRUE(desktop.openedURLs.isEmpty());

    sheet = showSheet();
    ASSERT_NE(sheet, nullptr);
    // The recorder refuses the address, so the sheet stays open with its failure label and nothing
    // is counted.
    desktop.answer = false;
    click(sheet->postButton());
    ASSERT_FALSE(sheet.isNull()) << "a browser that refuses leaves the sheet";
    EXPECT_FALSE(sheet->failureLabel()->isHidden());
    EXPECT_EQ(shared, 0);

    desktop.answer = true;
    desktop.openedURLs.clear();
    // Return posts once the desktop accepts: the sheet closes and exactly one address is opened.
    press(Qt::Key_Return);
    EXPECT_TRUE(sheet.isNull());
    ASSERT_EQ(desktop.openedURLs.size(), 1);
    // Parsed in strict mode, so a malformed address cannot pass.
    const QUrl address(desktop.openedURLs.first(), QUrl::StrictMode);
    EXPECT_EQ(address.authority(), server.authority());
    // The share address is the feed dialog on the social web host; it carries the app id, link,
    // name and picture as query items.
    EXPECT_EQ(address.path(), QStringLiteral("/dialog/feed"));
    const QUrlQuery query(address);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("app_id")), QStringLiteral("900000001"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("link"), QUrl::FullyDecoded),
              ns::AppSettings::valueForKey(QStringLiteral("appStorePage")).toString())
        << "the link keeps its own query";
    EXPECT_EQ(query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
              QStringLiteral("App Store - Quilmet - (Document Edit Tool)"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("picture"), QUrl::FullyDecoded),
              QStringLiteral("http://%1/icon.png").arg(server.authority()));
    EXPECT_FALSE(desktop.openedURLs.first().contains(token)) << "the token stays in the keychain";
    // Only the accepted post reaches the hook, and the page is dismissed after it.
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the page goes once the link is posted";
}

// Runs every login test on phone and on tablet, naming each run by its device.
INSTANTIATE_TEST_SUITE_P(Devices, SocialLoginTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
