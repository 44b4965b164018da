/*
 * Parses JSON bytes into a document only after a cheap pre-scan has measured how deeply arrays and
 * objects nest, and reports why through an optional error string. parse calls nestingDepth first,
 * so input deeper than maximumNestingDepth never reaches the Qt parser.
 */
#include "platform/foundation/JsonReader.h"

#include "platform/foundation/NestingDepth.h"

#include <QJsonParseError>

namespace ns {

int JsonReader::nestingDepth(const QByteArray& bytes)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (inString) {
            // A backslash inside a string skips the next byte, so an escaped quote does not end
            // the string and brackets after it still count as string text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Example: {"a":[1]} reaches depth 2 at the "[", so 2 is returned.
            deepest = qMax(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<QJsonDocument> JsonReader::parse(const QByteArray& bytes, QString* error)
{
    // Too-deep input is refused without parsing; malformed input that passes this check is left to
    // fromJson to report.
    if (nestingDepth(bytes) > maximumNestingDepth) {
        if (error)
            *error = QStringLiteral("nested more than %1 deep").arg(maximumNestingDepth);
        return std::nullopt;
    }
    QJsonParseError parseError{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return std::nullopt;
    }
    return document;
}

} // namespace ns
