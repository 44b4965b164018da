#pragma once

#include "encoding/EncodeObj.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A file's text as it was decoded, with what a save needs to give the file back as it
// was read: the bytes at its end that did not decode (written back after the text,
// like its byte-order mark), and all the bytes read (written unchanged while the text
// is the text that was loaded, since several byte forms may decode to one character).
struct DecodedFile {
    QString text;
    std::optional<EncodeObj> encoding;
    QByteArray droppedTail;
    QByteArray loadedBytes;
};
