#pragma once

#include "zip/ZipCrypto.h"
#include "zip/ZipOutput.h"

#include <QByteArray>
#include <QByteArrayView>

#include <ctime>
#include <memory>
#include <optional>

// A zip archive being written through minizip, entry by entry, with every entry's data
// compressed beforehand (minizip's raw mode: the checksum and sizes are given). Entry
// names are bytes: a name that is valid UTF-8 is flagged as such (general-purpose bit
// 11); any other keeps its bytes without the flag, since a reader would fail to decode
// it as UTF-8. Each entry carries its modification time twice: as the local-time
// fields every reader knows and as an exact UTC time (the "UT" extra field).
class ZipArchive {
public:
    struct Entry {
        QByteArray name;  // a folder's ends in "/"
        std::time_t modified = 0;
        quint32 unixMode = 0;  // st_mode, file type included
        bool stored = false;  // no compression (folders, empty files, what deflate does not shrink)
        bool zip64 = false;
        quint32 crcForCrypting = 0;  // the content's checksum, used only with a password
    };

    // Takes over the descriptor of the freshly created, empty archive file (closed in
    // any case); a non-empty password encrypts every entry.
    ZipArchive(int descriptor, const QByteArray& password);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    [[nodiscard]] bool isOpen() const { return zip_ != nullptr; }
    [[nodiscard]] bool openEntry(const Entry& entry);
    [[nodiscard]] bool writeRaw(QByteArrayView bytes);
    [[nodiscard]] bool closeEntry(quint64 size, quint32 crc);
    // Writes the central directory and closes the file; false when anything failed,
    // a full disk at the last flush included.
    [[nodiscard]] bool close();

private:
    [[nodiscard]] bool writeBytes(QByteArrayView bytes);

    std::unique_ptr<ZipOutput> output_;
    void* zip_ = nullptr;
    QByteArray password_;
    std::optional<ZipCrypto> crypto_;  // the open entry's, with a password
};
