#pragma once

#include "platform/foundation/StringEncoding.h"

#include <QLatin1StringView>
#include <QList>

// The languages text in a code page is written in, as ICU locale codes: those whose
// letters the page holds and whose writers used it. None for the encodings of all of
// Unicode, for ASCII and for an unknown encoding.
class PageLanguages {
public:
    static QList<QLatin1StringView> of(ns::StringEncoding::Number page);
    // Every language some page is for.
    static QList<QLatin1StringView> all();
};
