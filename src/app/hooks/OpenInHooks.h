#pragma once

#include <QString>

// Open-In's classification of an incoming URL.
class OpenInHooks {
public:
    enum Kind { Unknown = 0, CloudStorageCallback = 1, HandOverScheme = 2, FileURL = 3 };

    virtual ~OpenInHooks() = default;

    // The kind Open-In tells from the URL's text, as it came.
    virtual int assertOpenInType(const QString& absoluteString);
};
