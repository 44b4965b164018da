#pragma once

#include "encoding/CharsetDetector.h"
#include "encoding/EncodeObj.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// The byte-level operations of the encoding layer: detect, decode and encode with
// ns::StringEncoding. Stateless; any thread may call at any time. Every operation
// takes "no encoding" (std::nullopt) and answers with failure.
class StringDecode {
public:
    // Whether a detection sample holds all of its text, or only its start (so that a
    // character cut at the sample's end says nothing against the encoding).
    enum class SampleKind { WholeText, StartOfText };

    // The available encodings in table order, each with its display name (or its
    // IANA name when the display name is empty).
    static QList<EncodeObj> availableEncodingList();

    // The encoding of the bytes when the detector is at least `confidence` sure of
    // it; empty and valid UTF-8 samples are UTF-8 whatever the detector says.
    static std::optional<EncodeObj> getStringEncoding(const QByteArray& bytes, double confidence);
    static std::optional<EncodeObj> getStringEncoding(const QByteArray& bytes, double confidence,
                                                      const CharsetDetector& detector,
                                                      SampleKind kind = SampleKind::WholeText);

    // Whether the encoding's bytes carry their own structure (Unicode, ASCII, the shifted
    // 7-bit ones), so that a sample that decodes in it says much.
    static bool isShapedEncoding(ns::StringEncoding::Number encoding);

    // Whether the sample is 7-bit text holding the shifts of ISO-2022 or HZ, whose
    // detected encoding stands only when the whole file reads in it.
    static bool isShiftedSevenBitText(const QByteArray& bytes);

    // The shortest run of bytes that the sample repeats whole, as a file of a few bytes is
    // repeated to make a detection sample; the sample itself when it repeats none.
    static QByteArrayView oneRepeat(const QByteArray& sample);

    // Whether all the bytes decode in one attempt and their text encodes to them again.
    static bool givesBytesBack(const QByteArray& bytes, const EncodeObj& encoding);

    // Whether all the bytes decode in one attempt.
    static bool canDecodeString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding);

    // The bytes decoded; a failed attempt is retried with the last byte dropped, at
    // most 10 times and only while more than one byte is left. `length` receives the
    // number of bytes decoded. Null when no attempt succeeds (`length` untouched).
    static QString getDecodedString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding,
                                    quint64& length);
    // The same decode in pieces of about `pieceLength` bytes, each cut after a line feed,
    // where the encoding lets a text be cut there (not in UTF-16, UTF-32 or the shifted
    // encodings, which decode in one piece). A stop asked for is seen between the
    // pieces and gives null.
    static QString getDecodedString(const QByteArray& bytes, const std::optional<EncodeObj>& encoding,
                                    quint64& length, const std::stop_token& stop,
                                    qsizetype pieceLength = decodePieceLength);

    // The text's bytes in the encoding, without loss; nothing when the text has a
    // character the encoding lacks.
    [[nodiscard]] static std::optional<QByteArray> encodedString(const QString& text, const std::optional<EncodeObj>& encoding);

    static std::optional<EncodeObj> getFileEncoding(const QString& path, double confidence);
    // Whether the file's first 1024 bytes decode, dropping one trailing byte after
    // each failure; no once a failure happens with fewer than 4 bytes.
    static bool canDecodeFile(const QString& path, const std::optional<EncodeObj>& encoding);
    // Converts a file from one encoding to another, chunk by chunk, into a file that
    // replaces the destination only when the whole conversion worked.
    [[nodiscard]] static bool exportSrcPath(const QString& srcPath, const std::optional<EncodeObj>& withEncoding,
                              const QString& desPath, const std::optional<EncodeObj>& usingEncoding);

    // Up to `maxLength` bytes from the start of the file, nothing when it cannot be
    // read; `more` tells whether the file goes on beyond them.
    static std::optional<QByteArray> readFileStart(const QString& path, qint64 maxLength, bool* more = nullptr);

    static constexpr qint64 detectionSampleLength = 1024;
    static constexpr qsizetype decodePieceLength = qsizetype(4) << 20;

private:
    // The shifted 7-bit encoding the detector names, or whose designation the bytes hold.
    static std::optional<EncodeObj> shiftedEncodingOf(const QByteArray& bytes, double confidence,
                                                      const CharsetDetector& detector, SampleKind kind);
    // The detector's answer when it is sure enough.
    static std::optional<EncodeObj> detectedEncoding(const QByteArray& bytes, double confidence,
                                                     const CharsetDetector& detector, SampleKind kind);
};
