/*
 * Picks a page's encoding in a fixed order and decodes with it. A byte-order mark comes first
 * (decodeMarked), then UTF-8 checked over the whole input, then, for HTML only, the charset
 * metaCharset finds near the start. Latin-1 is the last resort, since it maps every byte to a
 * character.
 */
#include "platform/ui/WebPageDecoder.h"

#include "platform/foundation/StringEncoding.h"
#include "platform/foundation/Utf8Validator.h"

#include <QRegularExpression>

#include <optional>

namespace ui {

namespace {

constexpr qsizetype prescanLength = 1024;

std::optional<QString> decodeMarked(const QByteArray& bytes)
{
    // A three-byte mark is dropped and the rest read as UTF-8; either two-byte mark goes to the
    // UTF-16 decoder with the mark still in place.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return ns::StringEncoding::decode(bytes, ns::StringEncoding::UTF16);
    return std::nullopt;
}

} // namespace

QString WebPageDecoder::decodeHtml(const QByteArray& bytes)
{
    return decode(bytes, true);
}

QString WebPageDecoder::decodePlainText(const QByteArray& bytes)
{
    return decode(bytes, false);
}

QString WebPageDecoder::decode(const QByteArray& bytes, bool readsMeta)
{
    if (const std::optional<QString> marked = decodeMarked(bytes))
        return *marked;
    // The whole file is here: a character cut at its end is not UTF-8.
    if (ns::Utf8Validator::validate(bytes) == ns::Utf8Validator::Result::Valid)
        return QString::fromUtf8(bytes);
    if (readsMeta) {
        // A name that maps to no encoding, or an encoding that cannot decode the bytes, falls
        // through to Latin-1.
        const ns::StringEncoding::Number named = ns::StringEncoding::encodingForIanaCharsetName(metaCharset(bytes));
        if (named != ns::StringEncoding::Invalid) {
            if (const std::optional<QString> text = ns::StringEncoding::decode(bytes, named))
                return *text;
        }
    }
    return QString::fromLatin1(bytes);
}

QString WebPageDecoder::metaCharset(const QByteArray& bytes)
{
    static const QRegularExpression meta(
        QStringLiteral("<meta\\b[^>]*?charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:\\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Reading the prefix as Latin-1 turns any bytes into a string; both <meta charset="utf-8"> and
    // content="text/html; charset=iso-8859-1" yield the bare name.
    const QRegularExpressionMatch match = meta.match(QString::fromLatin1(bytes.left(prescanLength)));
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace ui
