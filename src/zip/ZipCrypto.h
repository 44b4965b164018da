#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The zip format's traditional encryption of one entry's data, written by hand because
// the packaged minizip's own gets the keys wrong. It keeps out only the casual reader.
class ZipCrypto {
public:
    ZipCrypto(const QByteArray& password, quint32 crc);

    // The 12 bytes that open the entry's data: random bytes, then the checksum's high
    // bytes, by which a reader tells a wrong password.
    QByteArray header();
    QByteArray encrypt(QByteArrayView plain);

private:
    void updateKeys(quint8 plain);
    quint8 keyStreamByte() const;
    quint8 encryptByte(quint8 plain);

    quint32 keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
    quint32 crc_;
};
