/*
 * Makes benchmark images in memory: a JPEG painted with QPainter and saved through QImageWriter,
 * and an animated GIF written byte by byte. For the GIF, lzwOfIndices encodes a plane of colour
 * indices with GIF's variable-width LZW and hands each code to GifCodeWriter, which packs the bits
 * and cuts them into length-prefixed sub-blocks.
 */
#include "support/BenchPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <QHash>

namespace {

// The bits of the codes, least significant first, cut into sub-blocks of at most 255.
class GifCodeWriter {
public:
    void write(int code, int width)
    {
        // Codes go in least significant bit first, and fewer than 8 bits are left over between
        // calls, so with codes at most 12 bits wide bits_ never holds more than 19.
        bits_ |= quint32(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray subBlocks()
    {
        // The last partial byte goes out with its unused high bits zero.
        if (count_ > 0)
            bytes_.append(char(bits_ & 0xFF));
        QByteArray blocks;
        for (qsizetype from = 0; from < bytes_.size(); from += 255) {
            const QByteArray block = bytes_.mid(from, 255);
            // Each sub-block is led by its length: 600 bytes become blocks of 255, 255 and 90, and
            // a zero byte ends the chain.
            blocks.append(char(block.size()));
            blocks.append(block);
        }
        return blocks.append('\0');
    }

private:
    QByteArray bytes_;
    quint32 bits_ = 0;
    int count_ = 0;
};

// GIF's LZW over colour indices below four (a minimum code size of 2).
QByteArray lzwOfIndices(const QByteArray& indices)
{
    constexpr int minimumCodeSize = 2;
    constexpr int clearCode = 1 << minimumCodeSize;
    constexpr int endCode = clearCode + 1;
    constexpr int largestCode = 4095;
    GifCodeWriter writer;
    QHash<quint32, int> table;
    int width = minimumCodeSize + 1;
    int lastCode = endCode;
    writer.write(clearCode, width);
    int prefix = uchar(indices.at(0));
    for (qsizetype at = 1; at < indices.size(); ++at) {
        const int next = uchar(indices.at(at));
        // A string is keyed by its code shifted above the next one-byte index; codes stay below
        // 4096, so the key fits in 32 bits.
        const quint32 key = (quint32(prefix) << 8) | quint32(next);
        const auto known = table.constFind(key);
        if (known != table.cend()) {
            prefix = *known;
            continue;
        }
        writer.write(prefix, width);
        table.insert(key, ++lastCode);
        // Traced from the start: codes 6, 7 and 8 are assigned at width 3, and once 8 is assigned
        // every later code is written 4 bits wide.
        if (lastCode >= (1 << width))
            ++width;
        // At the 12-bit limit a clear code is sent at the current width, and the table starts
        // again from width 3.
        if (lastCode == largestCode) {
            writer.write(clearCode, width);
            table.clear();
            width = minimumCodeSize + 1;
            lastCode = endCode;
        }
        prefix = next;
    }
    writer.write(prefix, width);
    writer.write(endCode, width);
    // The minimum code size byte leads the image data.
    return QByteArray(1, char(minimumCodeSize)) + writer.subBlocks();
}

QByteArray little16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

} // namespace

QByteArray BenchPictures::bandedJpeg(int width, int height, int bandStep)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QLinearGradient(0, 0, width, height));
    // Bands are half a step wide, with their hue taken from the x position modulo 360.
    for (int band = 0; band < width; band += bandStep)
        painter.fillRect(band, 0, bandStep / 2, height, QColor::fromHsv(band % 360, 200, 200));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return jpeg;
}

QByteArray BenchPictures::animatedGif(int width, int height, int frames)
{
    const QByteArray size = little16(width) + little16(height);
    // A global table of four colours: red, blue, green, white.
    QByteArray gif = QByteArray("GIF89a") + size + QByteArray::fromHex("81" "00" "00" "ff0000" "0000ff" "00ff00" "ffffff");
    const QByteArray pixels = QByteArray(qsizetype(width) * height, '\0');
    // Only two solid planes, all index 0 and all index 1, are compressed; the frames reuse them in
    // turn.
    const QByteArray compressed[2] = {lzwOfIndices(pixels), lzwOfIndices(QByteArray(pixels.size(), '\1'))};
    for (int frame = 0; frame < frames; ++frame) {
        gif += QByteArray::fromHex("21f904" "00") + little16(10) + QByteArray::fromHex("0000");
        gif += QByteArray::fromHex("2c" "00000000") + size + QByteArray::fromHex("00");
        gif += compressed[frame % 2];
    }
    return gif + QByteArray::fromHex("3b");
}
