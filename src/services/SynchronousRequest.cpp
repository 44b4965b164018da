#include "services/SynchronousRequest.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <memory>

namespace {

SynchronousRequest::Reply replyOf(QNetworkReply& reply)
{
    if (!reply.isFinished())
        return {{}, QStringLiteral("the request was stopped")};
    if (reply.error() != QNetworkReply::NoError)
        return {{}, reply.errorString()};
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return {{}, QStringLiteral("the server answered with status %1").arg(status)};
    return {reply.readAll(), {}};
}

} // namespace

SynchronousRequest::Reply SynchronousRequest::get(const QNetworkRequest& request)
{
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The thread's quit() ends this loop as well, even before it starts.
    if (!reply->isFinished() && !QThread::currentThread()->isInterruptionRequested())
        loop.exec();
    Reply answer = replyOf(*reply);
    if (!reply->isFinished())
        reply->abort();
    return answer;
}
