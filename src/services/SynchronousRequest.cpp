#include "services/SynchronousRequest.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

SynchronousRequest::Reply SynchronousRequest::get(const QNetworkRequest& request, ns::BoundedReply::Limits limits)
{
    QNetworkAccessManager manager;
    ns::BoundedReply reply(manager.get(request), limits);
    QEventLoop loop;
    QObject::connect(&reply, &ns::BoundedReply::finished, &loop, &QEventLoop::quit);
    // The thread's quit() ends this loop as well, even before it starts.
    if (!reply.isFinished() && !QThread::currentThread()->isInterruptionRequested())
        loop.exec();
    if (!reply.isFinished())
        return {{}, QStringLiteral("the request was stopped")};
    return {reply.data(), reply.error()};
}
