#include "services/SocialGraphClient.h"

#include "platform/foundation/Log.h"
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
    return !accessToken_.isEmpty() && expirationDate_.isValid() && expirationDate_ > QDateTime::currentDateTimeUtc();
}

void SocialGraphClient::authorize(const QStringList& permissions)
{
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
    send(QLatin1Char('/') + path, parameters, httpMethod);
}

void SocialGraphClient::requestWithMethodName(const QString& method, const QVariantMap& parameters,
                                              const QString& httpMethod)
{
    send(QStringLiteral("/method/") + method, parameters, httpMethod);
}

void SocialGraphClient::dialog(const QString& action, const QVariantMap&)
{
    NSLOG(QStringLiteral("no web dialog on this platform: ") + action);
}

// A picture's bytes go as Base64.
QString SocialGraphClient::formValue(const QVariant& value)
{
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
    const bool post = httpMethod == u"POST";
    if (!post)
        url.setQuery(form);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!accessToken_.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + accessToken_.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(silenceTimeoutMilliseconds);
    QNetworkReply* sent = post ? manager_.post(request, form.toString(QUrl::FullyEncoded).toUtf8())
                               : manager_.get(request);
    auto* reply = new ns::BoundedReply(sent, replyLimits_, this);
    const QString address = url.toString();
    connect(reply, &ns::BoundedReply::finished, this, [this, reply, address] { replyDidEnd(reply, address); });
}

void SocialGraphClient::replyDidEnd(ns::BoundedReply* reply, const QString& address)
{
    reply->deleteLater();
    SocialNetworkClientDelegate* told = delegate();
    if (!told)
        return;
    if (!reply->succeeded()) {
        NSLOG(QStringLiteral("the graph request failed: ") + reply->error());
        told->requestDidFail(address);
        return;
    }
    const QByteArray body = reply->data();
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
    told->requestDidLoad(address, document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
}
