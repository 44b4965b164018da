/*
 * Accepts only http or https URLs with a host, fetches them through SynchronousRequest on the
 * calling thread, and decodes the body into an image. Any refusal or failure gives a null image.
 */
#include "services/WebPicture.h"

#include "platform/foundation/Log.h"
#include "services/SynchronousRequest.h"

#include <QNetworkRequest>

bool WebPicture::isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

ui::Image WebPicture::fetch(const QUrl& url, ns::BoundedReply::Limits limits)
{
    if (!isWebAddress(url))
        return ui::Image();
    QNetworkRequest request(url);
    // A transfer that sends nothing for this long is ended and comes back as a failed reply.
    request.setTransferTimeout(idleTimeoutMilliseconds);
    const SynchronousRequest::Reply reply = SynchronousRequest::get(request, limits);
    if (!reply.succeeded()) {
        NSLOG(QStringLiteral("a picture did not load: %1").arg(reply.error));
        return ui::Image();
    }
    return ui::Image::fromData(reply.data);
}
