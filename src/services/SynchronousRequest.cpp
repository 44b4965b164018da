#include "services/SynchronousRequest.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>

#include <memory>

namespace {

// A manager that goes waits up to 5 s for its connection thread, which a reply whose
// header fields never end keeps busy. At a quit the process ends it instead: the
// manager is left to it, so that the quit is not held.
void letGo(std::unique_ptr<QNetworkAccessManager> manager)
{
    if (QThread::currentThread()->isInterruptionRequested())
        (void)manager.release();
}

} // namespace

SynchronousRequest::Reply SynchronousRequest::get(const QNetworkRequest& request, ns::BoundedReply::Limits limits)
{
    auto manager = std::make_unique<QNetworkAccessManager>();
    Reply answer{{}, QStringLiteral("the request was stopped")};
    {
        ns::BoundedReply reply(manager->get(request), limits);
        QEventLoop loop;
        QObject::connect(&reply, &ns::BoundedReply::finished, &loop, &QEventLoop::quit);
        // The thread's quit() ends this loop as well, even before it starts.
        if (!reply.isFinished() && !QThread::currentThread()->isInterruptionRequested())
            loop.exec();
        if (reply.isFinished())
            answer = {reply.data(), reply.error()};
    }
    letGo(std::move(manager));
    return answer;
}
