#include "encoding/EditedSpan.h"

namespace {

using ns::StringEncoding;

// The converted text without the byte-order mark the encoder puts in front.
std::optional<QByteArray> unmarkedBytes(const QString& text, StringEncoding::Number encoding)
{
    std::optional<QByteArray> bytes = StringEncoding::encode(text, encoding);
    const QByteArray mark = StringEncoding::byteOrderMark(encoding);
    if (bytes && !mark.isEmpty() && bytes->startsWith(mark))
        bytes->remove(0, mark.size());
    return bytes;
}

// The number of bytes at the start (or the end) of `body` that read as `text`: the
// converter's own length when its bytes are those, else that length checked by
// reading the bytes there.
std::optional<qsizetype> lengthReadingAs(const QString& text, QByteArrayView body, bool fromEnd,
                                         StringEncoding::Number encoding)
{
    const std::optional<QByteArray> converted = unmarkedBytes(text, encoding);
    if (!converted || converted->size() > body.size())
        return std::nullopt;
    const qsizetype length = converted->size();
    const QByteArrayView piece = fromEnd ? body.last(length) : body.first(length);
    if (piece == *converted || StringEncoding::decode(piece, encoding) == text)
        return length;
    return std::nullopt;
}

// The mark a read removes and a write puts back; nothing when the encoding has none. A
// file in the other byte order is written whole in the encoder's order.
std::optional<qsizetype> markLength(const QByteArray& bytes, StringEncoding::Number encoding)
{
    const QByteArray mark = StringEncoding::byteOrderMark(encoding);
    if (mark.isEmpty())
        return 0;
    if (bytes.startsWith(mark))
        return mark.size();
    const bool otherOrder = mark.size() == 2 ? bytes.startsWith(QByteArrayView("\xFE\xFF", 2))
                                             : bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
    return otherOrder ? std::nullopt : std::optional<qsizetype>(0);
}

} // namespace

bool EditedSpan::cutsBetweenCharacters(StringEncoding::Number encoding)
{
    return encoding != StringEncoding::ISO2022JP && encoding != StringEncoding::ISO2022KR
        && encoding != StringEncoding::ISO2022CN && encoding != StringEncoding::HZGB2312;
}

EditedSpan::Ends EditedSpan::sharedEnds(const QString& loadedText, const QString& text)
{
    const qsizetype shorter = qMin(loadedText.size(), text.size());
    qsizetype start = 0;
    while (start < shorter && loadedText.at(start) == text.at(start))
        ++start;
    if (start > 0 && loadedText.at(start - 1).isHighSurrogate())
        --start;
    qsizetype end = 0;
    while (end < shorter - start
           && loadedText.at(loadedText.size() - 1 - end) == text.at(text.size() - 1 - end))
        ++end;
    if (end > 0 && loadedText.at(loadedText.size() - end).isLowSurrogate())
        --end;
    return {start, end};
}

std::optional<QByteArray> EditedSpan::bytesKeepingTheRest(const QString& text, const QString& loadedText,
                                                          const QByteArray& loadedBytes,
                                                          StringEncoding::Number encoding)
{
    if (!cutsBetweenCharacters(encoding))
        return std::nullopt;
    const std::optional<qsizetype> mark = markLength(loadedBytes, encoding);
    if (!mark)
        return std::nullopt;
    const QByteArrayView body = QByteArrayView(loadedBytes).sliced(*mark);
    const Ends ends = sharedEnds(loadedText, text);
    const std::optional<qsizetype> head = lengthReadingAs(loadedText.first(ends.sharedStart), body, false, encoding);
    const std::optional<qsizetype> tail = lengthReadingAs(loadedText.last(ends.sharedEnd), body, true, encoding);
    if (!head || !tail || *head + *tail > body.size())
        return std::nullopt;
    const std::optional<QByteArray> span =
        unmarkedBytes(text.sliced(ends.sharedStart, text.size() - ends.sharedStart - ends.sharedEnd), encoding);
    if (!span)
        return std::nullopt;
    return loadedBytes.first(*mark + *head) + *span + body.last(*tail).toByteArray();
}
