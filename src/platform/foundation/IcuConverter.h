#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace ns {

// Strict conversions through one ICU converter, opened for each call so that any
// thread may convert at any time. Invalid or cut-short bytes and characters the
// converter cannot represent stop the conversion, which then fails as a whole.
class IcuConverter {
public:
    static bool opens(const char* converterName);
    static std::optional<QString> toText(QByteArrayView bytes, const char* converterName);
    static std::optional<QByteArray> fromText(const QString& text, const char* converterName);
    // UTF-8 through ICU's string function rather than a converter.
    static std::optional<QString> utf8ToText(QByteArrayView bytes);
};

} // namespace ns
