#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <optional>

namespace ns {

// JSON read from a file or a reply: the document, or nothing (and why, in `error`) when
// it does not parse or nests deeper than the app's nesting limit.
class JsonReader {
public:
    JsonReader() = delete;

    static std::optional<QJsonDocument> parse(const QByteArray& bytes, QString* error = nullptr);
    // The deepest nesting of arrays and objects, counted outside strings.
    static int nestingDepth(const QByteArray& bytes);
};

} // namespace ns
