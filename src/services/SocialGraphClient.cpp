/*
 * Implements SocialNetworkClient over QNetworkAccessManager. Graph-path and method requests both
 * go through send, which builds the address on the graph host and adds the parameters and the
 * token. send wraps the reply in a BoundedReply whose finished signal reaches replyDidEnd, and
 * replyDidEnd turns the outcome into one delegate call. authorize and dialog each keep at most one
 * sheet open through QPointer members, and their callbacks hold a QPointer to the client so that
 * they are skipped if the client is deleted first.
 */
#include "services/SocialGraphClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"
#include "platform/ui/Window.h"
#include "services/ServiceAddress.h"
#include "services/SocialLoginDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QUrlQuery>

SocialGraphClient::SocialGraphClient(const QString& applicationId) : applicationId_(applicationId) {}

void SocialGraphClient::setAccessToken(const QString& token, const QDateTime& expirationDate)
{
    accessToken_ = token;
    expirationDate_ = expirationDate;
}

bool SocialGraphClient::isSessionValid() const
{
    // A session is valid only with a token and a known expiry still in the future; a null
    // QDateTime counts as expired.
    return !accessToken_.isEmpty() && expirationDate_.isValid() && expirationDate_ > QDateTime::currentDateTimeUtc();
}

void SocialGraphClient::authorize(const QStringList& permissions)
{
    // While a login sheet shows, another call does nothing; the QPointer clears itself when the
    // sheet is deleted.
    if (loginDialog_)
        return;
    const QPointer<SocialGraphClient> self(this);
    loginDialog_ = SocialLoginDialog::show(
        ui::Window::keyWindow(), applicationId_, permissions,
        [self](const std::optional<SocialLoginDialog::Login>& login) {
            if (!self)
                return;
            if (login)
                self->setAccessToken(login->token, login->expirationDate);
            if (SocialNetworkClientDelegate* told = self->delegate())
                login ? told->clientDidLogin() : told->clientDidNotLogin();
        });
}

void SocialGraphClient::requestWithGraphPath(const QString& path, const QVariantMap& parameters,
                                             const QString& httpMethod)
{
    // Graph paths and method names differ only in their prefix: "me" becomes "/me", and method "x"
    // becomes "/method/x".
    send(QLatin1Char('/') + path, parameters, httpMethod);
}

void SocialGraphClient::requestWithMethodName(const QString& method, const QVariantMap& parameters,
                                              const QString& httpMethod)
{
    send(QStringLiteral("/method/") + method, parameters, httpMethod);
}

// One sheet at a time, over what the screen asking for it is still bringing in; a post
// the browser took is the link posted.
void SocialGraphClient::dialog(const QString& action, const QVariantMap& parameters)
{
    if (feedDialog_ || feedDialogPending_)
        return;
    // Set before the deferred call, so calls made before it runs are refused too; showFeedDialog
    // clears it.
    feedDialogPending_ = true;
    const QPointer<SocialGraphClient> self(this);
    // The sheet is shown through ns::onMainThread, and only if the client still exists by then.
    ns::onMainThread([self, action, parameters] {
        if (self)
            self->showFeedDialog(action, parameters);
    });
}

void SocialGraphClient::showFeedDialog(const QString& action, const QVariantMap& parameters)
{
    feedDialogPending_ = false;
    const QPointer<SocialGraphClient> self(this);
    // With no key window, show returns null and has already reported a cancel to the callback.
    feedDialog_ = SocialFeedDialog::show(ui::Window::keyWindow(), action, applicationId_, parameters, [self](bool posted) {
        SocialNetworkClientDelegate* told = self ? self->delegate() : nullptr;
        // A cancel, or a client or delegate that is gone, reports nothing.
        if (!posted || !told)
            return;
        const QUrl links = ServiceAddress::onHost(QStringLiteral("socialGraphHost"), QString::fromLatin1(linksPath));
        // A post the browser took is reported as an empty JSON object from the graph host's links
        // address.
        told->requestDidLoad(links.toString(), QJsonObject());
    });
}

// A picture's bytes go as Base64.
QString SocialGraphClient::formValue(const QVariant& value)
{
    // Other values go through QVariant::toString, so an int 5 becomes "5".
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toBase64());
    return value.toString();
}

// The parameters go in the body of a POST and in the query of a GET; the token only in
// the Authorization header.
void SocialGraphClient::send(const QString& path, const QVariantMap& parameters, const QString& httpMethod)
{
    QUrl url = ServiceAddress::onHost(QStringLiteral("socialGraphHost"), path);
    QUrlQuery form;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        form.addQueryItem(it.key(), formValue(it.value()));
    // Only the exact string "POST" is sent as a post; any other method, "post" included, is sent
    // as a GET.
    const bool post = httpMethod == u"POST";
    if (!post)
        url.setQuery(form);
    QNetworkRequest request(url);
    // AlwaysNetwork skips the cache, so each request reaches the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!accessToken_.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + accessToken_.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // The transfer timeout ends a reply after 30 seconds without data; replyLimits_ separately
    // caps its size and total time.
    request.setTransferTimeout(silenceTimeoutMilliseconds);
    QNetworkReply* sent = post ? manager_.post(request, form.toString(QUrl::FullyEncoded).toUtf8())
                               : manager_.get(request);
    auto* reply = new ns::BoundedReply(sent, replyLimits_, this);
    // The delegate gets the full URL, including a GET's query, and tells the replies apart by it.
    const QString address = url.toString();
    connect(reply, &ns::BoundedReply::finished, this, [this, reply, address] { replyDidEnd(reply, address); });
}

void SocialGraphClient::replyDidEnd(ns::BoundedReply* reply, const QString& address)
{
    // Deferred deletion keeps the reply usable for the rest of this method.
    reply->deleteLater();
    SocialNetworkClientDelegate* told = delegate();
    // With no delegate the reply is dropped unread.
    if (!told)
        return;
    if (!reply->succeeded()) {
        NSLOG(QStringLiteral("the graph request failed: ") + reply->error());
        told->requestDidFail(address);
        return;
    }
    const QByteArray body = reply->data();
    // An image content type is passed on as raw bytes, before any JSON parsing.
    if (reply->reply()->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("image/"))) {
        told->requestDidLoadData(address, body);
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        told->requestDidFail(address);
        return;
    }
    // A top-level array is passed as it is; anything else is passed as an object.
    told->requestDidLoad(address, document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
}
