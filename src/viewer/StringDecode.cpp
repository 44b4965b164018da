/*
 * Detects, checks and converts the text encoding of byte buffers and files. Detection accepts
 * valid UTF-8 outright and otherwise asks a charset detector for a guess, which is mapped to an
 * encoding constant and wrapped as an EncodeObj with a display name. Decoding retries with up to
 * ten trailing bytes dropped, so a buffer cut inside a character still decodes, and it reports how
 * many bytes it used. exportSrcPath builds on that: it reads the source in chunks, decodes and
 * re-encodes each one, and advances by the bytes actually decoded, writing through a QSaveFile
 * that replaces the destination only on commit.
 */
#include "viewer/StringDecode.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringEncoding.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/Utf8Validator.h"
#include "viewer/UniversalCharsetDetector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

using ns::StringEncoding;

// How many times getDecodedString drops one more trailing byte before giving up on a buffer.
constexpr int trailingByteRetries = 10;
// canDecodeFile stops chopping once the sample is shorter than this many bytes.
constexpr qsizetype shortestCheckedFileStart = 4;
// An export chunk starts at this length and grows by exportChunkGrowth each time the same offset
// fails to decode: 30720, then 40960, then 51200 bytes.
constexpr qint64 exportChunkLength = 30720;
constexpr qint64 exportChunkGrowth = 10240;

// A sample that is cut off inside a character counts as UTF-8 only when it is the start of a
// longer text, where the read may have split a multibyte sequence; a whole text must validate
// completely.
bool isUtf8Sample(const QByteArray& bytes, StringDecode::SampleKind kind)
{
    const ns::Utf8Validator::Result result = ns::Utf8Validator::validate(bytes);
    return result == ns::Utf8Validator::Result::Valid
        || (result == ns::Utf8Validator::Result::CutAtEnd && kind == StringDecode::SampleKind::StartOfText);
}

// The detector names one "UTF-16" or "UTF-32" for either mark. A file that starts
// with the big-endian mark keeps it as text and its byte order, so that a save
// writes the file back as it was.
quint64 keepBigEndianMark(quint64 encoding, const QByteArray& bytes)
{
    if (encoding == StringEncoding::UTF16 && bytes.startsWith(QByteArrayView("\xFE\xFF", 2)))
        return StringEncoding::UTF16BE;
    if (encoding == StringEncoding::UTF32 && bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return StringEncoding::UTF32BE;
    return encoding;
}

// A detected name of EUC-KR, in any case, becomes CP949; every other name, an empty one included,
// passes through unchanged.
QString detectedCharsetName(const CharsetDetector::Guess& guess)
{
    return guess.charsetName.compare(QLatin1String("EUC-KR"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CP949")
                                                                                        : guess.charsetName;
}

// An encoding with no IANA name gives nullopt; the display name is the localized one, or the IANA
// name when there is none.
std::optional<EncodeObj> encodeObjFor(quint64 encoding)
{
    const QString ianaName = StringEncoding::ianaCharsetName(encoding);
    if (ianaName.isEmpty())
        return std::nullopt;
    const QString localizedName = StringEncoding::localizedName(encoding);
    return EncodeObj::encoding(encoding, localizedName.isEmpty() ? ianaName : localizedName);
}

// With no encoding, nothing decodes.
std::optional<QString> decodeOnce(QByteArrayView bytes, const std::optional<EncodeObj>& encoding)
{
    return encoding ? StringEncoding::decode(bytes, encoding->encoding()) : std::nullopt;
}

// For example, 30718 decoded of 30720 logs that the last 2 bytes did not decode.
void logDroppedBytes(qsizetype decoded, qsizetype total, const EncodeObj& encoding)
{
    NSLOG(ns::StringFormat::with(QStringLiteral("Decoded %lld of %lld bytes in %@; the last %lld did not decode"),
                                 qint64(decoded), qint64(total), encoding.encodingName(), qint64(total - decoded)));
}

// Drops the byte-order mark the encoder puts in front of every piece.
void dropEncoderMark(QByteArray& bytes, const EncodeObj& encoding)
{
    // An encoding with no mark leaves the bytes as they are.
    const QByteArray mark = StringEncoding::byteOrderMark(encoding.encoding());
    if (!mark.isEmpty() && bytes.startsWith(mark))
        bytes.remove(0, mark.size());
}

} // namespace

// Encodings without an IANA name are left out, so the list can be shorter than availableEncodings.
QList<EncodeObj> StringDecode::availableEncodingList()
{
    QList<EncodeObj> list;
    for (const quint64 encoding : StringEncoding::availableEncodings()) {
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
    // Valid UTF-8 (plain ASCII and no bytes at all included) is taken as UTF-8 with
    // full confidence: the detector names such text after some 8-bit charset.
    if (isUtf8Sample(bytes, kind))
        return confidence <= 1.0 ? encodeObjFor(StringEncoding::UTF8) : std::nullopt;
    // The detector is consulted only for text that is not UTF-8. A confidence above 1 rejects even
    // UTF-8, because nothing scores higher than full confidence.
    const CharsetDetector::Guess guess = detector.detect(bytes);
    const QString name = detectedCharsetName(guess);
    // A guess with no name counts as zero confidence, so any positive threshold rejects it.
    const float detectedConfidence = name.isEmpty() ? 0.0f : guess.confidence;
    if (double(detectedConfidence) < confidence)
        return std::nullopt;
    return encodeObjFor(keepBigEndianMark(StringEncoding::encodingForIanaCharsetName(name), bytes));
}

bool StringDecode::canDecodeString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding)
{
    return decodeOnce(bytes, encoding).has_value();
}

QString StringDecode::getDecodedString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding,
                                       quint64& length)
{
    // On any failure the result is a null QString and length is left untouched.
    if (!encoding || !StringEncoding::isAvailable(encoding->encoding()))
        return QString();
    qsizetype count = bytes.size();
    std::optional<QString> text = decodeOnce(bytes, encoding);
    // For example, 100 bytes that fail are retried as 99, 98 and so on down to 90; count never
    // drops below one byte.
    for (int retry = 0; !text && count >= 2 && retry < trailingByteRetries; ++retry)
        text = decodeOnce(bytes.first(--count), encoding);
    if (!text)
        return QString();
    if (count < bytes.size())
        logDroppedBytes(count, bytes.size(), *encoding);
    // length is the number of bytes consumed, which exportSrcPath uses to advance its read offset.
    length = quint64(count);
    return *text;
}

std::optional<QByteArray> StringDecode::encodedString(const QString& text, const std::optional<EncodeObj>& encoding)
{
    // A null string is rejected, but an empty non-null one is still encoded.
    if (text.isNull() || !encoding)
        return std::nullopt;
    return StringEncoding::encode(text, encoding->encoding());
}

std::optional<EncodeObj> StringDecode::getFileEncoding(const QString& path, double confidence)
{
    bool more = false;
    // An unreadable file gives an empty sample, which the UTF-8 check then accepts. more marks a
    // sample that stops short of the end of the file and may end inside a character.
    const QByteArray sample = readFileStart(path, detectionSampleLength, &more).value_or(QByteArray());
    return getStringEncoding(sample, confidence, UniversalCharsetDetector(),
                             more ? SampleKind::StartOfText : SampleKind::WholeText);
}

bool StringDecode::canDecodeFile(const QString& path, const std::optional<EncodeObj>& encoding)
{
    std::optional<QByteArray> bytes = readFileStart(path, detectionSampleLength);
    if (!bytes || !encoding)
        return false;
    // Chops one byte at a time until the sample decodes; the file fails once the sample is shorter
    // than four bytes.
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
    // The destination's directory is created first, along with any missing parents.
    if (!withEncoding || !usingEncoding || !ns::RegularFile::open(source, srcPath)
        || !QDir().mkpath(QFileInfo(desPath).absolutePath()))
        return false;
    // Every early return below leaves desPath as it was, because only commit replaces it.
    QSaveFile destination(desPath);
    if (!destination.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = source.size();
    qint64 offset = 0;
    int retries = 0;
    qsizetype lastFailedRead = -1;
    while (offset < size) {
        if (!source.seek(offset))
            return false;
        // Each failed decode of this offset reads exportChunkGrowth more bytes.
        const QByteArray chunk = source.read(exportChunkLength + retries * exportChunkGrowth);
        quint64 decoded = 0;
        // An empty read yields a null text and takes the retry path.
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
        // The mark is dropped from every piece, the first included.
        dropEncoderMark(*bytes, *usingEncoding);
        if (destination.write(*bytes) != bytes->size())
            return false;
        // Advancing by the decoded count rather than the chunk size means dropped trailing bytes
        // are read again. For example, with 30718 of 30720 decoded, the next read starts 30718
        // bytes further on.
        offset += qint64(decoded);
        // After a chunk succeeds, the chunk length goes back to its base size.
        retries = 0;
        lastFailedRead = -1;
    }
    return destination.commit();
}

std::optional<QByteArray> StringDecode::readFileStart(const QString& path, qint64 maxLength, bool* more)
{
    QFile file;
    if (!ns::RegularFile::open(file, path))
        return std::nullopt;
    // Reads at most maxLength bytes; more stays false when the file ends within them.
    QByteArray bytes = file.read(maxLength);
    if (more)
        *more = !file.atEnd();
    return bytes;
}
