/*
 * Saves a file's bytes, or an encoded image, to the desktop's Pictures folder and reports an error
 * code, 0 on success. The Now methods do the work synchronously and return the code; saveFile and
 * saveImage run them and hand the code to finish, which calls the completion on a later scheduler
 * turn.
 */
#include "platform/ui/PhotoAlbum.h"

#include "platform/foundation/PathString.h"
#include "platform/foundation/RegularFile.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Image.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace ui {

namespace {

constexpr int jpegQuality = 95;

// Encodes into memory; an encoding failure yields an empty array, which save reports as
// invalidDataError.
QByteArray encoded(const QImage& picture, bool transparent)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const bool saved = transparent ? picture.save(&buffer, "PNG") : picture.save(&buffer, "JPEG", jpegQuality);
    return saved ? data : QByteArray();
}

} // namespace

void PhotoAlbum::saveFile(const QString& path, Completion completion)
{
    finish(saveFileNow(path), std::move(completion));
}

void PhotoAlbum::saveImage(const Image& image, const QString& name, Completion completion)
{
    finish(saveImageNow(image, name), std::move(completion));
}

int PhotoAlbum::saveFileNow(const QString& path)
{
    // When the read yields nothing, the data is empty and save answers invalidDataError.
    const QByteArray data = ns::RegularFile::readAll(path, Image::maximumFileSize).value_or(QByteArray());
    return save(data, ns::PathString::displayName(ns::PathString::lastPathComponent(path)));
}

int PhotoAlbum::saveImageNow(const Image& image, const QString& name)
{
    const QImage picture = image.toImage();
    // A picture with an alpha channel is kept as PNG, any other becomes JPEG at quality 95.
    const bool transparent = picture.hasAlphaChannel();
    const QByteArray data = picture.isNull() ? QByteArray() : encoded(picture, transparent);
    // Only the base of the name is kept and the extension follows the encoding: "beach.heic" for
    // an opaque picture becomes "beach.jpg", and an empty name becomes "Picture.jpg".
    const QString base = QFileInfo(name).completeBaseName().isEmpty() ? QStringLiteral("Picture") : QFileInfo(name).completeBaseName();
    return save(data, base + (transparent ? QStringLiteral(".png") : QStringLiteral(".jpg")));
}

int PhotoAlbum::save(const QByteArray& data, const QString& fileName)
{
    if (data.isEmpty())
        return invalidDataError;
    // An empty answer from saveToPictures counts as failure.
    return Desktop::current().saveToPictures(data, fileName).isEmpty() ? libraryDataUnavailableError : 0;
}

void PhotoAlbum::finish(int errorCode, Completion completion)
{
    // Without a completion nothing is scheduled; with one, it runs on a later turn even though the
    // save is already done, so it never runs before the save call returns.
    if (!completion)
        return;
    ns::Scheduler::performAfterDelay(0, [errorCode, completion] { completion(errorCode); });
}

} // namespace ui
