#pragma once

#include <QByteArray>

// The compression of zip entries, made to run on several threads at once (each thread
// keeps its own compressor). A file read whole is compressed in one call with
// libdeflate; a long file is cut into chunks compressed with zlib, each continuing the
// one before it (its last 32 KiB as the dictionary) and flushed to a byte boundary,
// so that the chunks joined and closed by `streamEnd` form one deflate stream.
class ZipDeflate {
public:
    static constexpr int level = 6;
    static constexpr qsizetype windowSize = 32 * 1024;

    struct Piece {
        QByteArray bytes;
        quint32 crc = 0;  // of the content
        qint64 size = 0;  // of the content
        bool stored = false;  // the content as it is, deflate made it no smaller
    };

    // The whole content of an entry: a complete deflate stream, or the content itself.
    static Piece wholeEntry(const QByteArray& content);
    // One chunk of a long entry, after `dictionary` (the end of the chunk before; empty
    // for the first). Its bytes are empty when zlib fails.
    static Piece chunk(const QByteArray& content, const QByteArray& dictionary);
    // An empty final block, which ends a stream of chunks.
    static QByteArray streamEnd();
    // The checksum after more content.
    static quint32 continueCrc(quint32 crc, const QByteArray& content);
    // The checksum of content that follows content of checksum `first`.
    static quint32 combineCrc(quint32 first, quint32 second, qint64 secondSize);
};
