#include "services/InterfaceCaller.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

InterfaceCaller::InterfaceCaller(InterfaceCallerDelegate* delegate)
{
    delegate_.set(delegate);
}

InterfaceCaller* InterfaceCaller::RequestService(const QString& address, InterfaceCallerDelegate* delegate)
{
    auto* caller = new InterfaceCaller(delegate);
    const QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        NSLOG(QStringLiteral("theConnection is NULL"));
        caller->endWithData(std::nullopt);
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(timeoutMilliseconds);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/json"));
    QNetworkReply* reply = caller->manager_.post(request, QByteArray());
    connect(reply, &QNetworkReply::finished, caller, [caller, reply] { caller->connectionDidEnd(reply); });
    NSLOG(QStringLiteral("theConnection called"));
    return caller;
}

// A status outside 2xx fails like a broken connection: its body is no reply.
void InterfaceCaller::connectionDidEnd(QNetworkReply* reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        const QString error = reply->error() != QNetworkReply::NoError
                                  ? reply->errorString()
                                  : QStringLiteral("the server answered with status %1").arg(status);
        NSLOG(ns::StringFormat::with(QStringLiteral("connection error: %@"), error));
        endWithData(std::nullopt);
        return;
    }
    const QString text = QString::fromUtf8(reply->readAll());
    NSLOG(ns::StringFormat::with(QStringLiteral("\nconnectionDidFinishLoading -- \nwholeResults:(\n%@\n)"), text));
    dealWithResponse(text);
}

void InterfaceCaller::dealWithResponse(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    const bool parsed = error.error == QJsonParseError::NoError;
    NSLOG(ns::StringFormat::with(QStringLiteral("Result:(\n%@)"),
                                 parsed ? QString::fromUtf8(document.toJson()) : QStringLiteral("(null)")));
    endWithData(parsed ? std::optional<QJsonDocument>(document) : std::nullopt);
}

void InterfaceCaller::endWithData(const std::optional<QJsonDocument>& data)
{
    if (InterfaceCallerDelegate* delegate = delegate_.get())
        delegate->interfaceCallerEndWithData(*this, data);
    deleteLater();
}

void InterfaceCaller::writeTempLog(const QString& message)
{
    NSLOG(ns::StringFormat::with(QStringLiteral("===---->--->-->->: %@"), message));
}
