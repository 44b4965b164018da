/*
 * Builds the pictures and encoded files that the image tests feed to the viewer. quartered paints
 * four solid quarters, and quartersOf samples the centre of each quarter and snaps it to a named
 * colour, so any turn or mirror shows up as a rearrangement of colours. The encoders work at the
 * byte level: a JPEG gets an EXIF orientation segment spliced in, a PNG is padded to an exact
 * length with a text chunk, a GIF is assembled frame by frame, and a HEIC is made through libheif
 * when an HEVC encoder exists. ImageFileTest writes such bytes into a folder that belongs to one
 * test.
 */
#include "ImageTestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <libheif/heif.h>
#include <zlib.h>

#include <array>
#include <memory>

namespace ImageFixtures {

namespace {

// Per-channel tolerance for snapping a sampled pixel to a named colour, so lossy JPEG or HEIC
// output still matches. A channel must differ by at most 59.
constexpr int kNearEnough = 60;

// Pairs each Colour name with the exact RGB value that quartered paints for it.
struct NamedColour {
    Colour name;
    QColor colour;
};

const std::array<NamedColour, 4> kColours{{{Colour::Red, QColor(255, 0, 0)},
                                           {Colour::Green, QColor(0, 255, 0)},
                                           {Colour::Blue, QColor(0, 0, 255)},
                                           {Colour::Yellow, QColor(255, 255, 0)}}};

// Linear lookup in kColours. Colour::Other has no entry, so it paints black.
QColor colourOf(Colour name)
{
    for (const NamedColour& known : kColours) {
        if (known.name == name)
            return known.colour;
    }
    return QColor(Qt::black);
}

// Returns the first entry of kColours whose three channels are all within kNearEnough and whose
// alpha is above 195. For example, (230, 20, 10, 255) differs from red by 25, 20 and 10, so it is
// Red. A pixel matching no entry is Other. The four entries differ by 255 in some channel, so at
// most one can match.
Colour nameOf(const QColor& colour)
{
    for (const NamedColour& known : kColours) {
        if (qAbs(colour.red() - known.colour.red()) < kNearEnough
            && qAbs(colour.green() - known.colour.green()) < kNearEnough
            && qAbs(colour.blue() - known.colour.blue()) < kNearEnough && colour.alpha() > 255 - kNearEnough)
            return known.name;
    }
    return Colour::Other;
}

// Lower-case names used when gtest prints a Quarters value.
const char* textOf(Colour colour)
{
    switch (colour) {
    case Colour::Red:
        return "red";
    case Colour::Green:
        return "green";
    case Colour::Blue:
        return "blue";
    case Colour::Yellow:
        return "yellow";
    case Colour::Other:
        break;
    }
    return "other";
}

// PNG stores chunk lengths and CRCs most significant byte first.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Builds a PNG chunk: the length (which counts the data only), then the type and data, then a zlib
// CRC-32 over type plus data. Both the length and the CRC are four bytes.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray typed = type + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(crc);
}

// GIF stores 16-bit fields low byte first, so 300 becomes 0x2C 0x01.
QByteArray little16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

// libheif write callback: the last argument is the QByteArray passed to heif_context_write, and
// each block of output is appended to it.
heif_error writeInto(heif_context*, const void* data, size_t size, void* bytes)
{
    static_cast<QByteArray*>(bytes)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
}

} // namespace

// Prints as "red, green / blue, yellow" so a failed comparison of Quarters reads as the picture.
std::ostream& operator<<(std::ostream& out, const Quarters& quarters)
{
    return out << textOf(quarters.topLeft) << ", " << textOf(quarters.topRight) << " / "
               << textOf(quarters.bottomLeft) << ", " << textOf(quarters.bottomRight);
}

std::ostream& operator<<(std::ostream& out, const ExifCase& exifCase)
{
    return out << exifCase.label;
}

// What an upright display shows of a kUpright bitmap stored with each EXIF orientation 1 to 8. For
// a half turn (3), red moves from top left to bottom right, giving yellow, blue / green, red.
// Orientations 5 to 8 swap width and height, hence sideways.
QList<ExifCase> exifCases()
{
    using O = ui::Image::Orientation;
    using C = Colour;
    return {
        {"Normal", 1, O::Up, kUpright, false},
        {"MirroredLeftToRight", 2, O::UpMirrored, {C::Green, C::Red, C::Yellow, C::Blue}, false},
        {"HalfTurn", 3, O::Down, {C::Yellow, C::Blue, C::Green, C::Red}, false},
        {"MirroredTopToBottom", 4, O::DownMirrored, {C::Blue, C::Yellow, C::Red, C::Green}, false},
        {"Transposed", 5, O::LeftMirrored, {C::Red, C::Blue, C::Green, C::Yellow}, true},
        {"QuarterClockwise", 6, O::Right, {C::Blue, C::Red, C::Yellow, C::Green}, true},
        {"Transversed", 7, O::RightMirrored, {C::Yellow, C::Green, C::Blue, C::Red}, true},
        {"QuarterAnticlockwise", 8, O::Left, {C::Green, C::Yellow, C::Red, C::Blue}, true},
    };
}

// Format_RGB32 is opaque, so every pixel passes nameOf's alpha test. With an odd size the right
// and bottom quarters take the extra pixel: a width of 81 splits into 40 and 41.
QImage quartered(int width, int height, const Quarters& quarters)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int half = width / 2;
    const int middle = height / 2;
    painter.fillRect(0, 0, half, middle, colourOf(quarters.topLeft));
    painter.fillRect(half, 0, width - half, middle, colourOf(quarters.topRight));
    painter.fillRect(0, middle, half, height - middle, colourOf(quarters.bottomLeft));
    painter.fillRect(half, middle, width - half, height - middle, colourOf(quarters.bottomRight));
    return image;
}

// Samples at one and three quarters of each side, away from the edges where encoders blur the
// colours. For 80 x 60 the samples are (20,15), (60,15), (20,45) and (60,45).
Quarters quartersOf(const QImage& image)
{
    const int left = image.width() / 4;
    const int right = image.width() * 3 / 4;
    const int top = image.height() / 4;
    const int bottom = image.height() * 3 / 4;
    return Quarters{nameOf(image.pixelColor(left, top)), nameOf(image.pixelColor(right, top)),
                    nameOf(image.pixelColor(left, bottom)), nameOf(image.pixelColor(right, bottom))};
}

// Reads the picture as displayed, after its orientation is applied by toImage.
Quarters quartersOf(const ui::Image& image)
{
    return quartersOf(image.toImage());
}

// Encodes the bitmap unchanged at full quality, then splices an APP1 segment in by hand, so the
// pixels stay as stored and only the tag asks for a turn.
QByteArray jpegWithExifOrientation(const QImage& stored, int exifOrientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.write(stored);
    // APP1: "Exif", a big-endian TIFF header and one IFD entry, the orientation (a SHORT).
    QByteArray exif("Exif\0\0", 6);
    // A big-endian TIFF header followed by an IFD holding a single entry of type SHORT with a
    // count of 1.
    exif += QByteArray::fromHex("4d4d002a00000008" "0001" "0112" "0003" "00000001");
    // The four-byte value field carries the SHORT in its first two bytes, high byte first, so
    // orientation 6 is written 00 06 00 00.
    exif += QByteArray(1, '\0') + QByteArray(1, char(exifOrientation)) + QByteArray(2, '\0');
    // Four zero bytes end the IFD with no next IFD.
    exif += QByteArray(4, '\0');
    // The segment length counts its own two bytes plus the payload: a 32-byte payload gives 34,
    // written as 0x00 0x22.
    QByteArray app1 = QByteArray::fromHex("ffe1") + QByteArray(1, char((exif.size() + 2) >> 8))
        + QByteArray(1, char((exif.size() + 2) & 0xFF)) + exif;
    // The APP1 segment goes straight after the two-byte start-of-image marker, ahead of everything
    // Qt wrote.
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

// Pads by inserting one tEXt chunk. The total is the encoded size plus 12 bytes of chunk overhead,
// plus the 8-byte keyword with its terminator, plus the padding. For a 200-byte PNG and bytes =
// 300, the padding is 80 and the result is exactly 300 bytes. A target below 220 returns an empty
// array.
QByteArray pngOfExactSize(const QImage& image, qint64 bytes)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    const QByteArray keyword("Comment\0", 8);
    const qint64 chunkOverhead = 12;
    const qint64 padding = bytes - png.size() - chunkOverhead - keyword.size();
    if (padding < 0)
        return QByteArray();
    // The final 12 bytes are the empty IEND chunk, so the new chunk is inserted just before them.
    const qsizetype end = png.size() - chunkOverhead;  // IEND stays last
    return png.left(end) + pngChunk("tEXt", keyword + QByteArray(padding, 'x')) + png.mid(end);
}

// The screen size written into the header is what a decoder expands each one-pixel frame to.
QByteArray gifOfFrames(const QList<int>& delayCentiseconds, const QSize& screen)
{
    // A global table of two colours: red and blue.
    QByteArray gif = QByteArray("GIF89a") + little16(screen.width()) + little16(screen.height())
                     + QByteArray::fromHex("80" "00" "00" "ff0000" "0000ff");
    for (qsizetype index = 0; index < delayCentiseconds.size(); ++index) {
        // Each frame starts with a graphic control block carrying its delay, low byte first, so 10
        // hundredths becomes 0A 00.
        gif += QByteArray::fromHex("21f904" "00") + little16(delayCentiseconds[index]) + QByteArray::fromHex("0000");
        // The image descriptor is the same for every frame, whatever the screen size.
        gif += QByteArray::fromHex("2c" "00000000" "01000100" "00");
        // LZW with two-bit codes: clear, the colour's index, end.
        gif += QByteArray::fromHex(index % 2 == 0 ? "02" "02440100" : "02" "024c0100");
    }
    // The trailer byte ends the file after the last frame.
    return gif + QByteArray::fromHex("3b");
}

// Returns nullopt at every failed step. The unique_ptrs release the encoder, image, options and
// context in reverse order on every return.
std::optional<QByteArray> heicOf(const QImage& image, int heifOrientation)
{
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return std::nullopt;
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder).code != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoderOwner(encoder, heif_encoder_release);
    heif_encoder_set_lossy_quality(encoder, 95);

    // RGB888 gives three bytes per pixel with no alpha, which matches heif_chroma_interleaved_RGB.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    heif_image* picture = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &picture);
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> pictureOwner(picture, heif_image_release);
    heif_image_add_plane(picture, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
    // Copied row by row because libheif's stride and QImage's 32-bit aligned scan lines can both
    // exceed width * 3 bytes.
    for (int row = 0; row < rgb.height(); ++row)
        std::memcpy(plane + qsizetype(row) * stride, rgb.constScanLine(row), size_t(rgb.width()) * 3);

    const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(
        heif_encoding_options_alloc(), heif_encoding_options_free);
    // heifOrientation uses the EXIF numbering 1 to 8 and is cast straight to libheif's enum, which
    // stores that turn with the image.
    options->image_orientation = heif_orientation(heifOrientation);
    if (heif_context_encode_image(context.get(), picture, encoder, options.get(), nullptr).code != heif_error_Ok)
        return std::nullopt;
    QByteArray bytes;
    // The first field is the writer API version. The QByteArray passed to heif_context_write
    // becomes writeInto's last argument.
    heif_writer writer{1, writeInto};
    if (heif_context_write(context.get(), &writer, &bytes).code != heif_error_Ok)
        return std::nullopt;
    return bytes;
}

} // namespace ImageFixtures

// EXPECT, not ASSERT, so a failed open or short write is reported while the path is still returned
// and the test runs on. The returned name equals pathOf(name).
QString ImageFileTest::write(const QString& name, const QByteArray& bytes) const
{
    QFile file(pathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
}

// Encodes into memory first, so a failed PNG encoding is reported apart from a failed file write.
QString ImageFileTest::writePng(const QString& name, const QImage& image) const
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "png").write(image));
    return write(name, png);
}
