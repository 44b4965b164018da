/*
 * Runs a single JSON request. RequestService builds the caller and posts a request with no body;
 * the bounded reply's finished signal leads to connectionDidEnd, which either fails or passes the
 * text to dealWithResponse to parse. Every path ends in endWithData, which tells the delegate if
 * it still exists and then schedules the caller's deletion. A returned pointer therefore stays
 * usable only until control goes back to the event loop.
 */
#include "services/InterfaceCaller.h"

#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringFormat.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

InterfaceCaller::InterfaceCaller(InterfaceCallerDelegate* delegate)
{
    delegate_.set(delegate);
}

InterfaceCaller* InterfaceCaller::RequestService(const QString& address, InterfaceCallerDelegate* delegate,
                                                 ns::BoundedReply::Limits limits)
{
    auto* caller = new InterfaceCaller(delegate);
    const QUrl url(address);
    // An address without a scheme or host is rejected before any network use, and the delegate
    // hears of the failure synchronously, inside this call.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        NSLOG(QStringLiteral("theConnection is NULL"));
        caller->endWithData(std::nullopt);
        return nullptr;
    }
    QNetworkRequest request(url);
    // The request always goes to the network and ignores any cached reply; a transfer that stalls
    // for 10 seconds is aborted.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(timeoutMilliseconds);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/json"));
    // The reply is parented to the caller, so it is deleted along with the caller.
    auto* reply = new ns::BoundedReply(caller->manager_.post(request, QByteArray()), limits, caller);
    connect(reply, &ns::BoundedReply::finished, caller, [caller, reply] { caller->connectionDidEnd(reply); });
    NSLOG(QStringLiteral("theConnection called"));
    return caller;
}

// A status outside 2xx or a reply past the limits fails like a broken connection.
void InterfaceCaller::connectionDidEnd(ns::BoundedReply* reply)
{
    // Deleted later and not at once, because this runs from a handler of the reply's own finished
    // signal.
    reply->deleteLater();
    if (!reply->succeeded()) {
        NSLOG(ns::StringFormat::with(QStringLiteral("connection error: %@"), reply->error()));
        endWithData(std::nullopt);
        return;
    }
    const QString text = QString::fromUtf8(reply->data());
    NSLOG(ns::StringFormat::with(QStringLiteral("\nconnectionDidFinishLoading -- \nwholeResults:(\n%@\n)"), text));
    dealWithResponse(text);
}

void InterfaceCaller::dealWithResponse(const QString& text)
{
    // Text that is not valid JSON gives nullopt, and the delegate receives it just as it would a
    // failed connection.
    const std::optional<QJsonDocument> document = ns::JsonReader::parse(text.toUtf8());
    NSLOG(ns::StringFormat::with(QStringLiteral("Result:(\n%@)"),
                                 document ? QString::fromUtf8(document->toJson()) : QStringLiteral("(null)")));
    endWithData(document);
}

void InterfaceCaller::endWithData(const std::optional<QJsonDocument>& data)
{
    if (InterfaceCallerDelegate* delegate = delegate_.get())
        delegate->interfaceCallerEndWithData(*this, data);
    // Deletion is deferred so the delegate can still use the caller reference during its callback.
    deleteLater();
}

void InterfaceCaller::writeTempLog(const QString& message)
{
    NSLOG(ns::StringFormat::with(QStringLiteral("===---->--->-->->: %@"), message));
}
