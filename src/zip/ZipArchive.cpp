/*
 * Drives minizip in raw mode over a ZipOutput's file functions: the constructor opens the archive,
 * then each entry takes openEntry, writeRaw as often as needed and closeEntry, and close writes
 * the central directory. With a password, openEntry starts a ZipCrypto for the entry and writes
 * its encrypted header first, and writeRaw then encrypts every later byte through it. If the
 * constructor's open fails, zip_ stays null and every call afterwards answers false. The
 * destructor closes an archive that close never did.
 */
#include "zip/ZipArchive.h"

#include "platform/foundation/Utf8Validator.h"

#include <minizip/zip.h>

#include <QtEndian>

#include <limits>

namespace {

constexpr uLong encryptedFlag = 1u << 0;
constexpr uLong utf8NameFlag = 1u << 11;
// Made on Unix (so readers take the mode from the external attributes), version 3.0.
constexpr uLong versionMadeBy = (3u << 8) | 30u;
// The DOS directory bit goes in the low byte of the external attributes.
constexpr uLong dosDirectoryAttribute = 0x10;
constexpr int earliestDosYear = 1980;

// DOS date fields cannot hold years before 1980, so such times, and times localtime_r cannot
// convert, become 1 January 1980 at midnight.
tm_zip localTimeFields(std::time_t time)
{
    std::tm fields{};
    if (!::localtime_r(&time, &fields) || fields.tm_year + 1900 < earliestDosYear)
        return tm_zip{0, 0, 0, 1, 0, earliestDosYear};
    return tm_zip{uInt(fields.tm_sec), uInt(fields.tm_min), uInt(fields.tm_hour), uInt(fields.tm_mday),
                  uInt(fields.tm_mon), uInt(fields.tm_year + 1900)};
}

// The extended timestamp: the modification time alone, in seconds since 1970 (UTC).
QByteArray timestampField(std::time_t time)
{
    // The field holds only four bytes of signed seconds, so a time out of that range gets no field
    // at all.
    if (time < 0 || time > std::numeric_limits<qint32>::max())
        return QByteArray();
    // Header id, data size 5, a flags byte of 1 for the modification time alone, then the
    // four-byte time: 9 bytes in all.
    QByteArray field(9, '\0');
    qToLittleEndian<quint16>(0x5455, field.data());
    qToLittleEndian<quint16>(5, field.data() + 2);
    field[4] = 1;
    qToLittleEndian<qint32>(qint32(time), field.data() + 5);
    return field;
}

} // namespace

ZipArchive::ZipArchive(int descriptor, const QByteArray& password)
    : output_(std::make_unique<ZipOutput>(descriptor)), password_(password)
{
    zlib_filefunc64_def functions{};
    output_->fillFileFunctions(functions);
    zip_ = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
}

ZipArchive::~ZipArchive()
{
    if (zip_)
        zipClose(static_cast<zipFile>(zip_), nullptr);
}

bool ZipArchive::openEntry(const Entry& entry)
{
    if (!zip_)
        return false;
    zip_fileinfo info{};
    info.tmz_date = localTimeFields(entry.modified);
    const bool isFolder = entry.name.endsWith('/');
    // Unix mode in the high 16 bits and the DOS directory bit in the low ones; for example, folder
    // mode 040755 gives 0x41ED0010.
    info.external_fa = (uLong(entry.unixMode & 0xFFFF) << 16) | (isFolder ? dosDirectoryAttribute : 0);
    const QByteArray timestamp = timestampField(entry.modified);
    const bool isUtf8 = ns::Utf8Validator::validate(entry.name) == ns::Utf8Validator::Result::Valid;
    const uLong flags = (isUtf8 ? utf8NameFlag : 0) | (password_.isEmpty() ? 0 : encryptedFlag);
    // Every entry starts its keys afresh from the password and its own checksum.
    crypto_.reset();
    // The same timestamp goes into the local and central headers; raw set to 1 makes minizip take
    // the bytes as already deflated, and method 0 marks them stored.
    if (zipOpenNewFileInZip4_64(static_cast<zipFile>(zip_), entry.name.constData(), &info, timestamp.constData(),
                                uInt(timestamp.size()), timestamp.constData(), uInt(timestamp.size()), nullptr,
                                entry.stored ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, versionMadeBy, flags, entry.zip64 ? 1 : 0)
        != ZIP_OK)
        return false;
    if (password_.isEmpty())
        return true;
    // The header goes out through writeBytes, since it is encrypted already.
    crypto_.emplace(password_, entry.crcForCrypting);
    return writeBytes(crypto_->header());
}

bool ZipArchive::writeRaw(QByteArrayView bytes)
{
    return crypto_ ? writeBytes(crypto_->encrypt(bytes)) : writeBytes(bytes);
}

bool ZipArchive::writeBytes(QByteArrayView bytes)
{
    // Slices of at most 1 GiB keep each length within the unsigned count minizip takes.
    constexpr qsizetype largestWrite = 1 << 30;
    for (qsizetype done = 0; done < bytes.size(); done += largestWrite) {
        const QByteArrayView part = bytes.sliced(done, std::min(largestWrite, bytes.size() - done));
        if (!zip_ || zipWriteInFileInZip(static_cast<zipFile>(zip_), part.data(), unsigned(part.size())) != ZIP_OK)
            return false;
    }
    // An empty write still fails on an archive that is not open.
    return zip_ != nullptr;
}

bool ZipArchive::closeEntry(quint64 size, quint32 crc)
{
    // Raw mode cannot work out the content's uncompressed size and checksum from the bytes
    // written, so the caller gives them here.
    return zip_ && zipCloseFileInZipRaw64(static_cast<zipFile>(zip_), size, crc) == ZIP_OK;
}

bool ZipArchive::close()
{
    if (!zip_)
        return false;
    const int result = zipClose(static_cast<zipFile>(zip_), nullptr);
    // zip_ is cleared first so that the destructor does not close the archive again; the call
    // succeeds only if both the directory and the file close without error.
    zip_ = nullptr;
    return output_->close() && result == ZIP_OK;
}
