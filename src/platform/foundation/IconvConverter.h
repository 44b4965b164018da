#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace ns {

// Strict conversions through glibc's iconv, for the encodings ICU lacks. Invalid or
// cut-short bytes and characters the encoding cannot represent make the whole
// conversion fail; nothing is transliterated or skipped.
class IconvConverter {
public:
    static bool opens(const char* charsetName);
    static std::optional<QString> toText(QByteArrayView bytes, const char* charsetName);
    static std::optional<QByteArray> fromText(const QString& text, const char* charsetName);
};

} // namespace ns
