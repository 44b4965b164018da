#pragma once

#include "platform/foundation/BoundedReply.h"
#include "platform/ui/Image.h"

#include <QUrl>

// A picture named by a web address in a service's reply or a post: fetched over http
// or https only (no file or other scheme is read), within a size and a time.
class WebPicture {
public:
    WebPicture() = delete;

    static constexpr ns::BoundedReply::Limits limits{2 * 1024 * 1024, std::chrono::seconds(30)};
    static constexpr int idleTimeoutMilliseconds = 10000;

    static bool isWebAddress(const QUrl& url);
    // Fetched on the calling thread, which must not be the main thread; a null image
    // when it fails.
    static ui::Image fetch(const QUrl& url, ns::BoundedReply::Limits limits = WebPicture::limits);
};
