#include "encoding/StringDecode.h"

#include "encoding/ReadingChoice.h"
#include "encoding/UniversalCharsetDetector.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DirectoryHandle.h"
#include "platform/foundation/LargeBlocks.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Utf8Validator.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <limits>
#include <thread>

#include <sched.h>
#include <vector>

namespace {

using ns::StringEncoding;

constexpr int trailingByteRetries = 10;
constexpr qsizetype shortestCheckedFileStart = 4;
constexpr qint64 exportChunkLength = 30720;
constexpr qint64 exportChunkGrowth = 10240;
// A text is cut for the cores into pieces no shorter than this: a converter's decode
// is slow enough for short pieces to pay.
constexpr qsizetype smallestSharedPiece = qsizetype(256) << 10;
// A table's or UTF-8's own decode runs at gigabytes a second, where a thread of its own
// pays only for a share of many megabytes.
constexpr qsizetype smallestThreadShareOfAFastDecode = qsizetype(16) << 20;

bool isUtf8Sample(const QByteArray& bytes, StringDecode::SampleKind kind)
{
    const ns::Utf8Validator::Result result = ns::Utf8Validator::validate(bytes);
    return result == ns::Utf8Validator::Result::Valid
        || (result == ns::Utf8Validator::Result::CutAtEnd && kind == StringDecode::SampleKind::StartOfText);
}

// The detector names one "UTF-16" or "UTF-32" for either mark. A file that starts
// with the big-endian mark keeps it as text and its byte order, so that a save
// writes the file back as it was.
StringEncoding::Number keepBigEndianMark(StringEncoding::Number encoding, const QByteArray& bytes)
{
    if (encoding == StringEncoding::UTF16 && bytes.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return StringEncoding::UTF16BE;
    if (encoding == StringEncoding::UTF32 && bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return StringEncoding::UTF32BE;
    return encoding;
}


bool decodesSample(const QByteArray& bytes, StringEncoding::Number encoding, StringDecode::SampleKind kind)
{
    // A sample that is only the file's start may end inside a character.
    quint64 length = 0;
    const std::optional<EncodeObj> object = EncodeObj::encoding(encoding, QString());
    return kind == StringDecode::SampleKind::WholeText ? StringDecode::canDecodeString(bytes, object)
                                                       : !StringDecode::getDecodedString(bytes, object, length).isNull();
}

bool startsWithByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayView("\xFF\xFE", 2)) || bytes.startsWith(QByteArrayView("\xFE\xFF", 2))
        || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
}

// How the NUL bytes of a sample fall: counts by position in a group of four.
struct NulCounts {
    explicit NulCounts(const QByteArray& bytes)
    {
        for (qsizetype index = 0; index < bytes.size(); ++index) {
            if (bytes.at(index) == '\0')
                ++byPosition[index % 4];
        }
        size = bytes.size();
    }

    // UTF-32 of the Basic Multilingual Plane has its two high bytes NUL: in three
    // groups of every four, at least.
    bool fitsUtf32(int highByte, int nextByte) const
    {
        const qsizetype groups = size / 4;
        return groups > 0 && 4 * byPosition[highByte] >= 3 * groups && 4 * byPosition[nextByte] >= 3 * groups;
    }
    // UTF-16 of Latin text has a NUL high byte in every unit: NULs at a quarter of the
    // high bytes at least, and three of every four NULs there.
    bool fitsUtf16(bool highByteOdd) const
    {
        const qsizetype odd = byPosition[1] + byPosition[3];
        const qsizetype even = byPosition[0] + byPosition[2];
        const qsizetype high = highByteOdd ? odd : even;
        const qsizetype low = highByteOdd ? even : odd;
        return high > 0 && 8 * high >= size && high >= 3 * low;
    }

    qsizetype byPosition[4] = {0, 0, 0, 0};
    qsizetype size = 0;
};

// The unmarked Unicode form whose pattern the sample's NUL bytes follow and in which
// the sample decodes; a marked sample is left to the detector, which reads its mark.
std::optional<StringEncoding::Number> unmarkedUnicodeForm(const QByteArray& bytes, StringDecode::SampleKind kind)
{
    if (!bytes.contains('\0') || startsWithByteOrderMark(bytes))
        return std::nullopt;
    const NulCounts nuls(bytes);
    const std::pair<bool, StringEncoding::Number> forms[] = {
        {nuls.fitsUtf32(3, 2), StringEncoding::UTF32LE},
        {nuls.fitsUtf32(0, 1), StringEncoding::UTF32BE},
        {nuls.fitsUtf16(true), StringEncoding::UTF16LE},
        {nuls.fitsUtf16(false), StringEncoding::UTF16BE},
    };
    for (const auto& [fits, encoding] : forms) {
        if (fits && decodesSample(bytes, encoding, kind))
            return encoding;
    }
    return std::nullopt;
}

// Whether every character is one that text holds: printable, assigned, not private.
bool readsAsText(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar character) {
        const QChar::Category category = character.category();
        if (category == QChar::Other_Control)
            return character == QLatin1Char('\t') || character == QLatin1Char('\n') || character == QLatin1Char('\r');
        return category != QChar::Other_NotAssigned && category != QChar::Other_PrivateUse;
    });
}

qsizetype distinctBytesFrom(const QByteArray& bytes, qsizetype first)
{
    QSet<char> seen;
    for (qsizetype index = first; index < bytes.size(); index += 2)
        seen.insert(bytes.at(index));
    return seen.size();
}

// UTF-16 of a script beyond Latin (Japanese, say) has no NULs, and the detector names
// nothing for it. Its high bytes vary far less than its low ones (by half at most): the
// byte order whose high bytes vary least, when the sample reads in it as text.
std::optional<StringEncoding::Number> unicodeTextWithoutNuls(const QByteArray& bytes, StringDecode::SampleKind kind)
{
    if (bytes.size() < 2 || startsWithByteOrderMark(bytes))
        return std::nullopt;
    const qsizetype oddDistinct = distinctBytesFrom(bytes, 1);
    const qsizetype evenDistinct = distinctBytesFrom(bytes, 0);
    const bool littleEndian = oddDistinct < evenDistinct;
    if (2 * std::min(oddDistinct, evenDistinct) > std::max(oddDistinct, evenDistinct))
        return std::nullopt;
    const StringEncoding::Number encoding = littleEndian ? StringEncoding::UTF16LE : StringEncoding::UTF16BE;
    if (!decodesSample(bytes, encoding, kind))
        return std::nullopt;
    quint64 length = 0;
    return readsAsText(StringDecode::getDecodedString(bytes, EncodeObj::encoding(encoding, QString()), length))
             ? std::optional<StringEncoding::Number>(encoding)
             : std::nullopt;
}

QString detectedCharsetName(const CharsetDetector::Guess& guess)
{
    return guess.charsetName.compare(QLatin1String("EUC-KR"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CP949")
                                                                                        : guess.charsetName;
}

// Control bytes that no text holds (NUL, tab, line breaks, form feed and escape aside).
bool holdsControlBytes(const QByteArray& bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        const uchar unit = uchar(byte);
        return unit != 0 && unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r' && unit != '\f'
            && unit != 0x1B && unit != 0x0E && unit != 0x0F;
    });
}

// The ISO-2022 encoding whose designation the bytes hold, where they hold one.
std::optional<StringEncoding::Number> designatedIso2022(const QByteArray& bytes)
{
    const std::pair<const char*, StringEncoding::Number> designations[] = {
        {"\x1B$)A", StringEncoding::ISO2022CN}, {"\x1B$)G", StringEncoding::ISO2022CN},
        {"\x1B$)C", StringEncoding::ISO2022KR}, {"\x1B$B", StringEncoding::ISO2022JP},
        {"\x1B$@", StringEncoding::ISO2022JP},
    };
    for (const auto& [escape, encoding] : designations) {
        if (bytes.contains(escape))
            return encoding;
    }
    return std::nullopt;
}

// HZ's shifted spans hold a real amount of Chinese: several ideographs, most of them of
// GB2312's common first level (rows 16 to 55). ASCII that happens to hold "~{" spans
// gives a few rare ones.
bool holdsChineseInHzShifts(const QByteArray& bytes)
{
    constexpr int fewestIdeographs = 3;
    constexpr uchar firstIdeographRow = 0x30;
    constexpr uchar firstRareRow = 0x58;
    int ideographs = 0;
    int common = 0;
    bool shifted = false;
    for (qsizetype index = 0; index + 1 < bytes.size(); ++index) {
        const uchar byte = uchar(bytes.at(index));
        const uchar next = uchar(bytes.at(index + 1));
        if (byte == '~') {
            shifted = next == '{' ? true : next == '}' ? false : shifted;
            ++index;
        } else if (shifted) {
            if (byte >= firstIdeographRow) {
                ++ideographs;
                common += byte < firstRareRow ? 1 : 0;
            }
            ++index;
        }
    }
    return ideographs >= fewestIdeographs && 4 * common >= 3 * ideographs;
}

std::optional<EncodeObj> encodeObjFor(StringEncoding::Number encoding)
{
    const QString ianaName = StringEncoding::ianaCharsetName(encoding);
    if (ianaName.isEmpty())
        return std::nullopt;
    const QString localizedName = StringEncoding::localizedName(encoding);
    return EncodeObj::encoding(encoding, localizedName.isEmpty() ? ianaName : localizedName);
}

std::optional<QString> decodeOnce(QByteArrayView bytes, const std::optional<EncodeObj>& encoding)
{
    return encoding ? StringEncoding::decode(bytes, encoding->encoding()) : std::nullopt;
}

// A line feed byte is a character of its own that leaves the converter as it started,
// in every encoding that reads ASCII as ASCII and has no shift states.
bool cutsAfterLineFeeds(StringEncoding::Number encoding)
{
    if (StringDecode::isShapedEncoding(encoding) && encoding != StringEncoding::UTF8 && encoding != StringEncoding::ASCII)
        return false;
    return StringEncoding::decode(QByteArrayView("\n", 1), encoding) == QStringLiteral("\n");
}

// The end of the piece from `from`: just after the first line feed at least `length`
// bytes on, leaving a last piece that the trailing-byte retries cannot reach beyond;
// `from` itself when the rest is the last piece.
qsizetype pieceEnd(QByteArrayView bytes, qsizetype from, qsizetype length)
{
    constexpr qsizetype shortestLastPiece = 4 * trailingByteRetries;
    if (length >= bytes.size() - from)
        return from;
    const qsizetype lineFeed = bytes.indexOf('\n', from + qMax<qsizetype>(length, 1) - 1);
    return lineFeed >= 0 && lineFeed + 1 <= bytes.size() - shortestLastPiece ? lineFeed + 1 : from;
}

// The cores this process may run on.
unsigned usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0)
        return unsigned(std::max(1, CPU_COUNT(&cores)));
    return std::max(1U, std::thread::hardware_concurrency());
}

// Runs task(0) to task(count - 1) on the usable cores, at most `mostThreads` of them,
// this thread one of them.
template <typename Task>
void onEveryCore(size_t count, const Task& task, size_t mostThreads = std::numeric_limits<size_t>::max())
{
    const size_t threads = std::max<size_t>(1, std::min({count, size_t(usableCores()), mostThreads}));
    const auto share = [&](size_t first) {
        for (size_t index = first; index < count; index += threads)
            task(index);
    };
    std::vector<std::jthread> helpers;
    for (size_t first = 1; first < threads; ++first)
        helpers.emplace_back(share, first);
    share(0);
}

// The last piece decoded, up to 10 trailing bytes dropped while it does not decode.
struct DecodedTail {
    std::optional<QString> text;
    qsizetype end = 0;  // where the decoded bytes end
    bool inPlace = false;  // decoded straight into the text, leaving nothing to append
};

DecodedTail decodedTail(QByteArrayView all, qsizetype from, const EncodeObj& encoding)
{
    DecodedTail tail{decodeOnce(all.sliced(from), encoding), all.size()};
    for (int retry = 0; !tail.text && tail.end - from >= 2 && retry < trailingByteRetries; ++retry) {
        --tail.end;
        tail.text = decodeOnce(all.sliced(from, tail.end - from), encoding);
    }
    return tail;
}

// The last piece decoded straight into its room when it decodes whole; else with its
// trailing-byte retries, to be appended.
DecodedTail decodedTailInPlace(QByteArrayView all, qsizetype from, const EncodeObj& encoding, char16_t* units,
                               qsizetype room)
{
    if (StringEncoding::decodeInto(all.sliced(from), encoding.encoding(), units, room))
        return DecodedTail{QStringLiteral(""), all.size(), true};
    return decodedTail(all, from, encoding);
}

// The whole text decoded on this thread into room of a unit a byte, the rest given
// back, which spares a pass that counts the units first; false where it does not decode
// whole.
bool decodedWholeInRoomOfAUnitAByte(QString& text, DecodedTail& tail, QByteArrayView all, const EncodeObj& encoding)
{
    text = QString(all.size(), Qt::Uninitialized);
    ns::LargeBlocks::preferLargePages(text.data(), all.size() * qsizetype(sizeof(char16_t)));
    const std::optional<qsizetype> units = StringEncoding::decodeIntoRoomOfAUnitAByte(
        all, encoding.encoding(), reinterpret_cast<char16_t*>(text.data()));
    if (!units)
        return false;
    text.resize(*units);
    text.squeeze();
    tail = DecodedTail{QStringLiteral(""), all.size(), true};
    return true;
}

// The pieces between the cuts decoded straight into the text, on as many cores as the
// text has shares for, where the encoding tells each piece's length before decoding it;
// the last piece too, where it decodes whole (else it is left to be appended).
bool decodePiecesInPlace(QString& text, DecodedTail& tail, QByteArrayView all, std::vector<qsizetype> cuts,
                         const EncodeObj& encoding, const std::stop_token& stop)
{
    cuts.push_back(all.size());
    const size_t pieces = cuts.size() - 1;
    const auto pieceAt = [&](size_t piece) { return all.sliced(cuts[piece], cuts[piece + 1] - cuts[piece]); };
    const size_t threads = size_t(std::max<qsizetype>(1, all.size() / smallestThreadShareOfAFastDecode));
    if (threads == 1 && decodedWholeInRoomOfAUnitAByte(text, tail, all, encoding))
        return !stop.stop_requested();
    std::vector<qsizetype> starts(pieces + 1, 0);
    std::vector<std::optional<qsizetype>> lengths(pieces);
    onEveryCore(
        pieces, [&](size_t piece) { lengths[piece] = StringEncoding::unitCount(pieceAt(piece), encoding.encoding()); },
        threads);
    for (size_t piece = 0; piece < pieces; ++piece) {
        if (!lengths[piece])
            return false;
        starts[piece + 1] = starts[piece] + *lengths[piece];
    }
    // Room for exactly the units: a resize from nothing would leave room to grow, and a
    // block past the allocator's heap limit comes fresh from the system on every decode.
    text = QString(starts[pieces], Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(text.data());
    ns::LargeBlocks::preferLargePages(units, starts[pieces] * qsizetype(sizeof(char16_t)));
    const size_t last = pieces - 1;
    std::vector<char> decoded(last, 0);
    onEveryCore(pieces, [&](size_t piece) {
        if (stop.stop_requested())
            return;
        if (piece == last)
            tail = decodedTailInPlace(all, cuts[last], encoding, units + starts[last], *lengths[last]);
        else
            decoded[piece] =
                StringEncoding::decodeInto(pieceAt(piece), encoding.encoding(), units + starts[piece], *lengths[piece]);
    }, threads);
    if (!tail.inPlace)
        text.resize(starts[last]);
    return !stop.stop_requested() && std::all_of(decoded.begin(), decoded.end(), [](char done) { return done != 0; });
}

// The pieces between the cuts decoded on every core and appended in order, the last
// piece beside them; false when one does not decode or a stop is asked for.
bool decodePiecesInto(QString& text, DecodedTail& tail, QByteArrayView all, const std::vector<qsizetype>& cuts,
                      const EncodeObj& encoding, const std::stop_token& stop)
{
    const size_t pieces = cuts.size() - 1;
    std::vector<std::optional<QString>> decoded(pieces);
    onEveryCore(pieces + 1, [&](size_t piece) {
        if (stop.stop_requested())
            return;
        if (piece == pieces)
            tail = decodedTail(all, cuts.back(), encoding);
        else
            decoded[piece] = decodeOnce(all.sliced(cuts[piece], cuts[piece + 1] - cuts[piece]), encoding);
    });
    if (stop.stop_requested())
        return false;
    text.reserve(all.size());
    for (const std::optional<QString>& piece : decoded) {
        if (!piece)
            return false;
        text += *piece;
    }
    return true;
}

void logDroppedBytes(qsizetype decoded, qsizetype total, const EncodeObj& encoding)
{
    NSLOG(ns::StringFormat::with(QStringLiteral("Decoded %lld of %lld bytes in %@; the last %lld did not decode"),
                                 qint64(decoded), qint64(total), encoding.encodingName(), qint64(total - decoded)));
}

// Drops the byte-order mark the encoder puts in front of every piece.
void dropEncoderMark(QByteArray& bytes, const EncodeObj& encoding)
{
    const QByteArray mark = StringEncoding::byteOrderMark(encoding.encoding());
    if (!mark.isEmpty() && bytes.startsWith(mark))
        bytes.remove(0, mark.size());
}

} // namespace

QList<EncodeObj> StringDecode::availableEncodingList()
{
    QList<EncodeObj> list;
    for (const StringEncoding::Number encoding : StringEncoding::availableEncodings()) {
        if (const std::optional<EncodeObj> object = encodeObjFor(encoding))
            list.append(*object);
    }
    return list;
}

std::optional<EncodeObj> StringDecode::getStringEncoding(const QByteArray& bytes, double confidence)
{
    return getStringEncoding(bytes, confidence, UniversalCharsetDetector());
}

std::optional<EncodeObj> StringDecode::getStringEncoding(const QByteArray& bytes, double confidence,
                                                         const CharsetDetector& detector, SampleKind kind)
{
    // UTF-16 and UTF-32 without a mark are valid UTF-8 when their text is Latin, and
    // the detector takes them for 8-bit text: their NUL bytes tell them.
    if (const std::optional<StringEncoding::Number> unicode = unmarkedUnicodeForm(bytes, kind))
        return confidence <= 1.0 ? encodeObjFor(*unicode) : std::nullopt;
    // Valid UTF-8 (plain ASCII and no bytes at all included) is taken as UTF-8 with
    // full confidence: the detector names such text after some 8-bit charset. 7-bit
    // text with shifts is the detector's only when its answer gives the bytes back: "~{",
    // "~~" and ESC are common in plain ASCII. A sample that is only the file's start
    // may end inside a shift; the whole file is checked by the caller.
    if (isUtf8Sample(bytes, kind)) {
        // UTF-16 of Cyrillic or Greek without a mark has few NULs and reads as UTF-8 full
        // of control characters.
        if (holdsControlBytes(bytes)) {
            if (const std::optional<StringEncoding::Number> unicode = unicodeTextWithoutNuls(bytes, kind))
                return confidence <= 1.0 ? encodeObjFor(*unicode) : std::nullopt;
        }
        if (isShiftedSevenBitText(bytes)) {
            if (const std::optional<EncodeObj> shifted = shiftedEncodingOf(bytes, confidence, detector, kind);
                shifted && shifted->encoding() != StringEncoding::ASCII
                && (shifted->encoding() != StringEncoding::HZGB2312 || holdsChineseInHzShifts(bytes))
                && (kind == SampleKind::WholeText ? givesBytesBack(oneRepeat(bytes).toByteArray(), *shifted)
                                                  : decodesSample(bytes, shifted->encoding(), kind)))
                return shifted;
        }
        return confidence <= 1.0 ? encodeObjFor(StringEncoding::UTF8) : std::nullopt;
    }
    if (std::optional<EncodeObj> detected = detectedEncoding(bytes, confidence, detector, kind))
        return detected;
    const std::optional<StringEncoding::Number> unicode = unicodeTextWithoutNuls(bytes, kind);
    return unicode && confidence <= 1.0 ? encodeObjFor(*unicode) : std::nullopt;
}

std::optional<EncodeObj> StringDecode::shiftedEncodingOf(const QByteArray& bytes, double confidence,
                                                         const CharsetDetector& detector, SampleKind kind)
{
    std::optional<EncodeObj> shifted = detectedEncoding(bytes, confidence, detector, kind);
    // The detector may take ISO-2022 or HZ text for ASCII: designations name the one,
    // Chinese in shifted spans the other.
    if ((!shifted || shifted->encoding() == StringEncoding::ASCII) && confidence <= 1.0) {
        if (const std::optional<StringEncoding::Number> designated = designatedIso2022(bytes))
            shifted = encodeObjFor(*designated);
        else if (holdsChineseInHzShifts(bytes))
            shifted = encodeObjFor(StringEncoding::HZGB2312);
    }
    return shifted;
}

std::optional<EncodeObj> StringDecode::detectedEncoding(const QByteArray& bytes, double confidence,
                                                        const CharsetDetector& detector, SampleKind kind)
{
    const CharsetDetector::Guess guess = detector.detect(bytes);
    const QString name = detectedCharsetName(guess);
    const StringEncoding::Number encoding = keepBigEndianMark(StringEncoding::encodingForIanaCharsetName(name), bytes);
    if (guess.confidence) {
        if (name.isEmpty() || double(*guess.confidence) < confidence)
            return std::nullopt;
        return encodeObjFor(encoding);
    }
    // Without the detector's own figure, an answer whose bytes carry their own structure
    // stands when the sample decodes in it; any other is chosen by how the sample reads.
    if (confidence > 1.0)
        return std::nullopt;
    if (isShapedEncoding(encoding))
        return decodesSample(bytes, encoding, kind) ? encodeObjFor(encoding) : std::nullopt;
    const std::optional<StringEncoding::Number> chosen =
        ReadingChoice::of(bytes, encoding, kind == SampleKind::WholeText);
    return chosen ? encodeObjFor(*chosen) : std::nullopt;
}

bool StringDecode::isShapedEncoding(StringEncoding::Number encoding)
{
    switch (encoding) {
    case StringEncoding::UTF8:
    case StringEncoding::UTF16:
    case StringEncoding::UTF16BE:
    case StringEncoding::UTF16LE:
    case StringEncoding::UTF32:
    case StringEncoding::UTF32BE:
    case StringEncoding::UTF32LE:
    case StringEncoding::ASCII:
    case StringEncoding::ISO2022JP:
    case StringEncoding::ISO2022KR:
    case StringEncoding::ISO2022CN:
    case StringEncoding::HZGB2312:
        return true;
    default:
        return false;
    }
}

bool StringDecode::isShiftedSevenBitText(const QByteArray& bytes)
{
    const bool sevenBit = std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return uchar(byte) < 0x80; });
    return sevenBit && (bytes.contains('\x1B') || bytes.contains("~{"));
}

QByteArrayView StringDecode::oneRepeat(const QByteArray& sample)
{
    constexpr qsizetype longestRepeatedFile = 11;
    for (qsizetype period = 1; period <= longestRepeatedFile && period < sample.size(); ++period) {
        if (sample.size() % period != 0)
            continue;
        bool repeats = true;
        for (qsizetype index = period; repeats && index < sample.size(); ++index)
            repeats = sample.at(index) == sample.at(index - period);
        if (repeats)
            return QByteArrayView(sample).first(period);
    }
    return sample;
}

bool StringDecode::givesBytesBack(const QByteArray& bytes, const EncodeObj& encoding)
{
    const std::optional<QString> text = decodeOnce(bytes, encoding);
    return text && StringEncoding::encode(*text, encoding.encoding()) == bytes;
}

bool StringDecode::canDecodeString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding)
{
    return decodeOnce(bytes, encoding).has_value();
}

QString StringDecode::getDecodedString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding,
                                       quint64& length)
{
    return getDecodedString(bytes, encoding, length, std::stop_token(), bytes.size());
}

QString StringDecode::getDecodedString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding,
                                       quint64& length, const std::stop_token& stop, qsizetype pieceLength)
{
    if (!encoding || !StringEncoding::isAvailable(encoding->encoding()) || stop.stop_requested())
        return QString();
    const QByteArrayView all(bytes);
    // Pieces enough for every core, none shorter than need be.
    const bool inPlace = StringEncoding::unitCount(QByteArrayView(), encoding->encoding()).has_value();
    const qsizetype sharedLength =
        std::min(pieceLength, std::max(smallestSharedPiece, bytes.size() / qsizetype(usableCores()) + 1));
    std::vector<qsizetype> cuts{0};
    if (sharedLength < bytes.size() && cutsAfterLineFeeds(encoding->encoding())) {
        for (qsizetype from = 0, cut = pieceEnd(all, from, sharedLength); cut > from;
             cut = pieceEnd(all, from, sharedLength))
            cuts.push_back(from = cut);
    }
    QString text;
    DecodedTail tail;
    if (cuts.size() == 1) {
        tail = decodedTail(all, 0, *encoding);
    } else {
        const bool decoded = inPlace ? decodePiecesInPlace(text, tail, all, cuts, *encoding, stop)
                                     : decodePiecesInto(text, tail, all, cuts, *encoding, stop);
        if (!decoded)
            return QString();
    }
    if (!tail.text || stop.stop_requested())
        return QString();
    if (tail.end < bytes.size())
        logDroppedBytes(tail.end, bytes.size(), *encoding);
    length = quint64(tail.end);
    if (cuts.size() == 1)
        return *tail.text;
    text += *tail.text;
    if (text.capacity() > 2 * text.size() + 64)
        text.squeeze();
    return text;
}

std::optional<QByteArray> StringDecode::encodedString(const QString& text, const std::optional<EncodeObj>& encoding)
{
    if (text.isNull() || !encoding)
        return std::nullopt;
    return StringEncoding::encode(text, encoding->encoding());
}

std::optional<EncodeObj> StringDecode::getFileEncoding(const QString& path, double confidence)
{
    bool more = false;
    const QByteArray sample = readFileStart(path, detectionSampleLength, &more).value_or(QByteArray());
    return getStringEncoding(sample, confidence, UniversalCharsetDetector(),
                             more ? SampleKind::StartOfText : SampleKind::WholeText);
}

bool StringDecode::canDecodeFile(const QString& path, const std::optional<EncodeObj>& encoding)
{
    std::optional<QByteArray> bytes = readFileStart(path, detectionSampleLength);
    if (!bytes || !encoding)
        return false;
    while (!canDecodeString(*bytes, encoding)) {
        if (bytes->size() < shortestCheckedFileStart)
            return false;
        bytes->chop(1);
    }
    return true;
}

bool StringDecode::exportSrcPath(const QString& srcPath, const std::optional<EncodeObj>& withEncoding,
                                 const QString& desPath, const std::optional<EncodeObj>& usingEncoding)
{
    QFile source;
    if (!withEncoding || !usingEncoding || !ns::RegularFile::open(source, srcPath)
        || !ns::DirectoryHandle::makePath(ns::PathString::deletingLastPathComponent(desPath)))
        return false;
    // Converted piece by piece, written at once: the old file stays until all is there.
    QByteArray destination;
    const qint64 size = source.size();
    qint64 offset = 0;
    int retries = 0;
    qsizetype lastFailedRead = -1;
    while (offset < size) {
        if (!source.seek(offset))
            return false;
        const QByteArray chunk = source.read(exportChunkLength + retries * exportChunkGrowth);
        quint64 decoded = 0;
        const QString text = chunk.isEmpty() ? QString() : getDecodedString(chunk, withEncoding, decoded);
        if (text.isNull()) {
            // A longer chunk may end where a character ends; one that reads no more
            // bytes than the last cannot, and the conversion stops there.
            if (chunk.size() <= lastFailedRead)
                return false;
            lastFailedRead = chunk.size();
            ++retries;
            continue;
        }
        std::optional<QByteArray> bytes = encodedString(text, usingEncoding);
        if (!bytes)
            return false;
        dropEncoderMark(*bytes, *usingEncoding);
        destination += *bytes;
        offset += qint64(decoded);
        retries = 0;
        lastFailedRead = -1;
    }
    return ns::AtomicFile::write(desPath, destination);
}

std::optional<QByteArray> StringDecode::readFileStart(const QString& path, qint64 maxLength, bool* more)
{
    QFile file;
    if (!ns::RegularFile::open(file, path))
        return std::nullopt;
    QByteArray bytes = file.read(maxLength);
    if (more)
        *more = !file.atEnd();
    return bytes;
}
