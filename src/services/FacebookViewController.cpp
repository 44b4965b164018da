/*
 * Drives the social page through the client it owns: each appearance restores a saved login or
 * asks the client to authorize, and the client's answers return through clientDidLogin,
 * requestDidLoad and requestDidLoadData, which route each reply by the path of its address.
 * Posting a photo is a loop of requests: look the album up, create it when none is found, upload
 * into it, and look up again when an upload answers without an id, for at most maximumAlbumRounds
 * lookups. setSharePhoto or setSharePhotoFile must fill the photo parameters first. Recommending
 * opens the feed dialog with the store link, and the fan-page mode covers the view with a filtered
 * web page.
 */
#include "services/FacebookViewController.h"

#include "platform/foundation/AppSettings.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageWebView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewAnimation.h"
#include "services/ServiceAddress.h"
#include "services/SocialGraphClient.h"

#include <QBuffer>
#include <QJsonArray>
#include <QUrl>

namespace {

// Keys of the saved login: token and date go to the keychain, the user's id and name to the user
// defaults.
const QString tokenKey = QStringLiteral("FBAccessTokenKey");
const QString expirationKey = QStringLiteral("FBExpirationDateKey");
const QString userIdKey = QStringLiteral("FBUserId");
const QString userNameKey = QStringLiteral("FBUserName");

// Reads a text setting of the app by its key, such as the application id or the store, icon and
// fan page addresses.
QString setting(const char* key)
{
    return ns::AppSettings::stringForKey(QString::fromLatin1(key));
}

// Quality 50 on Qt's 0 to 100 scale; if encoding fails the bytes stay empty, and decoding them
// later gives a null image that the callers ignore.
QByteArray jpegAtHalfQuality(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 50);
    return bytes;
}

// A text as a string of the query language: in single quotes, a quote or a backslash
// escaped by a backslash.
QString queryString(const QString& text)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added before a quote is
    // not doubled again: O'Br\ien becomes 'O\'Br\\ien'.
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + escaped + u'\'';
}

// A list stands for its first element.
QJsonObject replyObject(const QJsonValue& result)
{
    // An empty list gives an undefined value and so an empty object, which each handler treats as
    // a reply without its key.
    return result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
}

} // namespace

// Every constructor ends here, so the client's replies always come back to this controller, which
// owns the client for its whole life.
FacebookViewController::FacebookViewController(std::unique_ptr<SocialNetworkClient> client)
    : facebook_(std::move(client))
{
    facebook_->setDelegate(this);
}

FacebookViewController::FacebookViewController(bool recommend, std::unique_ptr<SocialNetworkClient> client)
    : FacebookViewController(std::move(client))
{
    isRecommendCofferly_ = recommend;
}

FacebookViewController::FacebookViewController(const QString& fanPage, std::unique_ptr<SocialNetworkClient> client)
    : FacebookViewController(std::move(client))
{
    urlStringPage_ = fanPage;
    // The fan-page mode is marked by 2, which checkIfLogin tests once the session is valid.
    enumFacebookType_ = 2;
}

std::unique_ptr<SocialNetworkClient> FacebookViewController::makeClient()
{
    return std::make_unique<SocialGraphClient>(setting("socialApplicationId"));
}

void FacebookViewController::loadView()
{
    ui::ViewController::loadView();
    // Fixed frames on a 320-point-wide layout; the post button is the only control and starts
    // event_postToFacebook.
    labelTitle_ = new ui::Label(QRectF(20, 20, 280, 30));
    textViewMessage_ = new ui::TextView(QRectF(20, 55, 280, 120));
    buttonPostToFacebook_ = new ui::Button(QRectF(20, 185, 280, 44));
    buttonPostToFacebook_->addTarget(this, [this](ui::Control*) { event_postToFacebook(); },
                                     ui::Control::TouchUpInside);
    for (ui::View* subview : {static_cast<ui::View*>(labelTitle_), static_cast<ui::View*>(textViewMessage_),
                              static_cast<ui::View*>(buttonPostToFacebook_)})
        view()->addSubview(subview);
}

int FacebookViewController::supportedInterfaceOrientations() const
{
    return ui::DeviceProfile::current().supportedOrientationsMask();
}

void FacebookViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    setTitle(QStringLiteral("FaceBook"));
    // The check runs on every appearance, so a missing or expired session starts authorization
    // each time the page shows.
    checkIfLogin();
    configureTexts();
}

void FacebookViewController::configureTexts()
{
    view();
    // In recommend mode there is no caption to type, so the caption view and its label are hidden
    // and the button posts the link.
    textViewMessage_->setHidden(isRecommendCofferly_);
    labelTitle_->setHidden(isRecommendCofferly_);
    labelTitle_->setText(QStringLiteral("Enter your caption here:"));
    buttonPostToFacebook_->setTitle(isRecommendCofferly_ ? QStringLiteral("Post to Wall") : QStringLiteral("Submit"));
}

void FacebookViewController::checkIfLogin()
{
    ns::Keychain& keychain = ns::Keychain::defaultKeychain();
    const QString token = keychain.valueForKey(tokenKey);
    // A missing or unreadable date gives an invalid QDateTime, and then nothing is restored.
    const QDateTime expiration = QDateTime::fromString(keychain.valueForKey(expirationKey), Qt::ISODate);
    const QString userId = ns::UserDefaults::standardUserDefaults().stringForKey(userIdKey);
    // The saved token reaches the client only when token, date and user id are all present;
    // isSessionValid then decides whether it still holds.
    if (!token.isEmpty() && expiration.isValid() && !userId.isEmpty()) {
        facebook_->setAccessToken(token, expiration);
        facebookUserID_ = userId;
    }
    isLogin_ = facebook_->isSessionValid();
    if (!isLogin_) {
        // Authorization answers later through clientDidLogin, so the mode's action waits until the
        // user id arrives in didLoadMe.
        facebook_->authorize({QStringLiteral("read_stream"), QStringLiteral("publish_stream"),
                              QStringLiteral("offline_access"), QStringLiteral("user_photos"),
                              QStringLiteral("user_likes")});
        return;
    }
    // With a valid session the mode's action starts at once: the link dialog for recommend, the
    // fan page for mode 2.
    if (isRecommendCofferly_)
        shareLink();
    if (enumFacebookType_ == 2)
        showFanUsPage();
}

// The token and its date go to the keychain only: never to the preferences, never
// into an address.
void FacebookViewController::clientDidLogin()
{
    ns::Keychain& keychain = ns::Keychain::defaultKeychain();
    // The date write is skipped when the token write fails; either way the profile is still
    // requested, so the session works for this run but is not restored next time.
    if (!keychain.setValue(facebook_->accessToken(), tokenKey) ||
        !keychain.setValue(facebook_->expirationDate().toString(Qt::ISODate), expirationKey))
        warn(QStringLiteral("The login could not be kept: the keychain cannot be written."));
    RequestMe();
}

void FacebookViewController::RequestMe()
{
    facebook_->requestWithGraphPath(QStringLiteral("me"), {}, QStringLiteral("GET"));
}

void FacebookViewController::requestDidLoad(const QString& address, const QJsonValue& result)
{
    // Replies are told apart only by the end of the address's path; the album steps match on their
    // method names.
    const QString path = QUrl(address).path();
    const QJsonObject reply = replyObject(result);
    // A shared link closes the page first and reports success once the dismissal completes.
    if (path.endsWith(u"/me/links"))
        return dismissViewControllerAnimated(true, [this] { didShareAppSucceed(); });
    if (path.endsWith(u"/me/photos"))
        return didUploadPhoto(reply);
    if (path.endsWith(u"/me"))
        return didLoadMe(reply);
    if (path.endsWith(u"fql.query"))
        return didLoadAlbum(reply, false);
    if (path.endsWith(u"photos.createAlbum"))
        return didLoadAlbum(reply, true);
}

// Only the user's picture comes as data.
void FacebookViewController::requestDidLoadData(const QString& address, const QByteArray& data)
{
    // An empty user name is refused, since the suffix would shrink to //picture; otherwise only a
    // path ending in /<username>/picture counts, and undecodable data is dropped.
    if (facebookUserName_.isEmpty() || !QUrl(address).path().endsWith(QLatin1Char('/') + facebookUserName_ + QStringLiteral("/picture")))
        return;
    const QImage picture = QImage::fromData(data);
    if (!picture.isNull())
        didGetProfilePicture(picture);
}

void FacebookViewController::didLoadMe(const QJsonObject& reply)
{
    // A reply without id leaves the stored ids as they were.
    if (!reply.contains(u"id"))
        return;
    facebookUserID_ = reply.value(u"id").toString();
    facebookUserName_ = reply.value(u"username").toString();
    ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
    // Kept so checkIfLogin can restore the login next time together with the keychain token.
    defaults.setObject(facebookUserID_, userIdKey);
    defaults.setObject(facebookUserName_, userNameKey);
    if (isRecommendCofferly_)
        shareLink();
    else
        didLoginSucceed();
    // Set after the callbacks, so shareLink and didLoginSucceed still see the old value.
    isLogin_ = true;
}

void FacebookViewController::event_postToFacebook()
{
    // Without a session the tap only starts authorization; an empty user id means the profile has
    // not arrived yet, and the tap does nothing.
    if (!facebook_->isSessionValid())
        return checkIfLogin();
    if (facebookUserID_.isEmpty())
        return;
    if (isRecommendCofferly_)
        return shareLink();
    // Each post starts the count at zero; RequestAlbum raises it before every lookup.
    albumRounds_ = 0;
    RequestAlbum();
}

void FacebookViewController::event_cancel()
{
    dismissViewControllerAnimated(true);
}

void FacebookViewController::event_Done()
{
    dismissViewControllerAnimated(true);
}

void FacebookViewController::shareLink()
{
    // The link and picture addresses come from the settings.
    dictionaryShareApp_ = {
        {QStringLiteral("name"), QStringLiteral("App Store - Quilmet - (Document Edit Tool)")},
        {QStringLiteral("caption"), QStringLiteral("A App for Editing documents on iPhone/iPad!")},
        {QStringLiteral("description"),
         QStringLiteral("\n Quilmet is a text file editing tool on iPhone and iPad. You can use Quilmet to:Create a new "
                        "Text file.Edit supported text based file. Supported files include: TXT files, C source code, "
                        "HTML files, JAVA source code, log files, Shell scripts, etc.\n")},
        {QStringLiteral("link"), setting("appStorePage")},
        {QStringLiteral("picture"), setting("appIconAddress")}};
    facebook_->dialog(QStringLiteral("feed"), dictionaryShareApp_);
}

void FacebookViewController::likeYou()
{
    // The same feed dialog, carrying the application id and the fan page address instead of the
    // store link.
    facebook_->dialog(QStringLiteral("feed"), {{QStringLiteral("app_id"), setting("socialApplicationId")},
                                               {QStringLiteral("link"), setting("socialFanPage")}});
}

void FacebookViewController::warn(const QString& message)
{
    (new ui::AlertView(QStringLiteral("Warnning!"), message, nullptr, QStringLiteral("OK")))->show();
}

bool FacebookViewController::hasAppName(const char* step)
{
    // A missing app name ends the post: the step's name goes into the warning and
    // didPostPhotoFailed is reported.
    if (!appName_.isEmpty())
        return true;
    warn(QStringLiteral("Need configure share app's name!(%1)").arg(QString::fromLatin1(step)));
    didPostPhotoFailed();
    return false;
}

// The lookup and the creation alternate while the network answers without an album;
// after the last round the post gives up.
void FacebookViewController::RequestAlbum()
{
    if (!hasAppName("RequestAlbum"))
        return;
    // With the limit at 3, the first call makes the count 1; each lookup or upload that yields no
    // id leads back here, and the fourth call makes it 4, which exceeds 3 and fails without a
    // request.
    if (++albumRounds_ > maximumAlbumRounds)
        return didPostPhotoFailed();
    facebook_->requestWithMethodName(QStringLiteral("fql.query"), {{QStringLiteral("query"), albumQuery()}},
                                     QStringLiteral("POST"));
}

QString FacebookViewController::albumQuery() const
{
    // Both values pass through queryString, so a quote in the app name stays inside its string;
    // the album name must match the one RequestCreateAlbum gives.
    return QStringLiteral("SELECT aid, name FROM album WHERE owner = %1 AND name = %2")
        .arg(queryString(facebookUserID_), queryString(QStringLiteral("By ") + appName_));
}

void FacebookViewController::RequestCreateAlbum()
{
    if (!hasAppName("RequestCreateAlbum"))
        return;
    facebook_->requestWithMethodName(QStringLiteral("photos.createAlbum"),
                                     {{QStringLiteral("name"), QStringLiteral("By %1").arg(appName_)},
                                      {QStringLiteral("description"), QStringLiteral("Photos shared from  %1").arg(appName_)}},
                                     QStringLiteral("POST"));
}

void FacebookViewController::didLoadAlbum(const QJsonObject& reply, bool created)
{
    // Without an aid a lookup leads to creation, and a creation back to a lookup, which counts a
    // round.
    if (!reply.contains(u"aid"))
        return created ? RequestAlbum() : RequestCreateAlbum();
    // Read through a QVariant so a string id and a numeric one both become text.
    facebookAlbumID_ = reply.value(u"aid").toVariant().toString();
    RequestUploadPhoto();
}

void FacebookViewController::RequestUploadPhoto()
{
    // Without photo parameters the post only warns; didPostPhotoFailed is not reported on this
    // path.
    if (dictionarySharePhoto_.isEmpty())
        return warn(QStringLiteral("Need configure share photo parameters!(RequestUploadPhoto)"));
    // Copied so the album id joins this request only and the stored parameters stay as set.
    QVariantMap parameters = dictionarySharePhoto_;
    parameters.insert(QStringLiteral("aid"), facebookAlbumID_);
    facebook_->requestWithGraphPath(QStringLiteral("me/photos"), parameters, QStringLiteral("POST"));
}

void FacebookViewController::didUploadPhoto(const QJsonObject& reply)
{
    // An upload answer without id sends the post back to the album lookup, which counts toward the
    // round limit.
    if (!reply.contains(u"id"))
        return RequestAlbum();
    facebookImageID_ = reply.value(u"id").toVariant().toString();
    didPostPhotoSucceed();
}

void FacebookViewController::setSharePhoto(const QImage& photo, const QString& caption)
{
    setSharePicture(QImage::fromData(jpegAtHalfQuality(photo), "JPEG"), caption);
}

void FacebookViewController::setSharePhotoFile(const QString& path, const QString& caption)
{
    // Only a null path returns here; an empty one goes on to the read, which decides.
    if (path.isNull())
        return;
    const std::optional<QByteArray> read = ns::RegularFile::readAll(path);
    if (!read)
        return;
    const QByteArray& data = *read;
    QImage picture = QImage::fromData(data);
    // Files over largePhotoBytes (30720 bytes) are recompressed once before setSharePicture
    // encodes again; a 20000-byte file goes on as decoded.
    if (!picture.isNull() && data.size() > largePhotoBytes)
        picture = QImage::fromData(jpegAtHalfQuality(picture), "JPEG");
    setSharePicture(picture, caption);
}

void FacebookViewController::setSharePicture(const QImage& picture, const QString& caption)
{
    // A null picture, from unreadable data or a failed encoding, leaves the previous photo
    // parameters in place.
    if (picture.isNull())
        return;
    // Scaling to its own size redraws the image with smooth filtering before it is stored as JPEG
    // bytes, with the caption as message.
    const QImage redrawn = picture.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    dictionarySharePhoto_ = {{QStringLiteral("picture"), jpegAtHalfQuality(redrawn)},
                             {QStringLiteral("message"), caption}};
}

// The token never goes into the page's address: the page shows what its own address gives.
void FacebookViewController::showFanUsPage()
{
    // Fixed frames for a 320 by 480 screen: a translucent gray cover over the whole view, the page
    // inset 10 points, and a close button at its top left.
    view()->setFrame(QRectF(0, 0, 320, 480));
    auto* cover = new ui::View(view()->bounds());
    cover->setBackgroundColor(Qt::gray);
    cover->setAlpha(0.325);
    view()->addSubview(cover);
    webViewFanPage_ = new ui::PageWebView(QRectF(10, 50, 300, 355));
    webViewFanPage_->setBackgroundColor(Qt::gray);
    webViewFanPage_->setCornerRadius(10);
    // As delegate the controller filters each load through webViewShouldStartLoadWithRequest and
    // hears failures, which become didFailedLoadFanPage.
    webViewFanPage_->setDelegate(this);
    view()->addSubview(webViewFanPage_);
    auto* close = new ui::Button(QRectF(5, 40, 25, 25));
    close->setImage(ui::Image::named(QStringLiteral("button_closeLikePage.png")));
    close->addTarget(this, [this](ui::Control*) { event_DoneLikePage(); }, ui::Control::TouchUpInside);
    view()->addSubview(close);
    webViewFanPage_->loadRequest(QUrl(urlStringPage_));
}

bool FacebookViewController::webViewShouldStartLoadWithRequest(ui::PageWebView&, const QUrl& url,
                                                               ui::PageWebView::NavigationType)
{
    // Any other address is refused and does not load.
    return url.isLocalFile() || ServiceAddress::isOnHost(url, QStringLiteral("socialWebHost"));
}

void FacebookViewController::viewDidUnload()
{
    // view() is asked first, since loadView creates the subviews dressed here.
    view();
    for (ui::View* rounded : {static_cast<ui::View*>(textViewMessage_), static_cast<ui::View*>(buttonPostToFacebook_)})
        rounded->setCornerRadius(8.5);
    textViewMessage_->setBorderWidth(1);
    textViewMessage_->setBorderColor(QColor(115, 115, 115));
}

void FacebookViewController::webViewDidFailLoadWithError(ui::PageWebView&, const QString&)
{
    didFailedLoadFanPage();
}

void FacebookViewController::event_DoneLikePage()
{
    QPointer<ui::View> page = view();
    // The whole view fades over 0.65 and is removed afterwards; the QPointer skips the removal
    // when the view is gone before the animation ends.
    ui::ViewAnimation::animate(0.65, 0, {}, [page] { page->setAlpha(0); }, [page](bool) {
        if (page)
            page->removeFromSuperview();
    });
}
