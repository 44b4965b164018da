#pragma once

#include <QString>

// One text encoding as the screens hold it: its number in ns::StringEncoding and its
// display name. A plain value; where there may be no encoding, it is held in a
// std::optional and "no encoding" is std::nullopt.
class EncodeObj {
public:
    static EncodeObj encoding(quint64 encoding, const QString& name);

    quint64 encoding() const { return encoding_; }
    void setEncoding(quint64 encoding) { encoding_ = encoding; }

    QString encodingName() const { return encodingName_; }
    void setEncodingName(const QString& encodingName) { encodingName_ = encodingName; }

    QString description() const;

    bool operator==(const EncodeObj& other) const = default;

private:
    quint64 encoding_ = 0;
    QString encodingName_;
};
