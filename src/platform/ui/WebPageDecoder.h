#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// Turns the bytes of a page into its text, as a browser does for a local file that
// names no encoding of its own in a header: a byte-order mark first, then UTF-8 when
// the bytes are UTF-8, then (for HTML) the charset of its meta tag, else Latin-1,
// which reads any bytes.
class WebPageDecoder {
public:
    static QString decodeHtml(const QByteArray& bytes);
    static QString decodePlainText(const QByteArray& bytes);

    // The charset named by a meta tag within the first 1024 bytes, or an empty string.
    static QString metaCharset(const QByteArray& bytes);

private:
    static QString decode(const QByteArray& bytes, bool readsMeta);
};

} // namespace ui
