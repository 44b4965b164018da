/*
 * Implements the zip format's traditional stream cipher: three keys start from fixed values and
 * are mixed first with each password byte, then with each plaintext byte as it is encrypted.
 * Because of this, the header and then the data must pass through the same object, in order.
 */
#include "zip/ZipCrypto.h"

#include <QRandomGenerator>

#include <zlib.h>

namespace {

constexpr int headerSize = 12;

// One step of the CRC-32 update, using zlib's table.
quint32 crcByte(quint32 crc, quint8 byte)
{
    static const z_crc_t* const table = get_crc_table();
    return quint32(table[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
}

} // namespace

ZipCrypto::ZipCrypto(const QByteArray& password, quint32 crc) : crc_(crc)
{
    for (const char c : password)
        updateKeys(quint8(c));
}

void ZipCrypto::updateKeys(quint8 plain)
{
    keys_[0] = crcByte(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = crcByte(keys_[2], quint8(keys_[1] >> 24));
}

quint8 ZipCrypto::keyStreamByte() const
{
    // Each key-stream byte depends only on the low 16 bits of the third key.
    const quint32 temp = (keys_[2] | 2) & 0xFFFF;
    return quint8((temp * (temp ^ 1)) >> 8);
}

quint8 ZipCrypto::encryptByte(quint8 plain)
{
    const quint8 cipher = plain ^ keyStreamByte();
    updateKeys(plain);
    return cipher;
}

QByteArray ZipCrypto::header()
{
    QByteArray plain(headerSize, Qt::Uninitialized);
    for (int i = 0; i < headerSize - 2; ++i)
        plain[i] = char(QRandomGenerator::system()->bounded(256));
    // The last two bytes are the checksum's top bytes; for example, crc 0xA1B2C3D4 gives 0xB2 and
    // then 0xA1.
    plain[headerSize - 2] = char(crc_ >> 16);
    plain[headerSize - 1] = char(crc_ >> 24);
    return encrypt(plain);
}

QByteArray ZipCrypto::encrypt(QByteArrayView plain)
{
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        cipher[i] = char(encryptByte(quint8(plain[i])));
    return cipher;
}
