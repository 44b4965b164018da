#pragma once

#include "platform/foundation/BoundedReply.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

// One request sent and waited for on the calling thread, which must not be the main
// thread. The wait ends early, as a failure, when the thread is asked to quit, and the
// quit is not held by the request's connection.
class SynchronousRequest {
public:
    struct Reply {
        QByteArray data;
        QString error;  // empty on success
        bool succeeded() const { return error.isEmpty(); }
    };

    SynchronousRequest() = delete;

    // A reply whose status is not 2xx is a failure as well, its body dropped, and so is
    // one past the limits.
    static Reply get(const QNetworkRequest& request, ns::BoundedReply::Limits limits);
};
