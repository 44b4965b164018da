#pragma once

#include <QByteArrayView>

namespace ns {

// Strict UTF-8 validity: no overlong forms, no surrogates, nothing above U+10FFFF.
class Utf8Validator {
public:
    enum class Result {
        Valid,
        CutAtEnd,   // valid, but the last character is cut short
        Invalid,
    };

    static Result validate(QByteArrayView bytes);
};

} // namespace ns
