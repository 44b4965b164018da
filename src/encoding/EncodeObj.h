#pragma once

#include "platform/foundation/StringEncoding.h"

#include <QString>

// One text encoding as the screens hold it: its number in ns::StringEncoding and its
// display name. A plain value; where there may be no encoding, it is held in a
// std::optional and "no encoding" is std::nullopt.
class EncodeObj {
public:
    static EncodeObj encoding(ns::StringEncoding::Number encoding, const QString& name);

    ns::StringEncoding::Number encoding() const { return encoding_; }
    void setEncoding(ns::StringEncoding::Number encoding) { encoding_ = encoding; }

    QString encodingName() const { return encodingName_; }
    void setEncodingName(const QString& encodingName) { encodingName_ = encodingName; }

    QString description() const;

    bool operator==(const EncodeObj& other) const = default;

private:
    ns::StringEncoding::Number encoding_ = ns::StringEncoding::Invalid;
    QString encodingName_;
};
