#pragma once

#include "encoding/EncodeObj.h"

#include <QString>

// One row of the encoding list: an encoding, the preview of the file decoded with
// it (or the "NoSupportedEncoding" text), and the upper-cased name it sorts by.
class AvilableEncode {
public:
    static AvilableEncode avilableWithEncode(const EncodeObj& encode, const QString& text);

    const EncodeObj& encode() const { return encode_; }
    void setEncode(const EncodeObj& encode) { encode_ = encode; }

    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }

    QString encodeName() const { return encodeName_; }
    void setEncodeName(const QString& encodeName) { encodeName_ = encodeName; }

private:
    EncodeObj encode_;
    QString text_;
    QString encodeName_;
};
