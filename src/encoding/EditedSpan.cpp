#include "encoding/EditedSpan.h"

#include "encoding/Utf8Match.h"

#include <cstring>
#include <vector>

namespace {

using ns::StringEncoding;

// Units compared at a time while the texts agree.
constexpr qsizetype compareBlock = 4096;
// Units converted at a time while the bytes of a shared end are looked for: a piece's
// bytes fit in a buffer that the heap hands out again, rather than fresh pages.
constexpr qsizetype convertPiece = 32 * 1024;

qsizetype sameUnitsFromStart(QStringView one, QStringView other)
{
    const qsizetype shorter = qMin(one.size(), other.size());
    qsizetype same = 0;
    while (same + compareBlock <= shorter
           && std::memcmp(one.data() + same, other.data() + same, compareBlock * sizeof(QChar)) == 0)
        same += compareBlock;
    while (same < shorter && one[same] == other[same])
        ++same;
    return same;
}

qsizetype sameUnitsFromEnd(QStringView one, QStringView other)
{
    const qsizetype shorter = qMin(one.size(), other.size());
    const QChar* oneEnd = one.data() + one.size();
    const QChar* otherEnd = other.data() + other.size();
    qsizetype same = 0;
    while (same + compareBlock <= shorter
           && std::memcmp(oneEnd - same - compareBlock, otherEnd - same - compareBlock, compareBlock * sizeof(QChar))
                  == 0)
        same += compareBlock;
    while (same < shorter && oneEnd[-same - 1] == otherEnd[-same - 1])
        ++same;
    return same;
}

// The converted text without the byte-order mark the encoder puts in front.
std::optional<QByteArray> unmarkedBytes(const QString& text, StringEncoding::Number encoding)
{
    std::optional<QByteArray> bytes = StringEncoding::encode(text, encoding);
    const QByteArray mark = StringEncoding::byteOrderMark(encoding);
    if (bytes && !mark.isEmpty() && bytes->startsWith(mark))
        bytes->remove(0, mark.size());
    return bytes;
}

// Where the text is cut into pieces for converting: after a line feed about a piece's
// length apart, so that no run of characters that a converter takes together is cut.
std::vector<qsizetype> pieceCuts(QStringView text)
{
    std::vector<qsizetype> cuts{0};
    while (cuts.back() < text.size()) {
        const qsizetype from = cuts.back();
        const qsizetype lineFeed = text.size() - from > convertPiece ? text.indexOf(u'\n', from + convertPiece) : -1;
        cuts.push_back(lineFeed < 0 ? text.size() : lineFeed + 1);
    }
    return cuts;
}

// The number of bytes at the start (or the end) of `body` that are the text converted
// piece by piece; nothing as soon as a piece's bytes differ.
std::optional<qsizetype> lengthConvertingAs(QStringView text, QByteArrayView body, bool fromEnd,
                                            StringEncoding::Number encoding)
{
    const std::vector<qsizetype> cuts = pieceCuts(text);
    const qsizetype pieces = qsizetype(cuts.size()) - 1;
    qsizetype length = 0;
    for (qsizetype index = 0; index < pieces; ++index) {
        const qsizetype piece = fromEnd ? pieces - 1 - index : index;
        const std::optional<QByteArray> converted =
            unmarkedBytes(text.sliced(cuts[piece], cuts[piece + 1] - cuts[piece]).toString(), encoding);
        if (!converted || converted->size() > body.size() - length)
            return std::nullopt;
        const qsizetype at = fromEnd ? body.size() - length - converted->size() : length;
        if (body.sliced(at, converted->size()) != *converted)
            return std::nullopt;
        length += converted->size();
    }
    return length;
}

// In a page of one byte a character (the encodings other than UTF-8 whose decode knows
// its length before decoding): the number of bytes at the start (or the end) of `body`
// that decode as `text`, one byte a unit, looked up a piece at a time into the same room;
// nothing where they decode otherwise or the encoding is not such a page.
std::optional<qsizetype> lengthDecodingByPageAs(QStringView text, QByteArrayView body, bool fromEnd,
                                                StringEncoding::Number encoding)
{
    if (encoding == StringEncoding::UTF8 || text.size() > body.size())
        return std::nullopt;
    const QByteArrayView bytes = fromEnd ? body.last(text.size()) : body.first(text.size());
    if (StringEncoding::unitCount(bytes, encoding) != text.size())
        return std::nullopt;
    std::vector<char16_t> room(size_t(qMin(text.size(), convertPiece)));
    for (qsizetype at = 0; at < bytes.size(); at += convertPiece) {
        const qsizetype length = qMin(convertPiece, bytes.size() - at);
        if (!StringEncoding::decodeInto(bytes.sliced(at, length), encoding, room.data(), length)
            || std::memcmp(room.data(), text.utf16() + at, size_t(length) * sizeof(char16_t)) != 0)
            return std::nullopt;
    }
    return bytes.size();
}

// The number of bytes at the start (or the end) of `body` that read as `text`: the
// text's own UTF-8, the page's bytes for it, or the converter's own bytes where they are
// those, else that length checked by reading the bytes there.
std::optional<qsizetype> lengthReadingAs(QStringView text, QByteArrayView body, bool fromEnd,
                                         StringEncoding::Number encoding)
{
    if (encoding == StringEncoding::UTF8) {
        const Utf8Match::Reach reach = fromEnd ? Utf8Match::fromEnd(text, body) : Utf8Match::fromStart(text, body);
        if (reach.units == text.size())
            return reach.bytes;
    }
    if (const std::optional<qsizetype> length = lengthDecodingByPageAs(text, body, fromEnd, encoding))
        return length;
    if (const std::optional<qsizetype> length = lengthConvertingAs(text, body, fromEnd, encoding))
        return length;
    const std::optional<QByteArray> converted = unmarkedBytes(text.toString(), encoding);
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
std::optional<qsizetype> markLength(QByteArrayView bytes, StringEncoding::Number encoding)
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
    if (loadedText.constData() == text.constData() && loadedText.size() == text.size())
        return {text.size(), 0};
    qsizetype start = sameUnitsFromStart(loadedText, text);
    if (start > 0 && loadedText.at(start - 1).isHighSurrogate())
        --start;
    const qsizetype rest = qMin(loadedText.size(), text.size()) - start;
    qsizetype end = sameUnitsFromEnd(QStringView(loadedText).last(rest), QStringView(text).last(rest));
    if (end > 0 && loadedText.at(loadedText.size() - end).isLowSurrogate())
        --end;
    return {start, end};
}

EditedSpan::Edit EditedSpan::editOf(const QString& loadedText, const QString& text)
{
    const Ends ends = sharedEnds(loadedText, text);
    return {ends, text.sliced(ends.sharedStart, text.size() - ends.sharedStart - ends.sharedEnd)};
}

std::optional<ns::BytePieces> EditedSpan::bytesKeepingTheRest(const Edit& edit, const QString& loadedText,
                                                              const QByteArray& loadedBytes, qsizetype textBytes,
                                                              StringEncoding::Number encoding)
{
    if (!cutsBetweenCharacters(encoding))
        return std::nullopt;
    const QByteArrayView read = QByteArrayView(loadedBytes).first(textBytes);
    const std::optional<qsizetype> mark = markLength(read, encoding);
    if (!mark)
        return std::nullopt;
    const QByteArrayView body = read.sliced(*mark);
    const QStringView loaded(loadedText);
    const std::optional<qsizetype> head = lengthReadingAs(loaded.first(edit.ends.sharedStart), body, false, encoding);
    const std::optional<qsizetype> tail = lengthReadingAs(loaded.last(edit.ends.sharedEnd), body, true, encoding);
    if (!head || !tail || *head + *tail > body.size())
        return std::nullopt;
    const std::optional<QByteArray> span = unmarkedBytes(edit.replacement, encoding);
    if (!span)
        return std::nullopt;
    ns::BytePieces bytes;
    bytes.append(loadedBytes, 0, *mark + *head);
    bytes.append(*span);
    bytes.append(loadedBytes, textBytes - *tail, *tail);
    return bytes;
}
