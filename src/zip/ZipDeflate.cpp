#include "zip/ZipDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <memory>

namespace {

struct CompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

libdeflate_compressor* threadCompressor()
{
    thread_local const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(ZipDeflate::level));
    return compressor.get();
}

// zlib one step above the level, with its largest buffers: chunk boundaries cost a
// little, and so a long file still comes out no larger than other zip tools make it.
constexpr int chunkLevel = ZipDeflate::level + 1;
constexpr int chunkMemoryLevel = 9;

// A raw deflate stream of its own per thread, reset for each chunk.
class ChunkStream {
public:
    ChunkStream() { ready_ = deflateInit2(&stream_, chunkLevel, Z_DEFLATED, -15, chunkMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~ChunkStream()
    {
        if (ready_)
            deflateEnd(&stream_);
    }
    ChunkStream(const ChunkStream&) = delete;
    ChunkStream& operator=(const ChunkStream&) = delete;

    // The chunk flushed to a byte boundary; empty when zlib fails.
    QByteArray compress(const QByteArray& content, const QByteArray& dictionary)
    {
        if (!ready_ || deflateReset(&stream_) != Z_OK)
            return QByteArray();
        if (!dictionary.isEmpty()
            && deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(dictionary.constData()),
                                    uInt(dictionary.size())) != Z_OK)
            return QByteArray();
        // Room for the flush marker besides the bound of the data itself.
        QByteArray out(qsizetype(deflateBound(&stream_, uLong(content.size()))) + 16, Qt::Uninitialized);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
        stream_.avail_in = uInt(content.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = uInt(out.size());
        const int result = deflate(&stream_, Z_SYNC_FLUSH);
        if (result != Z_OK || stream_.avail_in != 0 || stream_.avail_out == 0)
            return QByteArray();
        out.truncate(out.size() - qsizetype(stream_.avail_out));
        return out;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

} // namespace

ZipDeflate::Piece ZipDeflate::wholeEntry(const QByteArray& content)
{
    Piece piece{QByteArray(), continueCrc(0, content), content.size(), true};
    libdeflate_compressor* compressor = threadCompressor();
    if (compressor && !content.isEmpty()) {
        QByteArray out(content.size(), Qt::Uninitialized);
        // Zero when it does not fit: deflate would not make it smaller.
        const size_t written = libdeflate_deflate_compress(compressor, content.constData(), size_t(content.size()),
                                                           out.data(), size_t(out.size()));
        if (written > 0 && qsizetype(written) < content.size()) {
            out.truncate(qsizetype(written));
            piece.bytes = std::move(out);
            piece.stored = false;
            return piece;
        }
    }
    piece.bytes = content;
    return piece;
}

ZipDeflate::Piece ZipDeflate::chunk(const QByteArray& content, const QByteArray& dictionary)
{
    thread_local ChunkStream stream;
    return Piece{stream.compress(content, dictionary), continueCrc(0, content), content.size(), false};
}

QByteArray ZipDeflate::streamEnd()
{
    // BFINAL set, fixed codes, end of block at once.
    return QByteArray("\x03\x00", 2);
}

quint32 ZipDeflate::continueCrc(quint32 crc, const QByteArray& content)
{
    return quint32(libdeflate_crc32(crc, content.constData(), size_t(content.size())));
}

quint32 ZipDeflate::combineCrc(quint32 first, quint32 second, qint64 secondSize)
{
    return quint32(crc32_combine64(first, second, secondSize));
}
