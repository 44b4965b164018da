/*
 * Detects, decodes and writes files for the screens through StringDecode and a charset detector.
 * Detection looks at a sample of the file's start, with short whole files repeated, and for
 * shifted 7-bit samples of longer files checks the answer against the whole file. Decoding reads
 * the file once under the text size limit and keeps the bytes read and the undecoded tail in a
 * DecodedFile. A save hands that to EditedText, so that unchanged bytes are written back as read,
 * through an atomic write. Listing previews each encoding on the file's head.
 */
#include "encoding/PickEncodingOperation.h"

#include "encoding/EditedText.h"
#include "encoding/StringDecode.h"
#include "encoding/TextSizeLimit.h"
#include "encoding/UniversalCharsetDetector.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/StringFormat.h"

#include <algorithm>
#include <functional>

namespace {

// Failed, like any result not named here, becomes NotWritten.
PickEncodingOperation::EncodeResult encodeResultOf(ns::AtomicFile::Result result)
{
    using Result = ns::AtomicFile::Result;
    using EncodeResult = PickEncodingOperation::EncodeResult;
    switch (result) {
    case Result::Written:
        return EncodeResult::Written;
    case Result::LinkAtPath:
        return EncodeResult::LinkAtPath;
    case Result::NotRegularFile:
        return EncodeResult::NotRegularFile;
    case Result::DiskFull:
        return EncodeResult::DiskFull;
    case Result::Failed:
        break;
    }
    return EncodeResult::NotWritten;
}

constexpr qsizetype shortestDetectionSample = 12;

QByteArray repeatedUntilLongEnough(const QByteArray& bytes)
{
    QByteArray sample = bytes;
    // Whole copies are appended until there are at least 12 bytes: a 5-byte file gives 10, then
    // 15.
    while (sample.size() < shortestDetectionSample)
        sample += bytes;
    return sample;
}

QByteArray sampleOfStart(const QByteArray& start, bool more)
{
    // An empty start is kept as is, and a start the file goes on beyond is never repeated, since
    // the detector is then told it is only the start.
    return start.isEmpty() || more ? start : repeatedUntilLongEnough(start);
}

using WholeFile = std::function<std::optional<QByteArray>()>;

// Shifted 7-bit text is the detector's answer only when the whole file reads in it
// and gives its bytes back; else it is plain ASCII as far as the sample goes.
std::optional<EncodeObj> encodingOfSample(const QByteArray& sample, bool more, const CharsetDetector& detector,
                                          const WholeFile& wholeFile)
{
    const double confidence = PickEncodingOperation::detectionConfidence;
    std::optional<EncodeObj> encoding = StringDecode::getStringEncoding(
        sample, confidence, detector, more ? StringDecode::SampleKind::StartOfText : StringDecode::SampleKind::WholeText);
    // The whole file is read only when the sample is not all of it and the detector said something
    // other than UTF-8; if the file cannot be read or does not give its bytes back, the detector
    // is asked again with an empty sample.
    if (encoding && more && StringDecode::isShiftedSevenBitText(sample)
        && encoding->encoding() != ns::StringEncoding::UTF8) {
        const std::optional<QByteArray> bytes = wholeFile();
        if (!bytes || !StringDecode::givesBytesBack(*bytes, *encoding))
            encoding = StringDecode::getStringEncoding(QByteArray(), confidence, detector);
    }
    if (encoding) {
        quint64 decoded = 0;
        // Only counts go to the log: the encoding's name, the sample's size and how many of its
        // bytes decoded, 0 when the decode fails.
        const bool decodes = !StringDecode::getDecodedString(sample, encoding, decoded).isNull();
        NSLOG(ns::StringFormat::with(QStringLiteral("Detected %@ in a sample of %lld bytes, %lld of them decoded"),
                                     encoding->encodingName(), qint64(sample.size()),
                                     decodes ? qint64(decoded) : qint64(0)));
    }
    return encoding;
}

constexpr qsizetype shorterPreviewLength = 50;

// The head decoded whole, else its first 50 bytes (a character may be cut at the
// 51st); null when neither decodes.
QString previewOf(const QByteArray& head, const EncodeObj& encoding)
{
    QList<QByteArray> attempts{head};
    // A head of more than 50 bytes gets a second try on its first 50; one of 30 bytes is tried
    // once, whole.
    if (head.size() > shorterPreviewLength)
        attempts.append(head.first(shorterPreviewLength));
    for (const QByteArray& bytes : attempts) {
        quint64 length = 0;
        if (StringDecode::canDecodeString(bytes, encoding)) {
            NSLOG(ns::StringFormat::with(QStringLiteral("%@ can decode %lld bytes"), encoding.encodingName(),
                                         qint64(bytes.size())));
            return StringDecode::getDecodedString(bytes, encoding, length);
        }
    }
    NSLOG(ns::StringFormat::with(QStringLiteral("%@ can't"), encoding.encodingName()));
    // The null tells the caller to show the unsupported text.
    return QString();
}

} // namespace

std::optional<EncodeObj> PickEncodingOperation::checkEncodeForFilePath(const QString& path)
{
    return checkEncodeForFilePath(path, UniversalCharsetDetector());
}

std::optional<EncodeObj> PickEncodingOperation::checkEncodeForFilePath(const QString& path,
                                                                       const CharsetDetector& detector)
{
    bool more = false;
    const QByteArray sample = detectionSample(path, &more);
    // The whole file is read again only if the shifted 7-bit check asks for it; the lambda runs
    // before this call returns, so the reference to path holds.
    return encodingOfSample(sample, more, detector,
                            [&path] { return ns::RegularFile::readAll(path, TextSizeLimit::maximumTextBytes); });
}

std::optional<EncodeObj> PickEncodingOperation::checkEncodeForBytes(const QByteArray& bytes,
                                                                    const CharsetDetector& detector)
{
    // Cuts and repeats as detectionSample() does for a file, so the same bytes give the same
    // answer: longer bytes are cut to the sample length and not repeated.
    const bool more = bytes.size() > StringDecode::detectionSampleLength;
    const QByteArray sample = sampleOfStart(more ? bytes.first(StringDecode::detectionSampleLength) : bytes, more);
    return encodingOfSample(sample, more, detector, [&bytes] { return std::optional<QByteArray>(bytes); });
}

QByteArray PickEncodingOperation::detectionSample(const QString& path, bool* more)
{
    bool fileGoesOn = false;
    // A file that cannot be read gives an empty sample, and more stays false.
    const QByteArray bytes =
        StringDecode::readFileStart(path, StringDecode::detectionSampleLength, &fileGoesOn).value_or(QByteArray());
    if (more)
        *more = fileGoesOn;
    return sampleOfStart(bytes, fileGoesOn);
}

QString PickEncodingOperation::getTextWithEncode(const std::optional<EncodeObj>& encode, const QString& path,
                                                 quint64* droppedBytes)
{
    const std::optional<DecodedFile> file = decodeFile(encode, path);
    // droppedBytes is left untouched when the decode fails.
    if (file && droppedBytes)
        *droppedBytes = quint64(file->droppedTail.size());
    return file ? file->text : QString();
}

std::optional<DecodedFile> PickEncodingOperation::decodeFile(const std::optional<EncodeObj>& encode,
                                                             const QString& path, const std::stop_token& stop)
{
    // The limit holds for what is read: the file may have grown since its size was looked at.
    const std::optional<QByteArray> read =
        encode ? ns::RegularFile::readAll(path, TextSizeLimit::maximumTextBytes) : std::nullopt;
    return read ? decodeBytes(encode, *read, stop) : std::nullopt;
}

std::optional<DecodedFile> PickEncodingOperation::decodeBytes(const std::optional<EncodeObj>& encode,
                                                              const QByteArray& bytes, const std::stop_token& stop)
{
    quint64 decoded = 0;
    // decoded counts the bytes that decoded; the rest become the dropped tail, and all the bytes
    // are kept as read. For 1000 bytes of which 997 decode, the tail is the last 3.
    const QString text = StringDecode::getDecodedString(bytes, encode, decoded, stop);
    if (text.isNull())
        return std::nullopt;
    return DecodedFile{text, encode, bytes.sliced(qsizetype(decoded)), bytes};
}

std::optional<DecodedFile> PickEncodingOperation::detectAndDecodeFile(const QString& path, const std::stop_token& stop)
{
    return detectAndDecodeFile(path, UniversalCharsetDetector(), stop);
}

std::optional<DecodedFile> PickEncodingOperation::detectAndDecodeFile(const QString& path,
                                                                      const CharsetDetector& detector,
                                                                      const std::stop_token& stop)
{
    const std::optional<QByteArray> bytes = ns::RegularFile::readAll(path, TextSizeLimit::maximumTextBytes);
    // One read serves both detection and decode; a stop asked for during the read ends the work
    // before detection.
    if (!bytes || stop.stop_requested())
        return std::nullopt;
    return decodeBytes(checkEncodeForBytes(*bytes, detector), *bytes, stop);
}

QList<AvilableEncode> PickEncodingOperation::avilableEncodesList(const QString& path)
{
    const QByteArray head = StringDecode::readFileStart(path, previewLength).value_or(QByteArray());
    const QString unsupported = ns::Bundle::localizedString(QStringLiteral("NoSupportedEncoding"));
    QList<AvilableEncode> rows;
    for (const EncodeObj& encoding : StringDecode::availableEncodingList()) {
        const QString preview = previewOf(head, encoding);
        rows.append(AvilableEncode::avilableWithEncode(encoding, preview.isNull() ? unsupported : preview));
    }
    // A stable sort, so rows with the same name keep the order of the available list.
    std::stable_sort(rows.begin(), rows.end(), [](const AvilableEncode& left, const AvilableEncode& right) {
        return left.encodeName() < right.encodeName();
    });
    return rows;
}

bool PickEncodingOperation::encodeText(const QString& text, const std::optional<EncodeObj>& encode,
                                       const QString& path)
{
    // A source with no loaded text, so the whole text is converted; any result but Written gives
    // false.
    return encodeText(text, DecodedFile{QString(), encode, QByteArray(), QByteArray()}, path) == EncodeResult::Written;
}

PickEncodingOperation::EncodeResult PickEncodingOperation::encodeText(const QString& text, const DecodedFile& source,
                                                                      const QString& path, DecodedFile* written)
{
    const QString encodingName = source.encoding ? source.encoding->encodingName() : QStringLiteral("no encoding");
    const std::optional<ns::BytePieces> bytes = EditedText(source, text).fileBytes();
    if (!bytes) {
        NSLOG(ns::StringFormat::with(QStringLiteral("The text cannot be written in %@"), encodingName));
        return EncodeResult::DoesNotConvert;
    }
    const ns::AtomicFile::Result result = ns::AtomicFile::writeFile(path, *bytes);
    if (result != ns::AtomicFile::Result::Written) {
        NSLOG(ns::StringFormat::with(QStringLiteral("Writing %lld bytes in %@ failed"), qint64(bytes->size()),
                                     encodingName));
        return encodeResultOf(result);
    }
    // The written bytes become the bytes read, with the same tail, which they end with since
    // fileBytes() appended it: the next save keeps them where it can.
    if (written)
        *written = DecodedFile{text, source.encoding, source.droppedTail, bytes->toByteArray()};
    return EncodeResult::Written;
}
