#pragma once

#include <QUrl>

// Open-In's classification of an incoming URL.
class OpenInHooks {
public:
    enum Kind { Unknown = 0, CloudStorageCallback = 1, HandOverScheme = 2, FileURL = 3 };

    virtual ~OpenInHooks() = default;

    // Until Open-In knows the hand-over and cloud-storage schemes, only a file URL is
    // recognised.
    virtual int assertOpenInType(const QUrl& url);
};
