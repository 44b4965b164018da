#pragma once

#include <QByteArray>

struct zlib_filefunc64_def_s;

// The archive file as minizip writes it: a buffer over the descriptor that takes
// minizip's seeks back to the header of the entry just written as writes into memory,
// so that a small entry costs no system call of its own. What falls before the buffer
// is patched in place in the file.
class ZipOutput {
public:
    // Takes over the descriptor.
    explicit ZipOutput(int descriptor);
    ~ZipOutput();
    ZipOutput(const ZipOutput&) = delete;
    ZipOutput& operator=(const ZipOutput&) = delete;

    // minizip's file functions over this output; the "path" it opens is ignored.
    void fillFileFunctions(zlib_filefunc64_def_s& functions);

    // Writes out the buffer and closes the file; false when any write failed.
    [[nodiscard]] bool close();

private:
    [[nodiscard]] bool write(const char* data, qint64 size);
    [[nodiscard]] bool writeAt(qint64 offset, const char* data, qint64 size);
    [[nodiscard]] bool flush();
    qint64 end() const { return bufferStart_ + buffer_.size(); }

    // The functions minizip calls, with its own types.
    struct Callbacks;
    friend struct Callbacks;

    int descriptor_;
    QByteArray buffer_;
    qint64 bufferStart_ = 0;  // the file offset of the buffer's first byte
    qint64 position_ = 0;
    bool failed_ = false;
};
