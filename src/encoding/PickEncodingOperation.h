#pragma once

#include "encoding/AvilableEncode.h"
#include "encoding/CharsetDetector.h"
#include "encoding/DecodedFile.h"
#include "encoding/EncodeObj.h"

#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// What the screens ask of the encoding layer: detect a file's encoding, list the
// encodings that can read it, decode it, and write text into it. Stateless and
// synchronous; any thread may call. Diagnostic lines name encodings and byte
// counts, never the text.
class PickEncodingOperation {
public:
    // The detected encoding, or nothing when no answer is sure enough.
    static std::optional<EncodeObj> checkEncodeForFilePath(const QString& path);
    static std::optional<EncodeObj> checkEncodeForFilePath(const QString& path, const CharsetDetector& detector);

    // The encoding detected in the bytes of a whole file, as checkEncodeForFilePath()
    // detects it in the file.
    static std::optional<EncodeObj> checkEncodeForBytes(const QByteArray& bytes, const CharsetDetector& detector);

    // The bytes detection looks at: the first 1024; a file of 1 to 11 bytes is
    // repeated whole until there are at least 12. `more` tells whether the file goes
    // on beyond them.
    static QByteArray detectionSample(const QString& path, bool* more = nullptr);

    // The whole file decoded (up to 10 undecodable trailing bytes dropped, their
    // count in `droppedBytes`); null when it cannot be read, is too large or does not
    // decode.
    static QString getTextWithEncode(const std::optional<EncodeObj>& encode, const QString& path,
                                     quint64* droppedBytes = nullptr);
    // The same decode, with the dropped bytes and the bytes read; nothing when the file
    // cannot be read, holds more than the text size limit or does not decode.
    [[nodiscard]] static std::optional<DecodedFile> decodeFile(const std::optional<EncodeObj>& encode, const QString& path,
                                                               const std::stop_token& stop = {});
    // The same decode of bytes already read; nothing once the stop is asked for, which it
    // looks at between pieces of the decode.
    [[nodiscard]] static std::optional<DecodedFile> decodeBytes(const std::optional<EncodeObj>& encode,
                                                                const QByteArray& bytes,
                                                                const std::stop_token& stop = {});
    // The file read once (a regular file of at most the text size limit), its encoding
    // detected in those bytes and the same bytes decoded; nothing when it cannot be
    // read, is too large or does not decode.
    [[nodiscard]] static std::optional<DecodedFile> detectAndDecodeFile(const QString& path,
                                                                        const std::stop_token& stop = {});
    [[nodiscard]] static std::optional<DecodedFile> detectAndDecodeFile(const QString& path,
                                                                        const CharsetDetector& detector,
                                                                        const std::stop_token& stop = {});

    // One row per available encoding, with a preview of the file's first 51 bytes
    // (50 when the 51 do not decode) or the "NoSupportedEncoding" text, sorted by the
    // upper-cased name.
    static QList<AvilableEncode> avilableEncodesList(const QString& path);

    // What came of writing a text: written, or why not.
    enum class EncodeResult {
        Written,
        DoesNotConvert,  // the encoding cannot hold every character (or there is none)
        LinkAtPath,      // a symbolic link is never written through
        NotRegularFile,  // a folder, a FIFO, a device... stands at the path
        DiskFull,
        NotWritten,  // any other failure of the write
    };

    // Converts the text without loss and writes it atomically: on any failure the
    // old file stays as it was and the answer is false.
    [[nodiscard]] static bool encodeText(const QString& text, const std::optional<EncodeObj>& encode,
                                         const QString& path);
    // The text of a decoded file, written in its encoding so that the file comes back
    // as it was: see EditedText::fileBytes(). On any failure the old file stays as it was.
    // `written`, when given, receives the file as now written, for the next save to
    // start from.
    [[nodiscard]] static EncodeResult encodeText(const QString& text, const DecodedFile& source, const QString& path,
                                                 DecodedFile* written = nullptr);
    static constexpr double detectionConfidence = 0.7;
    static constexpr qint64 previewLength = 51;
};
